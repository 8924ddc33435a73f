#pragma once
// Loot lying in the level that is taken through the pick-up list: helmets and bags, ammunition
// boxes and aid kits (weapons list themselves, see InteractiveWeapon). Each item falls onto the
// ground below it, puts a button showing its icon on the list while the player is within 2
// units, takes it away again beyond 2 (exactly at 2 it keeps its state), and, when the button is
// tapped, gives itself to the player, plays its grab sound and is destroyed.
//
// Items sit on "Ignore Raycast", so the ground ray and the player's shots pass through them.
#include <string>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"
#include "stats/MatchStats.h"

namespace zf {

class LootItem : public Behaviour {
  ZF_COMPONENT(LootItem, Behaviour)
 public:
  static constexpr float kReach = 2;
  static constexpr float kFallPerTick = 0.05f;  // per frame tick while no ground is below

  Asset<AudioClip> grabSound;
  Ref<SceneObject> PickViewRoot;  // the list panel
  Ref<SceneObject> ButtomSample;  // the button template
  std::string icon;               // sprite shown on this item's button
  Ref<SceneObject> button;        // this item's button while listed
  Ref<SceneObject> ItemView;      // the list's Content, where buttons go
  Ref<Transform> player;
  bool ground = false;  // resting on the ground
  bool show = false;    // listed

  // The button's action: takes the item.
  void OnClick();
  // Destroys this item's button; hides the panel when no other button is left.
  void Delete();

  void onStart() override;
  void onUpdate() override;

 protected:
  // Gives the item to the player.
  virtual void take() = 0;
  // What the match's statistics count it as.
  virtual MatchStats::Loot kind() const = 0;
  // How far above the ground the item rests.
  virtual float restHeight() const { return 0; }
  // Sets `player` before the list is known (an aid kit looks for the player only once it is).
  virtual bool findsPlayerFirst() const { return true; }

 private:
  void setup();
  void fall();
};

}  // namespace zf
