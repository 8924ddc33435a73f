/*
 * Ties the navigation bake settings to their JSON names and refuses values the bake cannot work
 * with. read() starts from a default record, fills it through the field list that reflect()
 * declares, then runs check(), so its caller gets settings within the limits or an exception.
 * Settings filled any other way are only held to those limits if check() is called on them.
 */
#include "core/nav/NavSettings.h"

#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zf {

void NavSettings::reflect(RecordFields<NavSettings>& r) {
  // The strings are the names used in the data, so renaming one breaks existing settings.
  r.field("agentRadius", &NavSettings::agentRadius)
      .field("agentHeight", &NavSettings::agentHeight)
      .field("agentClimb", &NavSettings::agentClimb)
      .field("agentSlope", &NavSettings::agentSlope)
      .field("cellSize", &NavSettings::cellSize)
      .field("cellHeight", &NavSettings::cellHeight)
      .field("minRegionArea", &NavSettings::minRegionArea)
      .field("mergeRegionArea", &NavSettings::mergeRegionArea)
      .field("maxEdgeLength", &NavSettings::maxEdgeLength)
      .field("maxSimplificationError", &NavSettings::maxSimplificationError)
      .field("detailSampleDistance", &NavSettings::detailSampleDistance)
      .field("detailSampleMaxError", &NavSettings::detailSampleMaxError)
      .field("tileSize", &NavSettings::tileSize)
      .field("bakeThreads", &NavSettings::bakeThreads)
      .field("layerMask", &NavSettings::layerMask)
      .field("maxAgents", &NavSettings::maxAgents);
}

NavSettings NavSettings::read(const Json& j) {
  // readRecord takes a resolver, but there is no scene here to search, so lookups give null or an
  // empty path.
  struct NoRefs : RefResolver {
    SceneObject* resolveObject(const std::string&) override { return nullptr; }
    Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
    std::string pathOf(const SceneObject*) override { return {}; }
    std::string pathOf(const Component*) override { return {}; }
  } refs;
  NavSettings s;
  readRecord(recordFields<NavSettings>(), &s, j, refs);
  s.check();
  return s;
}

void NavSettings::check() const {
  // Outside these the bake turns sizes into voxel counts beyond an int, or bakes no mesh at all.
  struct Range {
    const char* name;
    double value, min, max;
  };
  // Integer members are cast because braces refuse an int to double narrowing. layerMask has no
  // row: any mask passes.
  const Range ranges[] = {
      {"agentRadius", agentRadius, 0.01, 100},
      {"agentHeight", agentHeight, 0.01, 100},
      {"agentClimb", agentClimb, 0, 100},
      {"agentSlope", agentSlope, 0, 90},
      {"cellSize", cellSize, 0, 10},  // 0: from the radius
      {"cellHeight", cellHeight, 0, 10},
      {"minRegionArea", minRegionArea, 0, 1e6},
      {"mergeRegionArea", mergeRegionArea, 0, 1e6},
      {"maxEdgeLength", maxEdgeLength, 0, 1e4},
      {"maxSimplificationError", maxSimplificationError, 0, 100},
      {"detailSampleDistance", detailSampleDistance, 0, 1e4},
      {"detailSampleMaxError", detailSampleMaxError, 0, 1e4},
      {"tileSize", static_cast<double>(tileSize), 0, 4096},  // under 16: 16
      {"bakeThreads", static_cast<double>(bakeThreads), 0, 64},
      {"maxAgents", static_cast<double>(maxAgents), 1, 10000},
  };
  for (const Range& r : ranges) {
    // Both ends are allowed, and NaN fails the comparisons and so throws. An agentSlope of 90
    // passes; 90.5 gives "agentSlope: 90.5 is outside 0 to 90".
    if (r.value >= r.min && r.value <= r.max) continue;
    char text[160];
    std::snprintf(text, sizeof text, "%s: %g is outside %g to %g", r.name, r.value, r.min, r.max);
    throw std::invalid_argument(text);
  }
  // A voxel finer than a thousandth of the agent makes counts no bake can hold.
  if (effectiveCellSize() < 0.001f || effectiveCellHeight() < 0.001f) {
    // The table lets 0 and tiny sizes through, so this tests the effective sizes.
    throw std::invalid_argument("cellSize: cells smaller than 0.001 units");
  }
}

}  // namespace zf
