/*
 * Ties humanoid bones to the transforms of one object, writes poses to them and works out their
 * world placements. bind fills the bone table and an order with parents first; write walks that
 * order, while world climbs the parent links and caches what it finds. The cache knows nothing of
 * later moves, so placeInWorld has to run before the first world or addTo and again after bones
 * have moved.
 */
#include "core/anim/Skeleton.h"

#include <algorithm>

#include "core/object/SceneObject.h"
#include "core/object/Transform.h"

namespace zf {

void BonePath::reflect(RecordFields<BonePath>& r) {
  r.field("bone", &BonePath::bone).field("path", &BonePath::path);
}

namespace {

// Tests a child before searching below it, and does not test the starting transform itself. With
// duplicate names the first in depth-first order wins.
Transform* findByName(const Transform& t, const char* name) {
  for (Transform* c : t.children()) {
    if (c->object().name == name) return c;
    if (Transform* f = findByName(*c, name)) return f;
  }
  return nullptr;
}

int depthBelow(const Transform* t, const Transform& root) {
  int d = 0;
  for (; t && t != &root; t = t->parent())
    ++d;
  return d;
}

}  // namespace

void Skeleton::bind(Transform& root, const std::vector<BonePath>& paths) {
  // The table is built by appending to m_order and to each bone's between list, so anything left
  // from an earlier bind has to go first.
  unbind();
  m_root = &root;
  for (int b = 0; b < kHumanBoneCount; ++b) {
    const auto bone = static_cast<HumanBodyBones>(b);
    Transform* t = nullptr;
    auto p =
        std::find_if(paths.begin(), paths.end(), [&](const BonePath& x) { return x.bone == bone; });
    t = p != paths.end() ? root.find(p->path) : findByName(root, boneName(bone));
    Bone& out = m_bones[static_cast<std::size_t>(b)];
    out.transform = t;
    out.raw = t;
    if (!t) continue;
    out.restRotation = t->localRotation();
    out.restPosition = t->localPosition();
    m_order.push_back(b);
  }
  // The nearest found bone above each bone, and the plain transforms in between.
  for (int b : m_order) {
    Bone& bone = m_bones[static_cast<std::size_t>(b)];
    // Climbs until it meets another found bone. For Hips > Twist > LeftUpperLeg, where Twist is no
    // bone, the leg gets Hips as parent and Twist in between. Inserting at the front turns the
    // upward walk into top-down order. If no bone turns up before the root, parent stays -1.
    for (Transform* up = bone.raw->parent(); up && up != &root; up = up->parent()) {
      auto owner = std::find_if(m_order.begin(), m_order.end(), [&](int o) {
        return m_bones[static_cast<std::size_t>(o)].raw == up;
      });
      if (owner != m_order.end()) {
        bone.parent = *owner;
        break;
      }
      bone.between.insert(bone.between.begin(), up);
    }
  }
  // The loop above needed every found bone in m_order but no particular order. Sorting by depth
  // puts parents first; equal depths keep the order of bone numbers.
  std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
    return depthBelow(m_bones[static_cast<std::size_t>(a)].raw, root) <
           depthBelow(m_bones[static_cast<std::size_t>(b)].raw, root);
  });
  m_bound = true;
}

void Skeleton::unbind() {
  m_bound = false;
  m_root = nullptr;
  m_order.clear();
  for (Bone& b : m_bones)
    b = Bone{};
}

bool Skeleton::valid() const {
  if (!m_bound || !m_root) return false;
  // Tests the Ref, since the raw pointer cannot tell that its transform is gone. A bound skeleton
  // that found no bones also passes; hasBones tells that case apart.
  return std::all_of(m_order.begin(), m_order.end(), [&](int b) {
    return static_cast<bool>(m_bones[static_cast<std::size_t>(b)].transform);
  });
}

Transform* Skeleton::bone(int b) const {
  if (b < 0 || b >= kHumanBoneCount) return nullptr;
  return m_bones[static_cast<std::size_t>(b)].transform.get();
}

void Skeleton::restPose(Pose& out) const {
  for (int b = 0; b < kHumanBoneCount; ++b) {
    out.rotation[b] = m_bones[static_cast<std::size_t>(b)].restRotation;
    out.offset[b] = Vec3(0);
    out.rotationCover[b] = 1;
    out.offsetCover[b] = 1;
  }
  out.rotationMask = out.offsetMask = Pose::kAllBones;
}

// Reads the pose without looking at its masks or covers, so a bone left uncovered would receive
// whatever its slot holds.
void Skeleton::write(const Pose& pose) const {
  for (int b : m_order) {
    const Bone& bone = m_bones[static_cast<std::size_t>(b)];
    // Held poses repeat frame after frame: a write normalises, a comparison does not.
    if (bone.raw->localRotation() != pose.rotation[b]) bone.raw->setLocalRotation(pose.rotation[b]);
    bone.raw->setLocalPosition(bone.restPosition + pose.offset[b]);
  }
}

void Skeleton::placeInWorld() {
  m_rootWorld = WorldPose::of(*m_root);
  m_placed.fill(false);
}

// The bone must have been found, as its raw pointer is used unchecked. The parent rotation is
// stored along with the placement and includes the transforms in between, so it is the rotation
// the bone's local one is relative to.
const WorldPose& Skeleton::world(int b) const {
  const auto i = static_cast<std::size_t>(b);
  if (m_placed[i]) return m_world[i];
  const Bone& bone = m_bones[i];
  const WorldPose& above = bone.parent >= 0 ? world(bone.parent) : m_rootWorld;
  WorldPose& out = m_world[i];
  if (bone.between.empty()) {
    m_parentRotation[i] = above.rotation;
    out = above.child(*bone.raw);
  } else {
    WorldPose parent = above;
    for (Transform* t : bone.between)
      parent = parent.child(*t);
    m_parentRotation[i] = parent.rotation;
    out = parent.child(*bone.raw);
  }
  m_placed[i] = true;
  return out;
}

bool Skeleton::addTo(BoneChain& chain, int b) const {
  Transform* t = m_bones[static_cast<std::size_t>(b)].raw;
  if (!t) return false;
  // This call has to come before m_parentRotation is read, because world is what fills that entry.
  const WorldPose& pose = world(b);
  return chain.add(*t, pose, m_parentRotation[static_cast<std::size_t>(b)]);
}

}  // namespace zf
