#include "match/ZoneLink.h"

namespace zf {

void destroyKeptZone() {}

}  // namespace zf
