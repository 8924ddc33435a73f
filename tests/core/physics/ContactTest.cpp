// Trigger and collision contacts: enter once, stay every step while touching, exit once; both
// sides and the rigid body's object are told; leaving the simulation ends contacts silently.
#include "PhysicsFixture.h"

namespace zf::test {
namespace {

// Checks which contact events reach the ContactLog components on both sides of a pair, and when.
// Tests build overlapping or falling objects, step the simulation a fixed number of times, then
// read the logs. A log's sequence() folds repeated entries into one, so it shows the order of
// events, while count() and the step kept in each entry show how many there were and when. Logs
// belong to their objects, so a test must not read one after its object is destroyed.
class ContactTest : public PhysicsTest {
 protected:
  // A dynamic ball of radius 0.25 with a log on it.
  SceneObject& ball(const std::string& name, Vec3 at) {
    SceneObject& o = object(name, at);
    sphere(o, 0.25f);
    o.addComponent<Rigidbody>();
    return o;
  }
};

TEST_F(ContactTest, ABodyFallingThroughATriggerEntersOnceStaysAndExitsOnce) {
  BoxCollider& zone = box("Zone", {0, 5, 0}, {2, 2, 2}, 0, true);
  auto& zoneLog = zone.object().addComponent<ContactLog>();
  SceneObject& b = ball("Ball", {0, 7, 0});
  auto& ballLog = b.addComponent<ContactLog>();
  // The zone spans y = 4 to 6, so with radius 0.25 the ball's centre is at 6.25 on entering and
  // 3.75 on leaving. The final check at 3.5 is below both.
  step(120);  // falls through y = 6 .. 4 and on, far below

  EXPECT_EQ(ballLog.sequence(), "trigger enter, trigger stay, trigger exit");
  EXPECT_EQ(ballLog.count("trigger enter"), 1);
  EXPECT_EQ(ballLog.count("trigger exit"), 1);
  EXPECT_GE(ballLog.count("trigger stay"), 3);
  // Stays come every step between the enter and the exit.
  const int enter = ballLog.entries.front().step, exit = ballLog.entries.back().step;
  // The enter and exit steps carry no stay: entering at step 10 and leaving at step 20 gives 9
  // stays.
  EXPECT_EQ(ballLog.count("trigger stay"), exit - enter - 1);
  EXPECT_EQ(ballLog.entries.front().other, "Zone");
  EXPECT_EQ(zoneLog.sequence(), ballLog.sequence());
  EXPECT_EQ(zoneLog.entries.front().other, "Ball");
  EXPECT_EQ(ballLog.count("collision enter"), 0) << "a trigger stops nothing";
  EXPECT_LT(b.transform().position().y, 3.5f);
}

TEST_F(ContactTest, ABoxLandingOnTheGroundEntersStaysAndExitsWhenLifted) {
  ground().object().addComponent<ContactLog>();
  // The crate's underside starts 0.5 above the ground. Under a gravity of 9.81 it lands at about
  // 3.1 units a second, well past the 1.0 asked for below.
  SceneObject& crate = object("Crate", {0, 1, 0});
  box(crate, {1, 1, 1});
  auto& rb = crate.addComponent<Rigidbody>();
  auto& log = crate.addComponent<ContactLog>();
  step(60);
  ASSERT_EQ(log.count("collision enter"), 1);
  const auto& enter = log.entries.front();
  EXPECT_EQ(enter.what, "collision enter");
  EXPECT_EQ(enter.other, "Ground");
  EXPECT_GE(enter.contacts, 1);
  EXPECT_GT(enter.normal.y, 0.99f) << "normals point from the ground toward the crate";
  EXPECT_LT(enter.relativeVelocity.y, -1.0f) << "the crate was falling onto it";
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  const int staysBefore = log.count("collision stay");
  EXPECT_GT(staysBefore, 10);

  // The body is moved away at once rather than lifted by a force, so a single step is enough to
  // see the contact end.
  rb.setPosition({0, 5, 0});
  step(1);
  EXPECT_EQ(log.entries.back().what, "collision exit");
  EXPECT_EQ(log.entries.back().contacts, 0);
  EXPECT_EQ(log.count("collision exit"), 1);

  // The ground's log must mirror the crate's: the same events, with normal and relative velocity
  // of opposite sign, each seen from the side that is told.
  auto& groundLog = *world.find("Ground")->getComponent<ContactLog>();
  EXPECT_EQ(groundLog.sequence(), "collision enter, collision stay, collision exit");
  EXPECT_LT(groundLog.entries.front().normal.y, -0.99f) << "and from the crate toward the ground";
  EXPECT_GT(groundLog.entries.front().relativeVelocity.y, 1.0f);
}

// Leaving the simulation in any of these ways ends the crate's contact with the ground without
// an exit on either side; coming back starts a new contact.
TEST_F(ContactTest, LeavingTheSimulationEndsContactsWithoutAnExit) {
  struct Way {
    const char* name;
    // These are plain function pointers, so the lambdas in the table cannot capture; whatever they
    // need arrives as parameters.
    void (*leave)(World&, SceneObject& crate);
    void (*back)(SceneObject& crate);  // null: gone for good
  };
  const Way ways[] = {
      {"collider disabled",
       [](World&, SceneObject& c) { c.getComponent<BoxCollider>()->setEnabled(false); },
       [](SceneObject& c) { c.getComponent<BoxCollider>()->setEnabled(true); }},
      {"object deactivated", [](World&, SceneObject& c) { c.setActive(false); },
       [](SceneObject& c) { c.setActive(true); }},
      {"collider destroyed",
       [](World& w, SceneObject& c) { w.destroy(*c.getComponent<BoxCollider>()); }, nullptr},
      {"object destroyed", [](World& w, SceneObject& c) { w.destroy(c); }, nullptr},
  };
  float x = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Each way gets its own patch of ground, 10 from the last and only 4 wide, so crates left by
    // earlier rows cannot touch it.
    x += 10;
    auto& groundLog = box("Ground", {x, -0.5f, 0}, {4, 1, 4}).object().addComponent<ContactLog>();
    SceneObject& crate = object("Crate", {x, 0.5f, 0});
    box(crate, {1, 1, 1});
    crate.addComponent<Rigidbody>().setUseGravity(false);  // resting where it is
    auto& crateLog = crate.addComponent<ContactLog>();
    step(5);
    ASSERT_EQ(groundLog.sequence(), "collision enter, collision stay");

    way.leave(world, crate);
    step(5);
    EXPECT_EQ(groundLog.sequence(), "collision enter, collision stay");
    // This must come before the crate's log is read: when the object itself was destroyed,
    // crateLog no longer refers to a living component.
    if (!way.back) continue;
    EXPECT_EQ(crateLog.sequence(), "collision enter, collision stay");
    way.back(crate);
    step(3);
    EXPECT_EQ(groundLog.sequence(),
              "collision enter, collision stay, collision enter, collision stay");
  }
}

// The ground's callback destroys the crate in the middle of reporting the contact. The crate's own
// log must stay empty, and the ground must get neither a stay nor an exit afterwards.
TEST_F(ContactTest, ACallbackThatDestroysTheOtherSideStopsItsCalls) {
  // The ground has the lower collider id, so its side is told first.
  struct Breaker : public ContactLog {
    void onCollisionEnter(const Collision& c) override {
      // The event is logged first, so the breaker's log has its entry whatever the destruction
      // sets off.
      ContactLog::onCollisionEnter(c);
      world().destroy(c.collider->object());
    }
  };
  auto& breaker = ground().object().addComponent<Breaker>();
  SceneObject& crate = object("Crate", {0, 0.6f, 0});
  box(crate, {1, 1, 1});
  crate.addComponent<Rigidbody>();
  auto& crateLog = crate.addComponent<ContactLog>();
  // The reference empties once the crate is freed. It guards each read of crateLog and ends the
  // loop, which allows up to 30 steps for the short fall.
  Ref<SceneObject> crateRef = crate;
  for (int i = 0; i < 30 && crateRef; ++i) {
    step(1);
    if (crateRef) {
      EXPECT_EQ(crateLog.sequence(), "");
    }
  }
  EXPECT_FALSE(crateRef);
  step(5);
  EXPECT_EQ(breaker.sequence(), "collision enter");
}

// The root has a body and no collider of its own; the foot has the collider and belongs to that
// body. One overlap with the zone must therefore appear in both logs with the same sequence.
TEST_F(ContactTest, AChildColliderTellsItsOwnObjectAndItsBodysObject) {
  box("Zone", {0, 5, 0}, {4, 2, 4}, 0, true);
  SceneObject& root = object("Root", {0, 8, 0});
  root.addComponent<Rigidbody>();
  auto& rootLog = root.addComponent<ContactLog>();
  SceneObject& foot = object("Foot", {0, 7.5f, 0}, &root.transform());
  sphere(foot, 0.25f);
  auto& footLog = foot.addComponent<ContactLog>();
  step(60);
  EXPECT_EQ(footLog.sequence(), "trigger enter, trigger stay, trigger exit");
  EXPECT_EQ(rootLog.sequence(), footLog.sequence());
  EXPECT_EQ(rootLog.entries.front().other, "Zone");
}

// A body of many colliders on the ground: each touching collider is its own pair, told to every
// behaviour of both objects that takes contacts, in collider order; one added by a callback is
// told the rest of the step's pairs, the one it was added in included.
TEST_F(ContactTest, ManyCollidersOnOneBodyEachTellTheirPair) {
  constexpr int kBoxes = 300;
  auto& groundLog = ground().object().addComponent<ContactLog>();
  SceneObject& raft = object("Raft", {0, 0.25f, 0});
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < kBoxes; ++i) {
    boxes.push_back(&box(raft, {0.5f, 0.5f, 0.5f}));
    boxes.back()->setCenter({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) - 7});
  }
  raft.addComponent<Rigidbody>().setUseGravity(false);
  struct Adder : public Behaviour {
    ZF_COMPONENT(Adder, Behaviour)
   public:
    ContactLog* added = nullptr;
    int firstStepCalls = 0;
    void onCollisionEnter(const Collision&) override {
      if (!added) added = &object().addComponent<ContactLog>();
      ++firstStepCalls;
    }
  };
  auto& raftLog = raft.addComponent<ContactLog>();
  auto& adder = raft.addComponent<Adder>();
  step(1);
  EXPECT_EQ(raftLog.count("collision enter"), kBoxes);
  EXPECT_EQ(groundLog.count("collision enter"), kBoxes);
  EXPECT_EQ(adder.firstStepCalls, kBoxes);
  ASSERT_NE(adder.added, nullptr);
  EXPECT_EQ(adder.added->count("collision enter"), kBoxes);
  for (const auto& e : raftLog.entries)
    EXPECT_EQ(e.other, "Ground");
  step(1);
  EXPECT_EQ(raftLog.count("collision stay"), kBoxes);
  EXPECT_EQ(adder.added->count("collision stay"), kBoxes);

  // Half the colliders leave: only the others stay.
  for (int i = 0; i < kBoxes; i += 2)
    boxes[i]->setEnabled(false);
  step(1);
  EXPECT_EQ(raftLog.count("collision stay"), kBoxes + kBoxes / 2);
  EXPECT_EQ(groundLog.count("collision stay"), kBoxes + kBoxes / 2);
  EXPECT_EQ(raftLog.count("collision exit"), 0) << "leaving the simulation ends without an exit";
}

