#pragma once
// The player's record: outfit, coins, rank and settings, read from and written to the preference
// store under fixed keys. Every scene that needs it carries an object "PlayerData" with this
// component; each scene's copy reads the store again. On its first tick it writes the default
// settings once per install ("InitValues").
#include <string_view>
#include <variant>
#include <vector>

#include "core/engine/Engine.h"
#include "core/object/Reflection.h"

namespace zf {

class SavePlayerData : public Behaviour {
  ZF_COMPONENT(SavePlayerData, Behaviour)
 public:
  // In declaration order.
  int Startup = 0;
  int head = 0;
  int shoes = 0;
  int pant = 0;
  int jacket = 0;
  int hat = 0;
  int coin = 0;
  int rank = 0;
  int GraphicsQuility = 0;
  int ColorGrading = 0;
  float CamSX = 0;
  float CamSY = 0;
  float AimSX = 0;
  float AimSY = 0;
  float SFX = 0;
  float MUSIC = 0;
  int Difficulty = 0;  // record/Difficulty.h: 0 Classic, 1 Normal, 2 Hard
  int Language = 0;    // the column of content/texts.json shown from the next scene on
  bool loaded = false;

  void load();
  void save();
  void SaveCoin();
  void SaveRank();
  void SaveSetting();
  bool isLoaded() const { return loaded; }

  void onStart() override;

  // Which operation writes a key. SaveSettingOnly: SaveSetting, but not the first-run step,
  // which writes the original settings only.
  enum class Writer { Save, SaveCoin, SaveRank, SaveSetting, SaveSettingOnly, FirstRun };
  // One stored key of the record and the field it fills.
  struct Key {
    const char* key;
    const char* field;
    std::variant<int SavePlayerData::*, float SavePlayerData::*> member;
    Writer writer;
    PreferenceStore::Type type() const {
      return member.index() == 0 ? PreferenceStore::Type::Int : PreferenceStore::Type::Float;
    }
  };
  // Every key of the record, in the order load reads them (and the saves write them).
  static const std::vector<Key>& keys();
  // The record's key stored as `key`, or null.
  static const Key* keyNamed(std::string_view key);

 private:
  void read(const Key& k);
  void write(const Key& k);
  void writeAll(Writer writer, Writer also);
  void writeAll(Writer writer) { writeAll(writer, writer); }
};

}  // namespace zf
