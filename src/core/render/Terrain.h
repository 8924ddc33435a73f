#pragma once
// A level's ground as a height field: `resolution` x `resolution` heights over `size.x` by
// `size.z` from the object's origin (rows along Z, each along X), each a share in [0, 1] of
// `size.y` above the origin. Between the points the surface is the two triangles of each cell,
// split from its low corner to its high one (primitives::terrain).
//
// On creation it gives the MeshCollider on its object those triangles, so physics and the
// navigation mesh follow the surface; where frames are drawn (RenderSystem::draws) it gives the
// MeshRenderer there the same surface and a picture of the ground laid over it once: grass in
// patches of two shades, drier toward the tops, dirt along `paths` (polylines in the object's
// x, z), rock round `rocks` (x, z, radius) and where the slope passes 22 degrees. A bad height
// list or size refuses the scene (onCreate throws).
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class Terrain : public Behaviour {
  ZF_COMPONENT(Terrain, Behaviour)
 public:
  Vec3 size{100, 10, 100};
  int resolution = 2;
  std::vector<std::vector<float>> heights;  // resolution rows of resolution values
  std::vector<std::vector<Vec2>> paths;
  float pathWidth = 3;
  std::vector<Vec3> rocks;
  int seed = 1;  // of the grass patches
  Color grass{0.36f, 0.52f, 0.24f, 1};
  Color meadow{0.5f, 0.56f, 0.27f, 1};
  Color dirt{0.42f, 0.37f, 0.3f, 1};
  Color rock{0.47f, 0.46f, 0.43f, 1};
  int mapSize = 512;  // pixels a side of the ground's picture

  // The surface's height in the object's space under its local x, z (clamped to the field).
  float heightAt(float x, float z) const;

  void onCreate() override;

 private:
  void check() const;
};

}  // namespace zf
