#pragma once
// The bridge to the Android host activity (the app's Java side). call() runs an instance method of
// the activity by name, without arguments, and reads no result. It can fail (no activity, no such
// method, a Java exception): the failure comes back as text, never as an exception, and the caller
// decides what to do with it; the game's ad requests drop it without a word.
//
// Reports from the host (a rewarded video earned its reward) reach the game as messages by name
// to a scene object (SceneObject::sendMessage). The bridge queues them and delivers them between
// frames, in its frame hook, on the main thread; so a bridge is a frame system. Game code reaches
// it as engine().javaBridge().
#include <string>
#include <string_view>

#include "core/object/FrameSystem.h"

namespace zf {

struct JavaCallResult {
  std::string error;  // empty: the method ran
  bool ok() const { return error.empty(); }
};

class JavaBridge : public FrameSystem {
 public:
  virtual JavaCallResult call(std::string_view method) = 0;
};

// A run with no host: every call fails with "no host activity".
class NoJavaBridge final : public JavaBridge {
 public:
  JavaCallResult call(std::string_view) override { return {"no host activity"}; }
};

}  // namespace zf
