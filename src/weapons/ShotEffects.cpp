// The visible side of ShootBehaviour: the effects of one shot and the upper-body posture that
// bends the spine and chest toward the camera's aim, with two small corrections after animation.
#include "core/anim/Animator.h"
#include "core/engine/Engine.h"
#include "core/kit/ShotImpact.h"
#include "core/math/Math.h"
#include "core/physics/BoxCollider.h"
#include "core/render/MeshRenderer.h"
#include "core/render/ParticleSystem.h"
#include "core/render/Tracer.h"
#include "player/BasicBehaviour.h"
#include "weapons/ShootBehaviour.h"

namespace zf {

namespace {
constexpr int kMuzzleParticles = 2;
constexpr float kTracerAhead = 1;  // units in front of the muzzle
constexpr float kMissRange = 80;   // how far a missing shot's tracer flies
constexpr float kBulletHoleScale = 0.07f;
constexpr float kBulletHoleLift = 0.01f;
constexpr float kCrouchArms = -16;
constexpr float kLongPitch = 9, kLongYaw = 20;
constexpr int kAimLayer = 2;
}  // namespace

// The muzzle part and the impact part are independent: with no gunMuzzle there is no flash or
// tracer, yet sparks and hole are still placed. placeSparks also serves as the hit flag for the
// tracer: with the muzzle at the origin facing +z, a miss puts the tracer object at z = 1 and
// sends its streak from 0 to z = 80.
void ShootBehaviour::DrawShoot(SceneObject*, Vec3 destination, Vec3 targetNormal, Transform* parent,
                               bool placeSparks, bool placeBulletHole, bool BLOOD) {
  if (gunMuzzle) {
    if (auto* particles = gunMuzzle->object().getComponentInChildren<ParticleSystem>())
      particles->emit(kMuzzleParticles);
    if (shot) {
      SceneObject& tracer = instantiate(*shot);
      tracer.setActive(true);
      tracer.transform().setRotation(gunMuzzle->rotation());
      tracer.transform().setPosition(gunMuzzle->position() + gunMuzzle->forward() * kTracerAhead);
      // To the hit, or on into the distance for a miss.
      if (auto* streak = tracer.getComponent<Tracer>())
        streak->fire(
            gunMuzzle->position(),
            placeSparks ? destination : gunMuzzle->position() + gunMuzzle->forward() * kMissRange);
    }
  }
  if (placeSparks) placeImpact(sparks, blood, destination, BLOOD);
  if (placeBulletHole) this->placeBulletHole(destination, targetNormal, parent);
}

// Keeps at most maxBulletHoles holes as a ring. With a limit of 3 and the slot at 0, the first
// three calls create holes, the fourth reuses slot 0 and the fifth slot 1.
void ShootBehaviour::placeBulletHole(Vec3 destination, Vec3 normal, Transform* parent) {
  // Also guards the code below: a limit of 0 would go straight to reuse, index an empty list and
  // divide by zero in the modulo.
  if (maxBulletHoles <= 0) return;
  SceneObject* hole = nullptr;
  if (static_cast<int>(bulletHoles.size()) < maxBulletHoles) {
    hole = &world().createObject("BulletHole");
    auto& renderer = hole->addComponent<MeshRenderer>();
    renderer.mesh = Asset<Mesh>("Quad", engine().assets());
    renderer.setMaterial(bulletHole);
    hole->addComponent<BoxCollider>().setEnabled(false);
    hole->transform().setLocalScale({kBulletHoleScale, kBulletHoleScale, kBulletHoleScale});
    bulletHoles.emplace_back(hole);
  } else {
    hole = bulletHoles[static_cast<std::size_t>(bulletHoleSlot)].get();
    // Advanced before the null test, so the next call looks at the next slot even when this one is
    // empty.
    bulletHoleSlot = (bulletHoleSlot + 1) % maxBulletHoles;
    if (!hole) return;  // its surface went and took it along
  }
  Transform& t = hole->transform();
  // A reused hole may still hang on its old surface. It is detached, placed in world space and
  // only then attached to the new parent, keeping that world pose.
  t.setParent(nullptr, true);
  // The small lift along the normal keeps the quad from lying in the same plane as the surface,
  // where the two would flicker.
  t.setPosition(destination + normal * kBulletHoleLift);
  t.setRotation(math::fromToRotation(vec3::back, normal));
  if (parent) t.setParent(parent, true);
}

// The spine must be set before the chest, because the chest target is built on the spine's new
// world rotation.
void ShootBehaviour::onIK(int) {
  InteractiveWeapon* w = active();
  Animator* a = anim();
  if (!isAiming || !w || !a || !hips || !spine || !chest) return;
  const bool crouched =
      a->getCurrentStateInfo(0).isName("CrouchLoco") && a->getLayerWeight(kAimLayer) == 0;
  armsRotation = crouched ? kCrouchArms : armY;

  const Transform& body = transform();
  const Quat yaw = math::angleAxis(body.eulerAngles().y, vec3::up);
  // The stored root, hips and spine rotations are chained parent first under the body's yaw, so
  // the animated hips have no part in the target.
  const Quat spineTarget = yaw * math::euler(initialRootRotation) *
                           math::euler(initialHipsRotation) * math::euler(initialSpineRotation);
  // Multiplying by the inverse of the hips' rotation turns the world target into a local one and
  // cancels whatever the animation did to the hips.
  spine->setLocalRotation(math::inverse(hips->rotation()) * spineTarget);

  Transform* view = behaviourManager ? behaviourManager->playerCamera.get() : nullptr;
  // Without a camera the spine keeps its new pose and the chest stays as animated.
  if (!view) return;
  const float pitch = math::eulerAngles(math::lookRotation(view->forward())).x;
  Quat chestTarget = math::angleAxis(pitch + armsRotation, body.right());
  // Both pitch turns share the body's right axis, so they add up: a camera pitch of 10 with
  // crouched arms at -16 gives -6, and a LONG weapon brings it to 3 before its yaw of 20.
  if (w->type == InteractiveWeapon::LONG)
    chestTarget = chestTarget * math::angleAxis(kLongPitch, body.right()) *
                  math::angleAxis(kLongYaw, body.up());
  chestTarget = chestTarget * spine->rotation() * math::euler(initialChestRotation);
  chest->setLocalRotation(math::inverse(spine->rotation()) * chestTarget);
}

// Both corrections are added to the current pose, so they rely on the animation writing these
// bones afresh each frame; otherwise they would pile up.
void ShootBehaviour::onLateUpdate() {
  Animator* a = anim();
  if (!a) return;
  if (!isAiming && a->getBool(coveringBool) && a->getBool("Crouch")) {
    if (rightHand) rightHand->rotate(RightHandCover, Space::Self);
    return;
  }
  const InteractiveWeapon* w = active();
  if (isAiming && w && w->type == InteractiveWeapon::SHORT && leftArm)
    leftArm->setLocalEulerAngles(leftArm->localEulerAngles() + LeftArmShortAim);
}

}  // namespace zf
