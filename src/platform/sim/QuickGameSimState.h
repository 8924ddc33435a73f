#pragma once
// What the quick-game host simulator shares with the ad handles it gives out. Handles keep only a
// weak reference, so a handle that outlives the simulator does nothing.
#include <string>
#include <vector>

#include "platform/sim/HostCall.h"
#include "platform/sim/HostConfig.h"
#include "platform/sim/HostRequests.h"

namespace zf {

class World;

struct QuickGameSimState {
  explicit QuickGameSimState(World& w, QuickGameHostConfig c) : world(w), config(std::move(c)) {}

  World& world;
  QuickGameHostConfig config;
  HostRequests requests;
  std::vector<HostCall> calls;

  // Keeps and logs one call.
  void record(std::string operation, std::string options = {});
};

// The simulator's log lines start with this.
extern const std::string kQuickGamePrefix;

}  // namespace zf
