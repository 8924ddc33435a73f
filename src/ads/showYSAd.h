#pragma once
// Every button on or below its object (inactive ones too, as found on the first tick) also asks
// the Android host for a custom ad when clicked, besides its own actions.
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class Button;

class showYSAd : public Behaviour {
  ZF_COMPONENT(showYSAd, Behaviour)
 public:
  std::vector<Ref<Button>> objs;

  void onStart() override;
};

}  // namespace zf
