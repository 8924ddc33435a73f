/*
 * Checks that a component's fields and methods can be reached by name, with Json as the form in
 * which field values go in and come out. Sample registers fields of many kinds and six methods,
 * and the fixture puts one Sample on an object called Holder and looks up its class entry. Tests
 * then go through that entry: set and get for fields, invoke and call for methods, and events
 * bound to methods by path and name. Most methods append to Sample's calls list, which shows
 * afterwards what ran, with which argument and in what order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/object/Event.h"
#include "core/object/Reflection.h"
#include "support/TestWorld.h"
#include "support/WorldRefs.h"

namespace zf {

enum class Mode { Single, Burst, Auto };
// Pairs each name with its integer. Fields accept either form but write the name, so reading 2
// gives back "Auto".
ZF_ENUM(Mode, {{"Single", 0}, {"Burst", 1}, {"Auto", 2}});

namespace {

struct Circle {
  Vec3 centre{0, 0, 0};
  float radius = 1;
  // A record lists its own fields here instead of through ZF_REGISTER. A field left out of the
  // Json keeps its default: {"radius": 5} reads back with centre [0, 0, 0].
  static void reflect(RecordFields<Circle>& r) {
    r.field("centre", &Circle::centre).field("radius", &Circle::radius);
  }
};

class Sample : public Behaviour {
  ZF_COMPONENT(Sample, Behaviour)
 public:
  int count = 3;
  float speed = 1.5f;
  bool flag = false;
  std::string label = "x";
  Mode mode = Mode::Single;
  Vec3 offset{0, 1, 0};
  Quat turn{1, 0, 0, 0};
  Color tint;
  std::vector<int> numbers;
  std::vector<Circle> circles;
  Ref<SceneObject> target;
  Ref<Sample> other;
  Event<> clicked;
  Event<float> changed;

  // Deliberately absent from the registration below: it is the tests' log and no part of the
  // reflected data.
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Add(int n) {
    count += n;
    calls.push_back("Add" + std::to_string(n));
  }
  void SetSpeed(float s) {
    speed = s;
    calls.push_back("SetSpeed");
  }
  int Count() const { return count; }
  void Named(std::string s) { calls.push_back("Named:" + s); }
  // Keeps the sum of the two vectors in one field, so a single check on offset shows whether both
  // arrived.
  void Hit(Vec3 at, Vec3 along, float damage, SceneObject* by) {
    offset = at + along;
    speed = damage;
    target = by;
    calls.push_back("Hit");
  }
};

}  // namespace

ZF_REGISTER(Sample) {
  r.field("count", &Sample::count)
      .field("speed", &Sample::speed)
      .field("flag", &Sample::flag)
      .field("label", &Sample::label)
      .field("mode", &Sample::mode)
      .field("offset", &Sample::offset)
      .field("turn", &Sample::turn)
      .field("tint", &Sample::tint)
      .field("numbers", &Sample::numbers)
      .field("circles", &Sample::circles)
      .field("target", &Sample::target)
      .field("other", &Sample::other)
      .field("clicked", &Sample::clicked)
      .field("changed", &Sample::changed);
  r.method("Ping", &Sample::Ping)
      .method("Add", &Sample::Add)
      .method("SetSpeed", &Sample::SetSpeed)
      .method("Count", &Sample::Count)
      .method("Named", &Sample::Named)
      .method("Hit", &Sample::Hit);
}

namespace {

class ReflectTest : public test::TestWorld {
 protected:
  // These members are initialised in the order they are declared: sample needs holder, and refs
  // needs the world of the base class. The registry lookup is dereferenced unchecked, so Sample
  // has to be registered before a fixture is built.
  SceneObject& holder = world.createObject("Holder");
  Sample& sample = holder.addComponent<Sample>();
  test::WorldRefs refs{world};
  const ClassInfo& info = *Registry::find("Sample");

  // ASSERT_NE needs a function that returns void and leaves only this function, so a test carries
  // on after an unknown field name. A FieldError from read passes through to the caller.
  void set(const char* field, const Json& value) {
    const FieldInfo* f = info.field(field);
    ASSERT_NE(f, nullptr) << field;
    f->read(static_cast<Component*>(&sample), value, refs);
  }
  // The name must be a registered one, as the lookup result is used without a check.
  Json get(const char* field) {
    return info.field(field)->write(static_cast<const Component*>(&sample), refs);
  }
};

TEST_F(ReflectTest, ClassesAreFoundByNameWithTheirAncestry) {
  // Comparing addresses shows that the lookup by name and staticClass lead to one and the same
  // entry.
  EXPECT_EQ(&info, &Sample::staticClass());
  EXPECT_TRUE(info.isA(Behaviour::staticClass()));
  EXPECT_TRUE(info.isA(Component::staticClass()));
  EXPECT_FALSE(Behaviour::staticClass().isA(info));
  // Sample can be created from its entry, while the Behaviour base has no create function.
  ASSERT_NE(info.create, nullptr);
  EXPECT_EQ(Behaviour::staticClass().create, nullptr);
  EXPECT_EQ(info.field("count")->kind, "int");
  EXPECT_EQ(info.field("circles")->kind, "list<record>");
  EXPECT_EQ(info.field("other")->kind, "ref<Sample>");
}

TEST_F(ReflectTest, FieldsReadAndWriteEveryKind) {
  struct Case {
    const char* field;
    Json in;
    Json out;
  };
  // The rows run in order on one sample, so a later row replaces what an earlier one stored: the
  // final target row clears the reference to Holder. In the tint row the alpha byte 0x80 is 128,
  // hence 128 / 255.
  const Case cases[] = {
      {"count", 7, 7},
      {"speed", 2, 2.0},
      {"flag", true, true},
      {"label", "hello", "hello"},
      {"mode", "Burst", "Burst"},
      {"mode", 2, "Auto"},
      {"offset", {1, 2, 3}, {1.0, 2.0, 3.0}},
      {"tint", "#FF000080", {1.0, 0.0, 0.0, 128.0 / 255.0}},
      {"numbers", {1, 2}, {1, 2}},
      {"circles", Json::parse(R"([{"radius": 5}])"),
       Json::parse(R"([{"centre": [0,0,0], "radius": 5.0}])")},
      {"target", "/Holder", "/Holder"},
      {"other", "/Holder#Sample", "/Holder#Sample"},
      {"target", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    set(c.field, c.in);
    const Json got = get(c.field);
    // Fields hold floats while Json numbers are doubles, so a value such as 128 / 255 does not
    // come back exactly. Arrays that start with a floating-point number are therefore compared
    // within 1e-6, and everything else must match exactly.
    if (c.out.is_array() && !c.out.empty() && c.out[0].is_number_float()) {
      ASSERT_EQ(got.size(), c.out.size()) << c.field;
      for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i].get<double>(), c.out[i].get<double>(), 1e-6) << c.field;
    } else {
      EXPECT_EQ(got, c.out) << c.field << " from " << c.in.dump();
    }
  }
  set("turn", {0, 90, 0});
  // The Euler angles are in degrees and are stored as a quaternion, so the effect is checked: a
  // yaw of 90 turns forward onto +X.
  EXPECT_NEAR((sample.turn * vec3::forward).x, 1.0f, 1e-5f);
}

TEST_F(ReflectTest, WrongValuesAreRefusedWithAReason) {
  struct Case {
    const char* field;
    Json in;
    const char* fragment;
  };
  // 4294967297 is 2^32 + 1, which would become 1, a valid Mode, if it were cut to 32 bits, so the
  // range check has to come before any narrowing. The list error carries the index of the bad
  // element, and a binding's method and argument are checked when the field is read, before the
  // event is ever invoked.
  const Case cases[] = {
      {"count", "three", "expected an integer"},
      {"count", 1.5, "expected an integer"},
      {"count", 1e12, "expected an integer"},
      {"flag", 1, "expected true or false"},
      {"mode", "Sideways", "unknown value"},
      {"mode", 4294967297, "integer 4294967297 out of range"},
      {"offset", {1, 2}, "[x, y, z]"},
      {"tint", "#GG0000", "unknown colour"},
      {"numbers", {1, "a"}, "[1]: expected an integer"},
      {"circles", Json::parse(R"([{"radius": 1, "colour": 2}])"), "unknown field \"colour\""},
      {"target", "/Nowhere", "names no object"},
      {"other", "/Nowhere#Sample", "names no Sample"},
      {"clicked", Json::parse(R"([{"target": "/Holder", "method": "Fly"}])"),
       "no operation \"Fly\""},
      {"clicked", Json::parse(R"([{"target": "/Holder", "method": "Add", "arg": "x"}])"),
       "an integer argument"},
  };
  for (const auto& c : cases) {
    try {
      set(c.field, c.in);
      ADD_FAILURE() << c.field << " accepted " << c.in.dump();
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos)
          << c.field << ": " << e.what();
    }
  }
  EXPECT_EQ(sample.count, 3);  // failed reads leave the value
}

TEST_F(ReflectTest, OperationsByNameConvertTheirArgument) {
  const MethodInfo* add = info.method("Add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->arg, ArgKind::Int);
  add->invoke(sample, 2);
  add->invoke(sample, 2.9f);  // truncated
  info.method("SetSpeed")->invoke(sample, 4);
  // The count goes 3 + 2 + 2 = 7. A method with a result hands it back as Json, and a void one
  // such as Ping gives null.
  EXPECT_EQ(info.method("Count")->invoke(sample, {}), Json(7));
  EXPECT_EQ(info.method("Ping")->invoke(sample, {}), Json(nullptr));
  EXPECT_EQ(info.method("enabled"), nullptr);
  // Count is missing from the list because it does not log itself.
  EXPECT_EQ(sample.calls, (std::vector<std::string>{"Add2", "Add2", "SetSpeed", "Ping"}));
  EXPECT_FLOAT_EQ(sample.speed, 4.0f);
}

TEST_F(ReflectTest, OperationsTakeUpToFourArgumentsAndZerosForThoseLeftOut) {
  const MethodInfo* hit = info.method("Hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->args, (std::vector<ArgKind>{ArgKind::Point, ArgKind::Point, ArgKind::Float,
                                             ArgKind::Object}));
  // arg is the kind of the first parameter, and args holds them all in order.
  EXPECT_EQ(hit->arg, ArgKind::Point);
  // offset becomes {1, 2, 3} + {0, 0, 1} = {1, 2, 4}, and the integer 25 is converted to float.
  hit->call(sample, {Vec3{1, 2, 3}, Vec3{0, 0, 1}, 25, &holder});
  EXPECT_EQ(sample.offset, (Vec3{1, 2, 4}));
  EXPECT_FLOAT_EQ(sample.speed, 25);
  EXPECT_EQ(sample.target.get(), &holder);
  // One argument, as bindings and events give it: the rest are zero.
  hit->invoke(sample, Vec3{5, 5, 5});
  // With along left at zero, offset equals the one point given. The null object also clears the
  // target that the previous call had set.
  EXPECT_EQ(sample.offset, (Vec3{5, 5, 5}));
  EXPECT_FLOAT_EQ(sample.speed, 0);
  EXPECT_FALSE(sample.target);
  EXPECT_TRUE(info.method("Ping")->args.empty());
}

TEST_F(ReflectTest, SendMessageReachesEveryComponentWithTheOperation) {
  auto& second = holder.addComponent<Sample>();
  // The result is the number of components that took the message, here both Samples on the object.
  // A name that nobody has gives 0 and is no error.
  EXPECT_EQ(holder.sendMessage("Named", std::string("hi")), 2);
  EXPECT_EQ(holder.sendMessage("Nothing"), 0);
  EXPECT_EQ(sample.calls, (std::vector<std::string>{"Named:hi"}));
  EXPECT_EQ(second.calls, (std::vector<std::string>{"Named:hi"}));
}

TEST_F(ReflectTest, EventsCallBindingsInOrderThenCodeListeners) {
  set("clicked", Json::parse(R"([{"target": "/Holder#Sample", "method": "Add", "arg": 5},
                                  {"target": "/Holder", "method": "Ping"}])"));
  set("changed", Json::parse(R"([{"target": "/Holder", "method": "SetSpeed", "dynamic": true},
                                  {"target": "/Holder", "method": "Add", "arg": 1}])"));
  sample.clicked.addListener([this] { sample.calls.push_back("code"); });
  sample.clicked.invoke();
  // The dynamic binding passes on the event's own value, 9.5, whereas the second binding uses its
  // stored argument, 1.
  sample.changed.invoke(9.5f);
  EXPECT_EQ(sample.calls, (std::vector<std::string>{"Add5", "Ping", "code", "SetSpeed", "Add1"}));
  EXPECT_FLOAT_EQ(sample.speed, 9.5f);
  EXPECT_EQ(get("clicked")[0],
            Json::parse(R"({"target": "/Holder#Sample", "method": "Add", "arg": 5})"));

  // A destroyed target is skipped.
  auto& other = world.createObject("Other").addComponent<Sample>();
  set("clicked", Json::parse(R"([{"target": "/Other", "method": "Ping"}])"));
  // The frame lets the destruction take effect before the event is invoked. Reading the field
  // again has replaced the two earlier bindings but kept the code listener, which is why "code"
  // alone is expected.
  world.destroy(other.object());
  frame();
  sample.calls.clear();
  sample.clicked.invoke();
  EXPECT_EQ(sample.calls, (std::vector<std::string>{"code"}));
}

TEST_F(ReflectTest, EnabledIsAProperty) {
  // Registered by the engine for every behaviour.
  const FieldInfo* f = info.field("enabled");
  ASSERT_NE(f, nullptr);
  // Unlike a read-only property, this one takes a value, and the write shows up in the behaviour's
  // own enabled().
  f->read(static_cast<Component*>(&sample), false, refs);
  EXPECT_FALSE(sample.enabled());
  EXPECT_EQ(f->write(static_cast<const Component*>(&sample), refs), Json(false));
}

}  // namespace
}  // namespace zf
