// Read-only properties: computed answers the console can read and nothing can write or copy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/object/Reflection.h"
#include "support/TestWorld.h"
#include "support/WorldRefs.h"

namespace zf {
namespace {

class Answers : public Behaviour {
  ZF_COMPONENT(Answers, Behaviour)
 public:
  int base = 2;
  int twice() const { return 2 * base; }
};

}  // namespace

ZF_REGISTER(Answers) {
  // The getter can be a const member function or a lambda that takes the object by const
  // reference, so neither kind of property can change the component while it is being read.
  r.field("base", &Answers::base)
      .property("twice", &Answers::twice)
      .property("label", [](const Answers& a) { return "base " + std::to_string(a.base); });
}

namespace {

using ReadOnlyPropertyTest = test::TestWorld;

TEST_F(ReadOnlyPropertyTest, ReadsTheAnswerAndRefusesWritesAndCopies) {
  test::WorldRefs refs(world);
  SceneObject& o = world.createObject("A");
  Answers& a = o.addComponent<Answers>();
  a.base = 5;
  const ClassInfo& info = Answers::staticClass();
  const FieldInfo* twice = info.field("twice");
  ASSERT_NE(twice, nullptr);
  EXPECT_TRUE(twice->readOnly);
  EXPECT_FALSE(info.field("base")->readOnly);
  EXPECT_EQ(twice->kind, "int");
  // With base set to 5, twice comes out as 2 * 5 = 10 and label as "base 5". Both are worked out
  // at the call, after base has changed from its default of 2.
  EXPECT_EQ(twice->write(static_cast<const Component*>(&a), refs), 10);
  EXPECT_EQ(info.field("label")->write(static_cast<const Component*>(&a), refs), "base 5");

  try {
    // A read that returned normally would run on into ADD_FAILURE, so a silently ignored write
    // fails the test as well.
    twice->read(static_cast<Component*>(&a), 3, refs);
    ADD_FAILURE() << "a read-only property took a value";
  } catch (const FieldError& e) {
    EXPECT_STREQ(e.what(), "twice is read-only");
  }
  EXPECT_EQ(twice->copy, nullptr);  // clones copy the fields it is computed from
}

}  // namespace
}  // namespace zf
