#pragma once
// Stands in for the Android host activity on machines without Android: a Java bridge that logs
// each call, knows the activity's methods by name, and, when a rewarded video started by
// "ShowAD_JL" earns its reward, reports it as the host does: RVCallBack on the active scene object
// named "ADSS", delivered between frames. "GameExit" asks the world to quit. "CleanPackageData"
// does what the phone does when the app's data is cleared: between frames, every stored preference
// goes, the objects kept across scene loads go, and the app starts again in the lobby (build
// index 0). Any other name fails
// like a missing Java method; the configuration's failMethods fail like a Java exception. Every
// call is one info line ("android host: ShowAD_YS").
//
// It joins the world's systems on construction and leaves them when destroyed, so it must not
// outlive the world.
#include <string>
#include <string_view>
#include <vector>

#include "core/services/JavaBridge.h"
#include "platform/sim/HostCall.h"
#include "platform/sim/HostConfig.h"
#include "platform/sim/HostRequests.h"

namespace zf {

class World;

class AndroidHostSim final : public JavaBridge {
 public:
  static constexpr const char* kRewardObject = "ADSS";
  static constexpr const char* kRewardMessage = "RVCallBack";

  explicit AndroidHostSim(World& world, AndroidHostConfig config = {});
  ~AndroidHostSim() override;
  AndroidHostSim(const AndroidHostSim&) = delete;
  AndroidHostSim& operator=(const AndroidHostSim&) = delete;

  JavaCallResult call(std::string_view method) override;
  // Delivers due answers: host reports arrive before the frame's behaviours run.
  void beginFrame(float deltaTime) override;

  // Read when a request is made; a front end may change it at any time.
  AndroidHostConfig& config() { return m_config; }
  // The rewarded videos waiting for their outcome (kind Reward).
  HostRequests& requests() { return m_requests; }
  // Every call, unknown methods included, in order.
  const std::vector<HostCall>& calls() const { return m_calls; }

 private:
  void reportReward();
  void clearDataAndRestart();

  World& m_world;
  AndroidHostConfig m_config;
  HostRequests m_requests;
  std::vector<HostCall> m_calls;
  bool m_clearData = false;  // CleanPackageData asked for, done at the next frame's start
};

}  // namespace zf
