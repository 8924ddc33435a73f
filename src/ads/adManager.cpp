#include "ads/adManager.h"

namespace zf {

ZF_REGISTER(adManager) {}

}  // namespace zf
