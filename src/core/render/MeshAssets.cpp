// The "meshes" asset kind: a primitive shape and its sizes.
//   "Cube":     {"primitive": "box", "size": [1, 1, 1]}
//   "Ball":     {"primitive": "sphere", "radius": 0.5, "segments": 24, "rings": 16}
//   "Body":     {"primitive": "capsule", "radius": 0.5, "height": 2, "segments": 24, "rings": 16}
//   "Limb":     {"primitive": "taperedCapsule", "bottomRadius": 0.4, "topRadius": 0.5,
//                "height": 2, "segments": 16, "rings": 8}
//   "Zone":     {"primitive": "cylinder", "radius": 0.5, "height": 2, "segments": 32}
//   "Tube":     {"primitive": "cylinder", "radius": 0.5, "height": 2, "caps": false}
//   "Floor":    {"primitive": "plane", "size": [10, 10], "subdivisions": 10}
//   "Decal":    {"primitive": "quad", "size": [1, 1]}
//   "Hills":    {"primitive": "terrain", "size": [200, 12, 200], "resolution": 65,
//                "seed": 7, "frequency": 4, "octaves": 3}      or "heights": [[...], ...]
#include <memory>

#include <nlohmann/json.hpp>

#include "core/render/Description.h"
#include "core/render/MeshPrimitives.h"
#include "core/scene/Assets.h"

