/*
 * Adds a custom-ad request to the click event of each button it finds on the first tick.
 */
#include "ads/showYSAd.h"

#include "ads/ADSS.h"
#include "core/ui/Button.h"

namespace zf {

void showYSAd::onStart() {
  objs.clear();
  for (Button* b : object().getComponentsInChildren<Button>(true)) {
    objs.emplace_back(b);
    b->onClick.addListener([w = &world()] { ADSS::Ins(*w).ShowCustomAd(); });
  }
}

ZF_REGISTER(showYSAd) {}

}  // namespace zf
