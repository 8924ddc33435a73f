#include "support/HeadlessEngine.h"

namespace zf::test {

HeadlessEngine::HeadlessEngine(HeadlessOptions options) {
  // In the program's order: input first, so every behaviour sees this frame's.
  engine.setPrefs(prefs);
  engine.setInput(input);
  World& w = engine.world();
  if (options.physics) physics = std::make_unique<BulletPhysicsServer>(w);
  if (options.navigation) navigation = std::make_unique<DetourNavServer>(w);
  if (options.animation) animation = std::make_unique<AnimationSystem>(w);
  engine.setWeb(web);
  engine.setRender(render);
  engine.setAudio(audio);
  android = std::make_unique<AndroidHostSim>(w);
  quickGame = std::make_unique<QuickGameHostSim>(w);
}

}  // namespace zf::test
