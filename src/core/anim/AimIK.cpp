#include "core/anim/AimIK.h"

#include <algorithm>

#include "core/anim/BoneChain.h"
#include "core/log/Log.h"
#include "core/math/Math.h"

namespace zf {

ZF_REGISTER(AimIK) {
  r.field("solver", &AimIK::solver);
}

void IKSolverAim::reflect(RecordFields<IKSolverAim>& r) {
  r.field("bones", &IKSolverAim::bones)
      .field("transform", &IKSolverAim::transform)
      .field("axis", &IKSolverAim::axis)
      .field("target", &IKSolverAim::target)
      .field("weight", &IKSolverAim::weight)
      .field("iterations", &IKSolverAim::iterations);
}

void IKSolverAim::update() {
  const float w = math::clamp01(weight);
  if (w <= 0 || bones.empty()) return;
  BoneChain chain;
  std::vector<Quat> before;
  for (const Ref<SceneObject>& b : bones) {
    if (!b) return;
    if (!chain.add(b->transform())) {
      Log::warning("AimIK on " + b->name + ": more bones than a chain holds");
      return;
    }
    before.push_back(b->transform().localRotation());
  }
  const std::size_t count = chain.size();
  std::size_t tip = count - 1;
  if (transform && transform.get() != bones.back().get()) {
    // The aimed object must hang below the chain, or turning the bones would not move it.
    if (!transform->transform().isChildOf(bones.back()->transform()) ||
        !chain.add(transform->transform()))
      return;
    tip = count;
  }
  for (int it = 0; it < std::max(1, iterations); ++it)
    for (std::size_t i = 0; i < count; ++i)
      // Each bone takes its share of what is left: the last one all of it.
      chain.aim(i, tip, axis, target, 1.0f / static_cast<float>(count - i));
  chain.apply();
  if (w >= 1) return;
  for (std::size_t i = 0; i < count; ++i) {
    Transform& t = bones[i]->transform();
    t.setLocalRotation(math::slerp(before[i], t.localRotation(), w));
  }
}

}  // namespace zf
