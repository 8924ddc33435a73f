/*
 * Finds the pick-up list in the scene and adds and removes its tappable rows. Callers hold the
 * references that findList fills and pass them back in; nothing is stored here. The panel's active
 * flag follows its contents: addButton shows it, and removeButton hides it once no other button
 * remains.
 */
#include "weapons/PickupList.h"

#include <cctype>

#include "core/engine/Engine.h"
#include "core/ui/Button.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"

namespace zf::pickup {

void findList(World& world, Ref<SceneObject>& panel, Ref<SceneObject>& sample) {
  Log::warning("Finding PickViewRoot & ButtomSample");
  // The panel is inactive while empty, and searches from the roots see active objects only.
  SceneObject* canvas = world.find(kCanvasPath);
  Transform* list = canvas ? canvas->transform().find(kListName) : nullptr;
  if (!list) return;
  // References already set are kept, so a repeated call fills in only what is still empty.
  if (!panel) panel = &list->object();
  if (!sample)
    if (Transform* t = list->transform().find(kSampleInList)) sample = &t->object();
}

SceneObject* contentOf(SceneObject& panel) {
  Transform* t = panel.transform().find(kContentInList);
  return t ? &t->object() : nullptr;
}

std::string shownName(Engine& engine, const std::string& name) {
  // "Rifle1" is the second rifle: its row is the rifle's. "Ammo 556" keeps its calibre.
  std::size_t end = name.size();
  // A name made of digits alone brings `end` to 0 and is then looked up whole. The cast matters
  // because isdigit is undefined for negative char values.
  while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1])))
    --end;
  const std::string key = "item." + (end > 0 && name[end - 1] != ' ' ? name.substr(0, end) : name);
  return engine.project().texts.find(key, 0) ? engine.text(key) : name;
}

SceneObject& addButton(SceneObject& panel, const SceneObject& sample, SceneObject& content,
                       const std::string& name, const std::string& icon,
                       std::function<void()> onClick) {
  SceneObject& b = instantiate(sample, &content.transform());
  b.name = name;
  b.transform().setLocalScale(sample.transform().localScale());
  b.setActive(true);
  if (auto* image = b.getComponent<Image>()) image->sprite = icon;
  // Inactive ones included: the panel stays hidden until the first button is in.
  if (auto* label = b.getComponentInChildren<Text>(true))
    label->text = shownName(b.world().engine(), name);
  if (auto* button = b.getComponent<Button>()) button->onClick.addListener(std::move(onClick));
  panel.setActive(true);
  return b;
}

void removeButton(Ref<SceneObject>& button, SceneObject* panel, SceneObject* content) {
  // Counted before the destroy, with `button` itself left out by address. The inactive template
  // fails activeSelf, so it does not keep the panel open.
  int others = 0;
  if (content)
    for (Transform* child : content->transform().children()) {
      const SceneObject& o = child->object();
      if (&o != button.get() && o.activeSelf() && !o.destroyed() && o.getComponent<Button>())
        ++others;
    }
  if (button) button->world().destroy(*button);
  button = nullptr;
  if (others == 0 && panel) panel->setActive(false);
}

}  // namespace zf::pickup
