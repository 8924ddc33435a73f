#pragma once
// A headless world with the Bullet physics server, frames of exactly one physics step, and
// helpers that build colliders in code.
#include <memory>
#include <string>
#include <vector>

#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Collision.h"
#include "core/physics/Layers.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "platform/bullet/BulletPhysicsServer.h"
#include "support/TestWorld.h"

namespace zf::test {

class PhysicsTest : public TestWorld {
 protected:
  static constexpr double kStep = 0.02;  // one frame, one physics step
  std::unique_ptr<BulletPhysicsServer> physics = std::make_unique<BulletPhysicsServer>(world);

  void step(int n = 1) { frames(n, kStep); }

  SceneObject& object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
    SceneObject& o = world.createObject(name, parent);
    o.transform().setPosition(position);
    return o;
  }
  BoxCollider& box(SceneObject& o, Vec3 size, bool trigger = false) {
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setIsTrigger(trigger);
    return c;
  }
  BoxCollider& box(const std::string& name, Vec3 position, Vec3 size, int layer = 0,
                   bool trigger = false) {
    SceneObject& o = object(name, position);
    o.setLayer(layer);
    return box(o, size, trigger);
  }
  SphereCollider& sphere(SceneObject& o, float radius) {
    auto& c = o.addComponent<SphereCollider>();
    c.setRadius(radius);
    return c;
  }
  // The ground: a static slab whose top is at y = 0.
  BoxCollider& ground() { return box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
};

// Records every contact callback of its object, with the step it came in.
class ContactLog : public Behaviour {
  ZF_COMPONENT(ContactLog, Behaviour)
 public:
  struct Entry {
    std::string what;   // "trigger enter", "collision stay"...
    std::string other;  // the other collider's object
    int step;
    int contacts;
    Vec3 normal;
    Vec3 relativeVelocity;
  };
  std::vector<Entry> entries;
  int stepNo = 0;
  void onFixedUpdate() override { ++stepNo; }
  void onTriggerEnter(Collider& o) override { add("trigger enter", o); }
  void onTriggerStay(Collider& o) override { add("trigger stay", o); }
  void onTriggerExit(Collider& o) override { add("trigger exit", o); }
  void onCollisionEnter(const Collision& c) override { add("collision enter", c); }
  void onCollisionStay(const Collision& c) override { add("collision stay", c); }
  void onCollisionExit(const Collision& c) override { add("collision exit", c); }

  int count(const std::string& what) const;
  // The kinds in order with repeats folded: "enter, stay, exit".
  std::string sequence() const;

 private:
  void add(const std::string& what, Collider& other);
  void add(const std::string& what, const Collision& c);
};

}  // namespace zf::test
