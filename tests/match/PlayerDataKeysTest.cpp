/*
 * Seeds a distinct value under each key of the record's table and loads them, then checks the
 * reflected fields, changes those fields through reflection and saves. Reading the store back
 * shows which keys the save methods reach. The table drives both passes, so a new entry is covered
 * without editing the test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/services/MemoryPreferenceStore.h"
#include "record/SavePlayerData.h"
#include "support/TestWorld.h"
#include "support/WorldRefs.h"

namespace zf {
namespace {

using Type = PreferenceStore::Type;

class PlayerDataKeysTest : public test::TestWorld {
 protected:
  MemoryPreferenceStore& store = headless.prefs;
};

// The key table names each field by text as well as by member: both must agree, or the console
// listing and the reflected field would name another value than the one stored.
TEST_F(PlayerDataKeysTest, EveryKeyFillsAndSavesTheFieldItNames) {
  auto& d = world.createObject("PlayerData").addComponent<SavePlayerData>();
  test::WorldRefs refs(world);
  const ClassInfo& info = SavePlayerData::staticClass();
  // Values differ by index, so two swapped keys show up: index 0 gives 1 or 1.5, index 1 gives 2
  // or 2.5. Halves are exact in a float, which lets the Json values be compared for equality.
  auto value = [](std::size_t i, Type t) {
    return t == Type::Int ? Json(int(i) + 1) : Json(i + 1.5);
  };
  const auto& keys = SavePlayerData::keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].type() == Type::Int)
      store.setInt(keys[i].key, value(i, Type::Int).get<int>());
    else
      store.setFloat(keys[i].key, value(i, Type::Float).get<float>());
  }
  d.load();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const FieldInfo* f = info.field(keys[i].field);
    ASSERT_NE(f, nullptr) << keys[i].field;
    EXPECT_EQ(f->kind, keys[i].type() == Type::Int ? "int" : "float") << keys[i].field;
    EXPECT_EQ(f->write(&d, refs), value(i, keys[i].type())) << keys[i].key;
    // Here read puts a Json value into the field, while write above takes it out. The shift by 100
    // turns an int 1 into 101, so a key that no save touched still shows its old value.
    f->read(&d, value(i + 100, keys[i].type()), refs);
  }
  d.save();
  d.SaveCoin();
  d.SaveRank();
  d.SaveSetting();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // None of the four saves writes a FirstRun key, so it must still hold the seeded value.
    const bool written = keys[i].writer != SavePlayerData::Writer::FirstRun;
    const Json want = value(written ? i + 100 : i, keys[i].type());
    if (keys[i].type() == Type::Int)
      EXPECT_EQ(store.getInt(keys[i].key), want.get<int>()) << keys[i].key;
    else
      EXPECT_FLOAT_EQ(store.getFloat(keys[i].key), want.get<float>()) << keys[i].key;
  }
}

}  // namespace
}  // namespace zf
