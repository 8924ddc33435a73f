#pragma once
// Where web requests run. A backend is a frame system: it makes progress in its frame hook, on the
// main thread, and finishes each transfer exactly once unless the transfer is cancelled first.
// Game code sends through the engine's: engine().web().get(url).
#include <memory>
#include <string>

#include "core/object/FrameSystem.h"
#include "core/services/WebTransfer.h"

namespace zf {

class WebRequest;

class WebBackend : public FrameSystem {
 public:
  // Takes the transfer over. It may finish it at once (an address it refuses).
  virtual void start(std::shared_ptr<WebTransfer> transfer) = 0;
  // The request was dropped before it finished: stop it and forget it, without finishing it.
  virtual void cancel(WebTransfer& transfer) = 0;

  // Sends a GET through this backend (core/services/WebRequest.h).
  WebRequest get(std::string url);
};

}  // namespace zf
