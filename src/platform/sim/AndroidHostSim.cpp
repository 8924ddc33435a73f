/*
 * Answers the game's calls to the Android host by name and postpones their larger effects to the
 * start of a frame. A call is recorded, checked against the known names and the configured
 * failures, and then either acted on at once, queued as a request or noted in a flag. The frame
 * hook delivers queued answers first and only then clears the data, so a reward due in that same
 * frame is reported before the restart begins.
 */
#include "platform/sim/AndroidHostSim.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/engine/Engine.h"
#include "core/log/Log.h"
#include "core/object/World.h"
#include "core/scene/SceneManager.h"
#include "core/services/PreferenceStore.h"

namespace zf {

namespace {
// The methods of the host activity the game calls.
constexpr std::array<std::string_view, 7> kMethods = {
    "ShowAD_JL", "ShowAD_YS",        "ShowJLVideo", "ShowAD_Panel",
    "GameExit",  "CleanPackageData", "StartGame"};

const std::string kPrefix = "android host: ";
}  // namespace

AndroidHostSim::AndroidHostSim(World& world, AndroidHostConfig config)
    : m_world(world), m_config(config) {
  m_world.addSystem(this);
  m_world.backends().javaBridge = this;
}

AndroidHostSim::~AndroidHostSim() {
  m_world.removeSystem(this);
  Backends::leave(m_world.backends().javaBridge, this);
}

JavaCallResult AndroidHostSim::call(std::string_view method) {
  m_calls.push_back({std::string(method), {}});
  // Unknown names are rejected before failMethods is consulted, so listing one there still gives
  // the "no method" error.
  if (std::find(kMethods.begin(), kMethods.end(), method) == kMethods.end()) {
    Log::info(kPrefix + std::string(method) + ": no such method");
    return {"no method " + std::string(method) + " on the host activity"};
  }
  const auto& failing = m_config.failMethods;
  if (std::find(failing.begin(), failing.end(), method) != failing.end()) {
    Log::info(kPrefix + std::string(method) + ": fails (host configuration)");
    return {"java.lang.RuntimeException in " + std::string(method)};
  }
  Log::info(kPrefix + std::string(method));
  if (method == "ShowAD_JL") {
    HostRequest request;
    request.kind = HostRequestKind::Reward;
    request.subject = "ShowAD_JL";
    // Copied at the time of the call: changing rewardEarned afterwards does not alter the answer
    // preset here.
    request.answer.ok = m_config.rewardEarned;
    m_requests.add(std::move(request), [this](const HostAnswer& answer) {
      if (answer.ok) {
        reportReward();
      } else {
        Log::info(kPrefix + "ShowAD_JL: no reward");
      }
    });
  } else if (method == "GameExit") {
    m_world.requestQuit(0);
  } else if (method == "CleanPackageData") {
    // Only a flag, so several calls before the next frame cause one restart.
    m_clearData = true;
  }
  // An empty result means success; ShowAD_YS, for example, matches no branch above and is just
  // recorded and logged.
  return {};
}

void AndroidHostSim::beginFrame(float) {
  m_requests.deliver();
  if (m_clearData) clearDataAndRestart();
}

void AndroidHostSim::clearDataAndRestart() {
  // Lowered before the work, so a scene load that throws is logged once and not tried again every
  // frame.
  m_clearData = false;
  Engine& engine = m_world.engine();
  engine.prefs().deleteAll();
  engine.prefs().save();
  if (Scene* kept = m_world.scene(m_world.keptSceneHandle()))
    for (SceneObject* root : kept->roots)
      m_world.destroy(*root);
  Log::info(kPrefix + "CleanPackageData: the app's data is cleared; starting again");
  try {
    engine.scenes().loadScene(0);
  } catch (const std::exception& e) {
    Log::error(kPrefix + "CleanPackageData: cannot start again: " + e.what());
  }
}

void AndroidHostSim::reportReward() {
  SceneObject* target = m_world.find(kRewardObject);
  if (!target) {
    Log::warning(kPrefix + kRewardMessage + ": no active object named " + kRewardObject);
    return;
  }
  Log::info(kPrefix + kRewardMessage + " to " + kRewardObject);
  if (target->sendMessage(kRewardMessage) == 0)
    Log::warning(kPrefix + kRewardMessage + ": no component of " + kRewardObject + " has it");
}

}  // namespace zf
