/*
 * Lays out a canvas, flattens its active objects into a list in drawing order, and searches that
 * list backwards for touches. Collecting starts with layoutCanvas, since the rects depend on stack
 * heights, scroll positions and slider values. A recursive visitor then carries the placement,
 * clip and nearest control down from parent to child. Hit testing starts at the end of the list,
 * so what is drawn last is reached first.
 */
#include "core/ui/UiTree.h"

#include <algorithm>

#include "core/object/World.h"
#include "core/render/Screen.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/Placement.h"
#include "core/ui/ScrollRect.h"
#include "core/ui/Selectable.h"
#include "core/ui/Slider.h"
#include "core/ui/Text.h"
#include "core/ui/UIRect.h"
#include "core/ui/VerticalLayout.h"

namespace zf {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  const float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const float r = std::min(a.x + a.width, b.x + b.width);
  const float d = std::min(a.y + a.height, b.y + b.height);
  // Rects that do not overlap give zero size, not a negative one: spans 0 to 100 and 150 to 200
  // give l = 150, r = 100 and width 0.
  return {l, t, std::max(0.0f, r - l), std::max(0.0f, d - t)};
}

template <class T>
T* firstEnabled(const SceneObject& o) {
  for (T* c : o.getComponents<T>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

class Collector {
 public:
  explicit Collector(Canvas& canvas) {
    for (ScrollRect* s : canvas.object().getComponentsInChildren<ScrollRect>())
      if (s->isActiveAndEnabled()) m_viewports.push_back(&s->viewportObject());
  }

  // The clip is passed by value, so a viewport narrows it for itself and its descendants while its
  // siblings keep the wider one. Nested viewports intersect.
  void visit(SceneObject& o, const Placement& p, Rect clip, Selectable* owner) {
    const Rect rect = p.screenRect();
    if (std::find(m_viewports.begin(), m_viewports.end(), &o) != m_viewports.end())
      clip = intersect(clip, rect);
    UiElement e;
    e.object = &o;
    e.rect = rect;
    e.clip = clip;
    e.scale = p.pixelScale();
    e.image = firstEnabled<Image>(o);
    e.text = firstEnabled<Text>(o);
    e.control = firstEnabled<Selectable>(o);
    e.scroll = firstEnabled<ScrollRect>(o);
    e.owner = e.control ? e.control : owner;
    if (e.image || e.text || e.control || e.scroll) out.push_back(e);
    for (Transform* c : o.transform().children()) {
      SceneObject& child = c->object();
      // Skipping an inactive child drops its whole subtree from the list.
      if (!child.activeInHierarchy()) continue;
      const Vec3 s = c->localScale();
      visit(child, placeChild(p, child.getComponent<UIRect>(), {s.x, s.y}), clip, e.owner);
    }
  }

  std::vector<UiElement> out;

 private:
  std::vector<const SceneObject*> m_viewports;
};

Rect screenBounds(const World& world) {
  const Screen& screen = Screen::of(world);
  return {0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

}  // namespace

std::vector<Canvas*> rootCanvases(const World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : world.findObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // The sort must be stable, so canvases with equal sortingOrder stay in the order they were
  // found.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void layoutCanvas(Canvas& canvas) {
  SceneObject& root = canvas.object();
  // Innermost first, so a stack's height is known before the stack around it uses it.
  auto layouts = root.getComponentsInChildren<VerticalLayout>();
  for (auto it = layouts.rbegin(); it != layouts.rend(); ++it)
    if ((*it)->isActiveAndEnabled()) (*it)->apply();
  // Scroll views follow the stacks because a stack with fitHeight can change the content's height,
  // which limits how far it scrolls.
  for (ScrollRect* s : root.getComponentsInChildren<ScrollRect>())
    if (s->isActiveAndEnabled()) s->apply();
  for (Slider* s : root.getComponentsInChildren<Slider>())
    s->updateVisuals();
}

std::vector<UiElement> collectElements(Canvas& canvas) {
  layoutCanvas(canvas);
  Collector c(canvas);
  c.visit(canvas.object(), placeCanvas(canvas), screenBounds(canvas.world()), nullptr);
  // A member of a local object is not moved implicitly, so without std::move the list would be
  // copied.
  return std::move(c.out);
}

std::vector<UiElement> collectElements(const World& world) {
  std::vector<UiElement> all;
  for (Canvas* c : rootCanvases(world)) {
    auto part = collectElements(*c);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

UiHit hitTest(const std::vector<UiElement>& elements, Vec2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const UiElement& e = *it;
    if (!e.clip.contains(point) || !e.rect.contains(point)) continue;
    const bool target = (e.image && e.image->raycastTarget) || (e.text && e.text->raycastTarget) ||
                        e.control || e.scroll;
    // An element that is no target lets the touch through to what lies beneath; the first target
    // ends the search, even when it leads to no control.
    if (!target) continue;
    UiHit hit;
    hit.object = e.object;
    bool controlFound = false;
    for (SceneObject* o = e.object; o;
         o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
      if (!controlFound) {
        if (Selectable* s = firstEnabled<Selectable>(*o)) {
          // Set for a non-interactable control too, so the climb cannot hand the touch to another
          // control further up.
          controlFound = true;
          if (s->interactable) hit.control = s;
        }
      }
      if (!hit.scroll) hit.scroll = firstEnabled<ScrollRect>(*o);
      if (o->getComponent<Canvas>() && o->getComponent<Canvas>()->isRootCanvas()) break;
    }
    return hit;
  }
  return {};
}

UiHit hitTest(const World& world, Vec2 point) {
  return hitTest(collectElements(world), point);
}

}  // namespace zf
