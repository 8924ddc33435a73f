// What an operation answers, as the console prints it: each kind of return value as JSON.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/object/Reflection.h"
#include "support/TestWorld.h"

namespace zf {
namespace {

// Answers as its number, not its name: On is the second enumerator, so State gives 1.
enum class Mode { Off, On };

class Oracle : public Behaviour {
  ZF_COMPONENT(Oracle, Behaviour)
 public:
  bool Yes() { return true; }
  int Minus() { return -3; }
  // The largest 64-bit unsigned value, 2^64 - 1. It does not fit a signed 64-bit integer, so the
  // answer has to stay unsigned all the way into the JSON.
  std::uint64_t Huge() { return 18446744073709551615ull; }
  float Third() { return 1.0f / 3.0f; }
  double Half() { return 0.5; }
  std::string Name() { return "oracle"; }
  Mode State() { return Mode::On; }
  Vec3 Where() { return {1.5f, -2, 0.1f}; }
  SceneObject* Self() { return &object(); }
  void Nothing() {}
};

}  // namespace

// The test looks methods up by the strings given here, so each name in its table needs an entry in
// this chain.
ZF_REGISTER(Oracle) {
  r.method("Yes", &Oracle::Yes)
      .method("Minus", &Oracle::Minus)
      .method("Huge", &Oracle::Huge)
      .method("Third", &Oracle::Third)
      .method("Half", &Oracle::Half)
      .method("Name", &Oracle::Name)
      .method("State", &Oracle::State)
      .method("Where", &Oracle::Where)
      .method("Self", &Oracle::Self)
      .method("Nothing", &Oracle::Nothing);
}

namespace {

using OperationResultTest = test::TestWorld;

TEST_F(OperationResultTest, EachKindOfAnswerBecomesItsJson) {
  Oracle& oracle = world.createObject("O").addComponent<Oracle>();
  const struct {
    const char* method;
    nlohmann::json answer;
  } cases[] = {
      {"Yes", true},
      {"Minus", -3},
      {"Huge", 18446744073709551615ull},
      {"Third", 1.0f / 3.0f},  // the float's own value, not rounded to its text
      {"Half", 0.5},
      {"Name", "oracle"},
      {"State", 1},
      {"Where", nlohmann::json{1.5f, -2.0f, 0.1f}},
      {"Self", "ok"},  // other kinds only say it ran
      {"Nothing", nullptr},
  };
  for (const auto& c : cases) {
    const MethodInfo* m = Oracle::staticClass().method(c.method);
    // Ends the test when the name is not registered, since m is dereferenced next.
    ASSERT_NE(m, nullptr) << c.method;
    const nlohmann::json got = m->call(oracle, {});
    EXPECT_EQ(got, c.answer) << c.method;
    // The JSON library compares numbers by value across kinds, so 1 equals 1.0. Comparing the
    // types as well catches an integer answered as a float, or the reverse.
    EXPECT_EQ(got.type(), c.answer.type()) << c.method;
  }
}

}  // namespace
}  // namespace zf
