#include "core/nav/NavSettings.h"

#include <nlohmann/json.hpp>

namespace zf {

void NavSettings::reflect(RecordFields<NavSettings>& r) {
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
  struct NoRefs : RefResolver {
    SceneObject* resolveObject(const std::string&) override { return nullptr; }
    Component* resolveComponent(const std::string&, const ClassInfo&) override { return nullptr; }
    std::string pathOf(const SceneObject*) override { return {}; }
    std::string pathOf(const Component*) override { return {}; }
  } refs;
  NavSettings s;
  readRecord(recordFields<NavSettings>(), &s, j, refs);
  return s;
}

}  // namespace zf
