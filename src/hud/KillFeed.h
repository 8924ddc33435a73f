#pragma once
// The kill feed: the latest kills, newest on top, each line ("Enemy 3 eliminated · +15" after
// the icon of the weapon that made it) for `lineTime` seconds, and a "RANK UP" line when the rank
// rises. The enemies report their deaths, the match controller its rank-ups; the lines are the
// children of `feed` (/ScreenHUD/KillFeed), each with an Image "Icon" and a Text "Text".
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

class KillFeed : public Behaviour {
  ZF_COMPONENT(KillFeed, Behaviour)
 public:
  Ref<SceneObject> feed;
  float lineTime = 4;
  std::string rankIcon = "coin";

  // The text of a kill line: the object's name with a space before its number ("Enemy3" reads
  // "Enemy 3"), and the coins it pays, in `language` of `texts`.
  static std::string killLine(const std::string& enemyName, int coins,
                              const TextTable& texts = TextTable::builtIn(), int language = 0);

  // An enemy died of the player's shot; `weaponIcon` is the sprite of the weapon ("" for none).
  void Killed(const std::string& enemyName, int coins, const std::string& weaponIcon);
  // The rank rose to `shownRank` (as the HUD shows it: index + 1).
  void RankUp(int shownRank);

  // The texts shown, newest first.
  std::vector<std::string> lines() const;

  void onUpdate() override;

 private:
  struct Line {
    std::string text, icon;
    float time = 0;
  };
  void add(Line line);
  void show();
  std::vector<Line> m_lines;  // newest first
};

}  // namespace zf
