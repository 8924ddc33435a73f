#pragma once
// The splash screen: on every start it asks the ad gate for the region lookup and the special
// days (the gate does each once a launch). The first splash of a launch opens its privacy panel,
// the child "policy", 3 s later; later splashes hide themselves at once.
#include "core/object/Reflection.h"

namespace zf {

class Splansh2024 : public Behaviour {
  ZF_COMPONENT(Splansh2024, Behaviour)
 public:
  static inline bool isNoFirst = false;  // a splash has run in this launch

  void onStart() override;
  void policyShow();
};

}  // namespace zf
