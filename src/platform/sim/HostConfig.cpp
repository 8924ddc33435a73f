/*
 * Builds a HostConfig from JSON text, starting from the struct's defaults and overwriting what the
 * text gives. load() reads the file into memory and hands it to parse(), which walks the parsed
 * tree through readConfig(); each nested object there gets its own Reader, carrying the dotted
 * path that error messages show. A problem ends the read with an exception, so a caller gets a
 * complete configuration or none.
 */
#include "platform/sim/HostConfig.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>

#include "core/reflect/JsonReader.h"

namespace zf {

namespace {
constexpr std::size_t kMaxFileBytes = 1 << 20;  // a config is a few hundred bytes
// Far above any screen's height in layout units (a phone's is some hundreds).
constexpr double kMaxSafeAreaHeight = 10000;

std::string jsonText(double v) {
  return Json(v).dump();
}

// Reads one object of the file through the strict reader: "ORIGIN: quickGame.banner: KEY: ...".
class Reader {
 public:
  Reader(const std::string& origin, const Json& object, std::string path)
      : m_object(object, origin, std::move(path)) {}

  void only(std::initializer_list<std::string_view> keys) const { m_object.only(keys); }

  // Null when absent or null.
  const Json* find(const char* key) const {
    const Json* j = m_object.find(key);
    return j && !j->is_null() ? j : nullptr;
  }
  // Needed beside find(), which cannot tell a key set to null from one left out; safeAreaHeight
  // treats the two differently.
  bool has(const char* key) const { return m_object.has(key); }

  // Call it for a key that find() has returned, since at() has no fallback for an absent one.
  // Under the path "quickGame", the key "banner" gives a Reader that reports "quickGame.banner".
  Reader child(const char* key) const {
    const std::string& path = m_object.object();
    const Json& j = m_object.json().at(key);
    if (!j.is_object()) m_object.fail(key, "expected an object, got " + jsonTypeName(j));
    return Reader(m_object.file(), j, path.empty() ? key : path + "." + key);
  }
  [[noreturn]] void fail(const char* key, const std::string& what) const {
    m_object.fail(key, what);
  }
  template <class T>
  void read(const char* key, T& out) const {
    if (const Json* j = find(key)) out = m_object.as<T>(*j, key);
  }

 private:
  JsonObject m_object;
};

std::optional<HostFailure> readFailure(const Reader& parent, const char* key) {
  // An empty object passes this test and still counts as a failure, with HostFailure's own default
  // fields.
  if (!parent.find(key)) return std::nullopt;
  const Reader r = parent.child(key);
  r.only({"code", "data"});
  HostFailure failure;
  r.read("code", failure.code);
  r.read("data", failure.data);
  return failure;
}

std::optional<AdError> readAdError(const Reader& parent, const char* key) {
  if (!parent.find(key)) return std::nullopt;
  const Reader r = parent.child(key);
  r.only({"errCode", "errMsg"});
  AdError error;
  r.read("errCode", error.errCode);
  r.read("errMsg", error.errMsg);
  return error;
}

void readAd(const Reader& r, HostAdConfig& out) {
  out.createError = readFailure(r, "createError");
  out.loadError = readAdError(r, "loadError");
}

void readQuickGame(const Reader& r, QuickGameHostConfig& out) {
  // A new key has to be added to this list as well as read below, or files that use it are
  // refused.
  r.only({"rewardedVideo", "interstitial", "banner", "loginError", "safeAreaHeight"});
  if (r.find("rewardedVideo")) {
    const Reader v = r.child("rewardedVideo");
    v.only({"createError", "loadError", "isEnded"});
    readAd(v, out.rewardedVideo);
    v.read("isEnded", out.rewardedVideo.isEnded);
  }
  if (r.find("interstitial")) {
    const Reader v = r.child("interstitial");
    v.only({"createError", "loadError"});
    readAd(v, out.interstitial);
  }
  if (r.find("banner")) {
    const Reader v = r.child("banner");
    v.only({"createError", "loadError", "closesAfterShow"});
    readAd(v, out.banner);
    v.read("closesAfterShow", out.banner.closesAfterShow);
  }
  out.loginError = readFailure(r, "loginError");
  // Three cases: an absent key keeps the default 360, null clears the value, and a number replaces
  // it once its range is checked.
  if (r.has("safeAreaHeight")) {
    if (r.find("safeAreaHeight")) {
      double height = 0;
      r.read("safeAreaHeight", height);
      // The negated form would refuse a NaN too. 0 and 10000 themselves pass; -1 does not.
      if (!(height >= 0 && height <= kMaxSafeAreaHeight))
        r.fail("safeAreaHeight", "a height from 0 to " + std::to_string(int(kMaxSafeAreaHeight)) +
                                     " layout units, not " + jsonText(height));
      out.safeAreaHeight = height;
    } else {
      out.safeAreaHeight.reset();
    }
  }
}

HostConfig readConfig(const Json& root, const std::string& origin) {
  HostConfig config;
  const Reader top(origin, root, "");
  top.only({"modalAds", "android", "quickGame"});
  top.read("modalAds", config.modalAds);
  if (top.find("android")) {
    const Reader a = top.child("android");
    a.only({"rewardEarned", "failMethods"});
    a.read("rewardEarned", config.android.rewardEarned);
    a.read("failMethods", config.android.failMethods);
  }
  if (top.find("quickGame")) readQuickGame(top.child("quickGame"), config.quickGame);
  return config;
}
}  // namespace

HostConfig HostConfig::parse(std::string_view text, const std::string& origin) {
  try {
    return readConfig(parseJson(text, origin), origin);
  } catch (const JsonError& e) {
    throw HostConfigError(e.what());
  }
}

HostConfig HostConfig::load(const std::string& path) {
  const std::string origin = "host config " + path;
  std::error_code ec;
  // On some platforms a folder opens as a stream and fails only when read, so it is told apart
  // first.
  if (std::filesystem::is_directory(path, ec)) throw HostConfigError(origin + ": is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw HostConfigError(origin + ": cannot open the file (" + std::strerror(errno) + ")");
  std::string text;
  char buffer[4096];
  // A short last block makes read() fail, but gcount() still tells what arrived: 5000 bytes come
  // as 4096, then 904, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) throw HostConfigError(origin + ": larger than 1 MiB");
  }
  // Reaching the end sets eofbit and failbit; badbit is what marks a real read error.
  if (in.bad()) throw HostConfigError(origin + ": cannot read the file");
  return parse(text, origin);
}

}  // namespace zf
