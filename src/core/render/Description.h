#pragma once
// Reading one asset description of content/assets/ (meshes, materials, textures, sprites).
// Unknown keys are refused, so a misspelt value never silently takes its default. Errors name the
// key ("color: expected ..."); the asset library puts the file and the asset before it
// ("content/assets/materials.json: zoneWall: color: expected ...").
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "core/math/Types.h"
#include "core/reflect/FieldTraits.h"

namespace zf {

class DescriptionReader {
 public:
  // The kind and the name are the asset library's to add to errors.
  DescriptionReader(const Json& description, const std::string& kind, const std::string& name,
                    std::initializer_list<const char*> keys);

  bool has(const char* key) const { return m_j.contains(key); }
  const Json& at(const char* key) const { return m_j.at(key); }

  float number(const char* key, float fallback, float lo, float hi) const;
  int integer(const char* key, int fallback, int lo, int hi) const;
  bool flag(const char* key, bool fallback) const;
  std::string text(const char* key, const std::string& fallback) const;
  // Colours as fields take them: [r, g, b(, a)], "#RRGGBB(AA)" or a name.
  Color color(const char* key, Color fallback) const;
  Vec2 vec2(const char* key, Vec2 fallback) const;
  Vec3 vec3(const char* key, Vec3 fallback) const;

  [[noreturn]] void fail(const std::string& what) const;

 private:
  template <class T>
  T field(const char* key, T fallback) const;

  const Json& m_j;
};

}  // namespace zf
