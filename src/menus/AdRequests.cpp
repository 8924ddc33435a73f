/*
 * Each function writes one fixed log line and changes nothing else.
 */
#include "menus/AdRequests.h"

#include "core/log/Log.h"

namespace zf::menuAds {

void ShowAD_JL() {
  Log::info("ad request: ShowAD_JL");
}

void ShowCustomAd() {
  Log::info("ad request: ShowCustomAd");
}

}  // namespace zf::menuAds
