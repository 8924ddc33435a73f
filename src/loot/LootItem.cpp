/*
 * Carries loot from lying in the level to being taken. Until both list references are set, each
 * frame looks for the list, runs setup again and stops there. After that the item drops until
 * ground is set, and show remembers whether its button is listed, so that adding and removing
 * happen once per crossing of kReach. A tap ends in OnClick, which leaves the giving itself to the
 * subclass's take.
 */
#include "loot/LootItem.h"

#include "core/engine/Engine.h"
#include "core/math/Math.h"
#include "weapons/PickupList.h"

namespace zf {

ZF_REGISTER(LootItem) {
  r.field("grabSound", &LootItem::grabSound)
      .field("PickViewRoot", &LootItem::PickViewRoot)
      .field("ButtomSample", &LootItem::ButtomSample)
      .field("icon", &LootItem::icon)
      .field("button", &LootItem::button)
      .field("ItemView", &LootItem::ItemView)
      .field("player", &LootItem::player)
      .field("ground", &LootItem::ground)
      .field("show", &LootItem::show)
      .method("OnClick", &LootItem::OnClick)
      .method("Delete", &LootItem::Delete);
}

namespace {
// Starting above the item lets the ray find ground the item is slightly sunk into; with a length
// of 10 it reaches 9 units below the item.
constexpr float kGroundRayStart = 1;  // above the item
constexpr float kGroundRayLength = 10;
}  // namespace

void LootItem::onStart() {
  setup();
}

void LootItem::setup() {
  const bool listKnown = PickViewRoot && ButtomSample;
  if (findsPlayerFirst() || listKnown)
    if (SceneObject* p = world().find("Player")) player = &p->transform();
  if (!listKnown) return;
  ItemView = pickup::contentOf(*PickViewRoot);
  object().setLayer(Physics::kIgnoreRaycastLayer);
}

void LootItem::onUpdate() {
  if (!PickViewRoot || !ButtomSample) {
    pickup::findList(world(), PickViewRoot, ButtomSample);
    setup();
    return;
  }
  if (!ground) fall();
  if (!player) return;
  const float d = math::distance(transform().position(), player->position());
  if (d < kReach && !show) {
    if (!ItemView) return;
    // The callback holds a Ref instead of the bare pointer, so a tap after the item is gone does
    // nothing.
    Ref<LootItem> self(this);
    button =
        &pickup::addButton(*PickViewRoot, *ButtomSample, *ItemView, object().name, icon, [self] {
          if (self) self->OnClick();
        });
    show = true;
  } else if (d > kReach && show) {
    Delete();
    show = false;
  }
}

void LootItem::fall() {
  RaycastHit hit;
  const Vec3 from = transform().position() + vec3::up * kGroundRayStart;
  if (engine().physics().raycast(from, vec3::down, hit, kGroundRayLength)) {
    transform().setPosition(hit.point + vec3::up * restHeight());
    ground = true;
  } else {
    transform().setPosition(transform().position() - vec3::up * kFallPerTick);
  }
}

void LootItem::OnClick() {
  take();
  if (MatchStats* stats = MatchStats::of(player ? &player->object() : nullptr))
    stats->LootTaken(kind());
  if (grabSound) engine().audio().playClipAtPoint(grabSound, transform().position());
  // The button lives on the list, so destroying the item alone would leave it there.
  Delete();
  world().destroy(object());
}

void LootItem::Delete() {
  pickup::removeButton(button, PickViewRoot.get(), ItemView.get());
}

}  // namespace zf
