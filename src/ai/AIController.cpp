#include "ai/AIController.h"

namespace zf {

ZF_REGISTER(AIController) {
  r.field("HEALTH", &AIController::HEALTH)
      .field("coin", &AIController::coin)
      .field("head", &AIController::head);
  r.method("Dance", &AIController::Dance);
}

}  // namespace zf
