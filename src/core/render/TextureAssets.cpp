// The "textures" and "sprites" asset kinds. A sprite either shows part of a texture asset,
//   "pistolIcon": {"texture": "icons", "rect": [0, 0, 32, 32], "pivot": [0.5, 0.5]}
// or is drawn itself, from a texture description (core/render/TextureDrawing.h) and a pivot:
//   "rankIcon0": {"shape": "circle", "size": 48, "color": "#C0C0C0"}
// Either may give "border": [left, top, right, bottom] in pixels of its rect, and is then drawn
// sliced (core/render/Texture.h):
//   "panel": {"shape": "drawing", "size": 32, "layers": [...], "border": [12, 12, 12, 12]}
#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/render/Description.h"
#include "core/render/TextureDrawing.h"
#include "core/scene/Assets.h"

namespace zf {

namespace {

std::shared_ptr<Texture> makeTexture(const Json& d, const std::string& name, AssetLibrary&) {
  return std::make_shared<Texture>(drawTexture(d, name));
}

// The borders, checked against the sprite's rect.
Vec4 readBorder(const DescriptionReader& r, const Rect& rect) {
  if (!r.has("border")) return {0, 0, 0, 0};
  const Json& j = r.at("border");
  if (!j.is_array() || j.size() != 4 ||
      std::any_of(j.begin(), j.end(), [](const Json& v) { return !v.is_number(); }))
    r.fail("border: expected [left, top, right, bottom]");
  const Vec4 b{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  if (!(b.x >= 0 && b.y >= 0 && b.z >= 0 && b.w >= 0 && b.x + b.z <= rect.width &&
        b.y + b.w <= rect.height))
    r.fail("border: outside the sprite's rect");
  return b;
}

std::shared_ptr<Sprite> makeSprite(const Json& d, const std::string& name, AssetLibrary& library) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  if (d.is_object() && d.contains("texture")) {
    DescriptionReader r(d, "sprites", name, {"texture", "rect", "pivot", "border"});
    const std::string texture = r.text("texture", "");
    try {
      s->texture = library.get<Texture>(texture);
    } catch (const AssetError& e) {
      r.fail(std::string("texture: ") + e.what());
    }
    const Vec4 whole{0, 0, static_cast<float>(s->texture->width()),
                     static_cast<float>(s->texture->height())};
    Vec4 rect = whole;
    if (r.has("rect")) {
      const Json& j = r.at("rect");
      if (!j.is_array() || j.size() != 4 ||
          std::any_of(j.begin(), j.end(), [](const Json& v) { return !v.is_number(); }))
        r.fail("rect: expected [x, y, width, height]");
      rect = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
      if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > whole.z ||
          rect.y + rect.w > whole.w)
        r.fail("rect: outside the texture \"" + texture + "\"");
    }
    s->rect = {rect.x, rect.y, rect.z, rect.w};
    s->pivot = r.vec2("pivot", s->pivot);
    s->border = readBorder(r, s->rect);
    return s;
  }
  Json picture = d;
  Json own = Json::object();  // the sprite's own keys, the rest describes the picture
  if (picture.is_object())
    for (const char* key : {"pivot", "border"})
      if (picture.contains(key)) {
        own[key] = picture[key];
        picture.erase(key);
      }
  s->texture = std::make_shared<const Texture>(drawTexture(picture, name, "sprites"));
  s->rect = {0, 0, static_cast<float>(s->texture->width()),
             static_cast<float>(s->texture->height())};
  const DescriptionReader r(own, "sprites", name, {"pivot", "border"});
  s->pivot = r.vec2("pivot", s->pivot);
  s->border = readBorder(r, s->rect);
  return s;
}

[[maybe_unused]] const bool registered = [] {
  AssetLibrary::registerKind<Texture>("textures", &makeTexture);
  AssetLibrary::registerKind<Sprite>("sprites", &makeSprite);
  return true;
}();

}  // namespace

}  // namespace zf