// Which pairs report, by what each side is. Both sides overlap from the start.
TEST_F(ContactTest, WhichPairsReport) {
  enum Kind { Static, StaticTrigger, Kinematic, KinematicTrigger, Dynamic, DynamicTrigger };
  struct Row {
    Kind a, b;
    const char* expect;  // the first side's log
  };
  // In these rows a trigger pair reports as soon as one side has a body, even a kinematic one. A
  // pair without triggers reports only when one side is dynamic.
  const Row rows[] = {
      {Static, Static, ""},
      {StaticTrigger, Static, ""},
      {Static, Kinematic, ""},
      {Kinematic, Kinematic, ""},
      {StaticTrigger, Kinematic, "trigger enter, trigger stay"},
      {StaticTrigger, Dynamic, "trigger enter, trigger stay"},
      {KinematicTrigger, Static, "trigger enter, trigger stay"},
      {KinematicTrigger, Kinematic, "trigger enter, trigger stay"},
      {DynamicTrigger, Static, "trigger enter, trigger stay"},
      {StaticTrigger, DynamicTrigger, "trigger enter, trigger stay"},
      {Static, Dynamic, "collision enter, collision stay"},
      {Kinematic, Dynamic, "collision enter, collision stay"},
      {Dynamic, Dynamic, "collision enter, collision stay"},
  };
  auto make = [&](Kind k, Vec3 at, const char* name) -> ContactLog& {
    SceneObject& o = object(name, at);
    box(o, {1, 1, 1}, k == StaticTrigger || k == KinematicTrigger || k == DynamicTrigger);
    if (k != Static && k != StaticTrigger) {
      auto& rb = o.addComponent<Rigidbody>();
      rb.setIsKinematic(k == Kinematic || k == KinematicTrigger);
      // Without gravity, bodies that only overlap a trigger stay in place, so the expected log
      // ends in stay and not in exit.
      rb.setUseGravity(false);
    }
    return o.addComponent<ContactLog>();
  };
  // Each pair whichever side joins first, and when one side is moved onto the other (static
  // colliders are kept apart from the rest in the broadphase: every way they meet counts).
  enum Meeting { AFirst, BFirst, AMoved, BMoved };
  float x = 0;
  // The 13 rows run in four meetings, making 52 pairs. Each has its own place 10 along x, so pairs
  // left standing do not meet later ones.
  for (const Meeting m : {AFirst, BFirst, AMoved, BMoved}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::to_string(int(r.a)) + " with " + std::to_string(int(r.b)) + ", meeting " +
                   std::to_string(int(m)));
      x += 10;
      // Boxes 1 wide placed 0.5 apart overlap by half, while 5 along z keeps them clear of each
      // other.
      const Vec3 at{x, 0, 0}, beside{x + 0.5f, 0, 0}, away{x, 0, 5};
      ContactLog* a = nullptr;
      ContactLog* b = nullptr;
      if (m == BFirst) b = &make(r.b, beside, "B");
      a = &make(r.a, m == AMoved ? away : at, "A");
      if (m != BFirst) b = &make(r.b, m == BMoved ? away : beside, "B");
      if (m == AMoved || m == BMoved) {
        // Both sides take part while still apart, so the overlap has to be found from the move and
        // not from one side joining.
        step(2);
        (m == AMoved ? a : b)->transform().setPosition(m == AMoved ? at : beside);
      }
      step(2);
      EXPECT_EQ(a->sequence(), r.expect);
      EXPECT_EQ(b->sequence(), r.expect);
    }
  }
}

TEST_F(ContactTest, TheCollisionMatrixKeepsLayersApart) {
  engine.physics().layers().setCollision(8, 9, false);
  box("Ground", {0, -0.5f, 0}, {10, 1, 10}, 9);
  SceneObject& crate = object("Crate", {0, 1, 0});
  crate.setLayer(8);
  box(crate, {1, 1, 1});
  crate.addComponent<Rigidbody>();
  auto& log = crate.addComponent<ContactLog>();
  step(50);
  EXPECT_EQ(log.sequence(), "");
  EXPECT_LT(crate.transform().position().y, -1) << "it fell through";
  EXPECT_TRUE(engine.physics().raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << 9))
      << "queries still see it";
}

}  // namespace
}  // namespace zf::test
