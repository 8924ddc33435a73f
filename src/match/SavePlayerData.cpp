/*
 * Copies the player's record between its fields and the preference store. load reads the whole
 * record, while the saves are split by group, so storing coins does not also write the outfit or
 * the settings. A save writes whatever the fields hold, so load has to come first if stored values
 * are to survive. On start, a store without the first-run mark receives default settings.
 */
#include "match/SavePlayerData.h"

#include "core/services/PreferenceStore.h"

namespace zf {

// Each key must match the one used by the corresponding save, including the lower-case "hat".
void SavePlayerData::load() {
  PreferenceStore& p = prefs();
  loaded = true;
  head = p.getInt("Head");
  jacket = p.getInt("Jacket");
  shoes = p.getInt("Shoes");
  pant = p.getInt("Pant");
  hat = p.getInt("hat");
  coin = p.getInt("Coin");
  rank = p.getInt("Rank");
  GraphicsQuility = p.getInt("GQ");
  SFX = p.getFloat("SFX");
  MUSIC = p.getFloat("MUSIC");
  CamSX = p.getFloat("CamSX");
  CamSY = p.getFloat("CamSY");
  AimSX = p.getFloat("AimSX");
  AimSY = p.getFloat("AimSY");
  ColorGrading = p.getInt("CG");
  Startup = p.getInt("InitValues");
}

// Writes the five outfit keys; coins, rank and settings have their own saves.
void SavePlayerData::save() {
  PreferenceStore& p = prefs();
  p.setInt("Head", head);
  p.setInt("Jacket", jacket);
  p.setInt("Shoes", shoes);
  p.setInt("Pant", pant);
  p.setInt("hat", hat);
  p.save();
}

void SavePlayerData::SaveCoin() {
  prefs().setInt("Coin", coin);
  prefs().save();
}

void SavePlayerData::SaveRank() {
  prefs().setInt("Rank", rank);
  prefs().save();
}

void SavePlayerData::SaveSetting() {
  PreferenceStore& p = prefs();
  p.setInt("GQ", GraphicsQuility);
  p.setFloat("SFX", SFX);
  p.setFloat("MUSIC", MUSIC);
  p.setFloat("CamSX", CamSX);
  p.setFloat("CamSY", CamSY);
  p.setFloat("AimSX", AimSX);
  p.setFloat("AimSY", AimSY);
  p.setInt("CG", ColorGrading);
  p.save();
}

// Reads the mark itself, so it does not depend on load having run.
void SavePlayerData::onStart() {
  Startup = prefs().getInt("InitValues");
  if (Startup != 0) return;
  // Not saved on its own: SaveSetting below ends by saving the same store. The field `Startup`
  // keeps the 0 it read.
  prefs().setInt("InitValues", 1);
  SFX = 1.0f;
  MUSIC = 1.0f;
  GraphicsQuility = 2;
  ColorGrading = 1;
  // Defaults cover the settings alone; outfit, coins and rank are left as they are.
  CamSX = CamSY = 0.6f;
  AimSX = AimSY = 0.5f;
  SaveSetting();
}

ZF_REGISTER(SavePlayerData) {
  r.field("Startup", &SavePlayerData::Startup)
      .field("head", &SavePlayerData::head)
      .field("shoes", &SavePlayerData::shoes)
      .field("pant", &SavePlayerData::pant)
      .field("jacket", &SavePlayerData::jacket)
      .field("hat", &SavePlayerData::hat)
      .field("coin", &SavePlayerData::coin)
      .field("rank", &SavePlayerData::rank)
      .field("GraphicsQuility", &SavePlayerData::GraphicsQuility)
      .field("ColorGrading", &SavePlayerData::ColorGrading)
      .field("CamSX", &SavePlayerData::CamSX)
      .field("CamSY", &SavePlayerData::CamSY)
      .field("AimSX", &SavePlayerData::AimSX)
      .field("AimSY", &SavePlayerData::AimSY)
      .field("SFX", &SavePlayerData::SFX)
      .field("MUSIC", &SavePlayerData::MUSIC)
      .field("loaded", &SavePlayerData::loaded);
  r.method("load", &SavePlayerData::load)
      .method("save", &SavePlayerData::save)
      .method("SaveCoin", &SavePlayerData::SaveCoin)
      .method("SaveRank", &SavePlayerData::SaveRank)
      .method("SaveSetting", &SavePlayerData::SaveSetting)
      .method("isLoaded", &SavePlayerData::isLoaded);
}

}  // namespace zf
