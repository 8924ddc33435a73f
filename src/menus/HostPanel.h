#pragma once
// A side panel that asks the Android host for something by Java method name through ADSS: more
// games and rating ("ShowAD_Panel"), or clearing the app's data ("CleanPackageData", sent only
// from the account panel's confirm button, after the panel has asked).
#include <string>

#include "core/object/Reflection.h"

namespace zf {

class HostPanel : public Behaviour {
  ZF_COMPONENT(HostPanel, Behaviour)
 public:
  std::string Method;

  void Ask();
};

}  // namespace zf
