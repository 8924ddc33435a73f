#include "core/render/Rendering.h"

#include "core/object/World.h"
#include "core/render/QualitySettings.h"
#include "core/render/RenderSystem.h"
#include "core/render/Screen.h"

namespace zf {

Camera* Rendering::mainCamera() const {
  return Camera::main();
}

std::vector<Camera*> Rendering::cameras() const {
  return Camera::allEnabled();
}

int Rendering::screenWidth() const {
  return Screen::width();
}

int Rendering::screenHeight() const {
  return Screen::height();
}

void Rendering::setScreenSize(int width, int height) {
  Screen::setSize(width, height);
}

const std::vector<std::string>& Rendering::qualityLevels() const {
  return QualitySettings::names();
}

int Rendering::qualityLevel() const {
  return QualitySettings::getQualityLevel();
}

void Rendering::setQualityLevel(int level) {
  QualitySettings::setQualityLevel(level);
}

const std::vector<GuiDraw>& Rendering::guiDraws() const {
  static const std::vector<GuiDraw> none;
  const RenderSystem* r = system();
  return r ? r->guiDraws() : none;
}

RenderSystem* Rendering::system() const {
  return m_world.backends().render;
}

}  // namespace zf
