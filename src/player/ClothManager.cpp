/*
 * Each setter walks a whole slot list and switches every entry on or off, so the result does not
 * depend on what was worn before. Body, leg and foot slots fall back to a default part, hats and
 * bags to nothing, and heads follow their own rule. The only memory is the last hair index, which
 * brings the hair back when a helmet comes off.
 */
#include "player/ClothManager.h"

namespace zf {

namespace {
void show(const Ref<SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

// Shows entry i of the list and hides the rest; the default part shows when no entry does.
void choose(const std::vector<Ref<SceneObject>>& list, int i, const Ref<SceneObject>& fallback) {
  // Shown first and hidden again only on a match, so an index outside the list, such as -1, leaves
  // the default part visible.
  show(fallback, true);
  for (int j = 0; j < static_cast<int>(list.size()); ++j) {
    if (j == i) {
      show(list[static_cast<std::size_t>(j)], true);
      show(fallback, false);
    } else {
      show(list[static_cast<std::size_t>(j)], false);
    }
  }
}

// An index outside the list hides every entry.
void only(const std::vector<Ref<SceneObject>>& list, int i) {
  for (int j = 0; j < static_cast<int>(list.size()); ++j)
    show(list[static_cast<std::size_t>(j)], j == i);
}
}  // namespace

void ClothManager::SetJackets(int i) {
  choose(Jackets, i, M_Body);
}
void ClothManager::SetPants(int i) {
  choose(Pants, i, M_Lags);
}
void ClothManager::SetShoes(int i) {
  choose(Shoes, i, M_Foot);
}

// Index 0 means the default head: the loop starts at 1, finds no match and hides all the other
// heads.
void ClothManager::SetHead(int i) {
  show(M_Head, true);
  for (int j = 1; j < static_cast<int>(Head.size()); ++j) {
    if (j == i) {
      show(M_Head, false);
      show(Head[static_cast<std::size_t>(i)], true);
    } else {
      show(Head[static_cast<std::size_t>(j)], false);
    }
  }
}

void ClothManager::SetHatsHelment(int i) {
  // Helmets, 0 to 2, are not remembered. After 5 and then 1, OldHair is still 5 and RemoveHelmet
  // shows entry 5.
  if (i > 2) OldHair = i;
  only(HatsHelmet, i);
}

void ClothManager::SetBag(int i) {
  only(Bags, i);
}
void ClothManager::RemoveHelmet() {
  only(HatsHelmet, OldHair);
}

ZF_REGISTER(ClothManager) {
  r.field("Bags", &ClothManager::Bags)
      .field("Jackets", &ClothManager::Jackets)
      .field("Pants", &ClothManager::Pants)
      .field("Shoes", &ClothManager::Shoes)
      .field("Head", &ClothManager::Head)
      .field("HatsHelmet", &ClothManager::HatsHelmet)
      .field("M_Head", &ClothManager::M_Head)
      .field("M_Body", &ClothManager::M_Body)
      .field("M_Lags", &ClothManager::M_Lags)
      .field("M_Foot", &ClothManager::M_Foot)
      .field("OldHair", &ClothManager::OldHair);
  r.method("SetHead", &ClothManager::SetHead)
      .method("SetJackets", &ClothManager::SetJackets)
      .method("SetPants", &ClothManager::SetPants)
      .method("SetShoes", &ClothManager::SetShoes)
      .method("SetHatsHelment", &ClothManager::SetHatsHelment)
      .method("SetBag", &ClothManager::SetBag)
      .method("RemoveHelmet", &ClothManager::RemoveHelmet);
}

}  // namespace zf
