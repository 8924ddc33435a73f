#include "ads/AdsInialize.h"

namespace zf {

ZF_REGISTER(AdsInialize) {}

}  // namespace zf
