#include "bot/PickupTaps.h"

#include "bot/Controls.h"

namespace zf::bot {

std::vector<Ref<SceneObject>> PickupTaps::entriesBeside(const SceneObject& button) {
  std::vector<Ref<SceneObject>> out;
  if (const Transform* content = button.transform().parent())
    for (const Transform* t : content->children())
      if (t->object().activeSelf() && !t->object().destroyed()) out.emplace_back(&t->object());
  return out;
}

void PickupTaps::reset() {
  m_button = nullptr;
  m_entries.clear();
  m_laidOut = m_tapped = -100;
}

bool PickupTaps::tap(SceneObject& button, Controls& controls, std::int64_t frame) {
  if (frame - m_tapped < kPause) return false;
  const auto entries = entriesBeside(button);
  // The touch sent in the last frame laid this very list out at the start of this one.
  if (m_button.get() == &button && m_laidOut == frame - 1 && entries == m_entries) {
    controls.tap(button);
    m_tapped = frame;
    m_button = nullptr;
    return true;
  }
  controls.touchNothing();
  m_button = &button;
  m_entries = entries;
  m_laidOut = frame;
  return false;
}

}  // namespace zf::bot
