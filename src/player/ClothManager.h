#pragma once
// Switches a character's clothing models: one list of models per outfit slot and a default body
// part per slot. Callers pass list indices (a stored item number minus 1).
#include <vector>

#include "core/object/Reflection.h"

namespace zf {

class ClothManager : public Behaviour {
  ZF_COMPONENT(ClothManager, Behaviour)
 public:
  std::vector<Ref<SceneObject>> Bags;
  std::vector<Ref<SceneObject>> Jackets;
  std::vector<Ref<SceneObject>> Pants;
  std::vector<Ref<SceneObject>> Shoes;
  std::vector<Ref<SceneObject>> Head;        // entry 0 is never switched
  std::vector<Ref<SceneObject>> HatsHelmet;  // 0-2 helmets, 3 and up hair styles and hats
  Ref<SceneObject> M_Head;
  Ref<SceneObject> M_Body;
  Ref<SceneObject> M_Lags;
  Ref<SceneObject> M_Foot;
  int OldHair = 3;

  void SetHead(int i);
  void SetJackets(int i);
  void SetPants(int i);
  void SetShoes(int i);
  void SetHatsHelment(int i);
  void SetBag(int i);
  void RemoveHelmet();
};

}  // namespace zf