namespace zf {

namespace {

// Upper limit for box sides, radii and heights. The box's error message spells the number out, so
// change both together.
constexpr float kMaxSize = 100000;

// Takes its heights from noise or from a given table, never from both. The resolution counts
// points a side, not squares: 65 gives 64 x 64 squares over the size.
Mesh terrainOf(const DescriptionReader& r) {
  const Vec3 size = r.vec3("size", {100, 10, 100});
  // A height of 0 is accepted and gives flat ground. A zero x or z would make terrain divide by
  // zero when it works out the slopes.
  if (size.x <= 0 || size.y < 0 || size.z <= 0) r.fail("size: must be above 0");
  const int resolution = r.integer("resolution", 65, 2, 1025);
  if (!r.has("heights"))
    return primitives::terrain(
        size, resolution,
        primitives::noiseHeights(resolution,
                                 static_cast<std::uint64_t>(r.integer("seed", 1, 0, 1 << 30)),
                                 r.number("frequency", 4, 1, 256), r.integer("octaves", 3, 1, 8)));
  // These keys pass the reader's list, so without this check they would be accepted beside a table
  // and have no effect.
  if (r.has("seed") || r.has("frequency") || r.has("octaves"))
    r.fail("heights: given heights take no seed, frequency or octaves");
  const Json& rows = r.at("heights");
  // The count has to match exactly, because terrain pads or cuts a table of another size without
  // an error. With no resolution given, that means 65 rows of 65 values.
  if (!rows.is_array() || rows.size() != static_cast<std::size_t>(resolution))
    r.fail("heights: expected " + std::to_string(resolution) + " rows");
  std::vector<float> heights;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    if (!rows[j].is_array() || rows[j].size() != static_cast<std::size_t>(resolution))
      r.fail("heights[" + std::to_string(j) + "]: expected " + std::to_string(resolution) +
             " values");
    for (const Json& v : rows[j]) {
      // The type is tested first, since get<float> on a string or an array throws the JSON
      // library's own exception instead of an error naming the row.
      if (!v.is_number() || v.get<float>() < 0 || v.get<float>() > 1)
        r.fail("heights[" + std::to_string(j) + "]: values must be numbers in [0, 1]");
      // Goes in row by row, so column i of row j lands at j * resolution + i, the layout terrain
      // reads.
      heights.push_back(v.get<float>());
    }
  }
  return primitives::terrain(size, resolution, heights);
}

// Finds the shape, then makes a reader with that shape's keys alone, so a "radius" on a box is
// refused.
Mesh meshOf(const Json& d, const std::string& name) {
  // Read by hand, as the reader's key list depends on it. contains has to come before the []
  // lookup, which on a const Json needs the key to exist.
  const std::string primitive =
      d.is_object() && d.contains("primitive") && d["primitive"].is_string()
          ? d["primitive"].get<std::string>()
          : std::string();
  if (primitive == "box") {
    DescriptionReader r(d, "meshes", name, {"primitive", "size"});
    const Vec3 size = r.vec3("size", {1, 1, 1});
    if (size.x <= 0 || size.y <= 0 || size.z <= 0 ||
        glm::any(glm::greaterThan(size, Vec3(kMaxSize))))
      r.fail("size: each side must be above 0 and at most 100000");
    return primitives::box(size);
  }
  if (primitive == "sphere") {
    DescriptionReader r(d, "meshes", name, {"primitive", "radius", "segments", "rings"});
    // Three segments and two rings are the fewest that still enclose a volume. The most, 256 of
    // each, makes 257 x 257 = 66049 vertices, more than 16-bit indices could reach.
    return primitives::sphere(r.number("radius", 0.5f, 1e-4f, kMaxSize),
                              r.integer("segments", 24, 3, 256), r.integer("rings", 16, 2, 256));
  }
  if (primitive == "capsule") {
    DescriptionReader r(d, "meshes", name, {"primitive", "radius", "height", "segments", "rings"});
    // The height may be 0 here, unlike the cylinder's: a capsule no taller than its diameter
    // becomes a sphere.
    return primitives::capsule(r.number("radius", 0.5f, 1e-4f, kMaxSize),
                               r.number("height", 2, 0, kMaxSize),
                               r.integer("segments", 24, 3, 256), r.integer("rings", 16, 2, 256));
  }
  if (primitive == "taperedCapsule") {
    DescriptionReader r(d, "meshes", name,
                        {"primitive", "bottomRadius", "topRadius", "height", "segments", "rings"});
    return primitives::taperedCapsule(
        r.number("bottomRadius", 0.5f, 1e-4f, kMaxSize),
        r.number("topRadius", 0.5f, 1e-4f, kMaxSize), r.number("height", 2, 0, kMaxSize),
        r.integer("segments", 16, 3, 256), r.integer("rings", 8, 2, 256));
  }
  if (primitive == "cylinder") {
    DescriptionReader r(d, "meshes", name, {"primitive", "radius", "height", "segments", "caps"});
    return primitives::cylinder(r.number("radius", 0.5f, 1e-4f, kMaxSize),
                                r.number("height", 2, 1e-4f, kMaxSize),
                                r.integer("segments", 32, 3, 256), r.flag("caps", true));
  }
  if (primitive == "plane") {
    DescriptionReader r(d, "meshes", name, {"primitive", "size", "subdivisions"});
    const Vec2 size = r.vec2("size", {10, 10});
    if (size.x <= 0 || size.y <= 0) r.fail("size: each side must be above 0");
    return primitives::plane(size, r.integer("subdivisions", 10, 1, 512));
  }
  if (primitive == "quad") {
    DescriptionReader r(d, "meshes", name, {"primitive", "size"});
    const Vec2 size = r.vec2("size", {1, 1});
    if (size.x <= 0 || size.y <= 0) r.fail("size: each side must be above 0");
    return primitives::quad(size);
  }
  if (primitive == "terrain") {
    return terrainOf(DescriptionReader(
        d, "meshes", name,
        {"primitive", "size", "resolution", "heights", "seed", "frequency", "octaves"}));
  }
  if (!d.is_object()) DescriptionReader(d, "meshes", name, {});  // refuses it
  // Reached when the shape is absent, unknown or not a string. dump prints the value as JSON, so a
  // string appears in its quotes.
  throw AssetError(
      "primitive: expected box, sphere, capsule, taperedCapsule, cylinder, plane, quad or "
      "terrain, got " +
      (d.contains("primitive") ? d["primitive"].dump() : std::string("nothing")));
}

// A mesh refers to no other asset, so the library goes unused.
std::shared_ptr<Mesh> makeMesh(const Json& d, const std::string& name, AssetLibrary&) {
  auto m = std::make_shared<Mesh>(meshOf(d, name));
  m->name = name;
  return m;
}

[[maybe_unused]] const bool registered = [] {
  AssetLibrary::registerKind<Mesh>("meshes", &makeMesh);
  return true;
}();

}  // namespace

}  // namespace zf
