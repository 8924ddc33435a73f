#include "platform/sim/HostConfig.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

namespace zf {

namespace {
using Json = nlohmann::json;

constexpr std::size_t kMaxFileBytes = 1 << 20;  // a config is a few hundred bytes
constexpr auto kIntMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());

// Reads one object of the file, naming the key path in every error.
class Reader {
 public:
  Reader(const std::string& origin, const Json& object, std::string path)
      : m_origin(origin), m_object(object), m_path(std::move(path)) {
    if (!m_object.is_object()) fail(where() + " must be an object");
  }

  void only(std::initializer_list<const char*> keys) const {
    for (const auto& [key, value] : m_object.items()) {
      bool known = false;
      for (const char* k : keys)
        known = known || key == k;
      if (!known) fail("unknown key \"" + pathOf(key) + "\"");
    }
  }

  // Null when absent or null.
  const Json* find(const char* key) const {
    auto it = m_object.find(key);
    return (it == m_object.end() || it->is_null()) ? nullptr : &*it;
  }
  bool has(const char* key) const { return m_object.contains(key); }

  Reader child(const char* key) const { return Reader(m_origin, m_object.at(key), pathOf(key)); }

  void read(const char* key, bool& out) const {
    if (const Json* j = find(key)) {
      if (!j->is_boolean()) fail(pathOf(key) + " must be true or false");
      out = j->get<bool>();
    }
  }
  void read(const char* key, int& out) const {
    if (const Json* j = find(key)) {
      const bool fits =
          j->is_number_integer() &&
          (j->is_number_unsigned() ? j->get<std::uint64_t>() <= kIntMax
                                   : j->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                         j->get<std::int64_t>() <= std::numeric_limits<int>::max());
      if (!fits) fail(pathOf(key) + " must be a whole number that fits 32 bits");
      out = j->get<int>();
    }
  }
  void read(const char* key, double& out) const {
    if (const Json* j = find(key)) {
      if (!j->is_number()) fail(pathOf(key) + " must be a number");
      out = j->get<double>();
    }
  }
  void read(const char* key, std::string& out) const {
    if (const Json* j = find(key)) {
      if (!j->is_string()) fail(pathOf(key) + " must be a string");
      out = j->get<std::string>();
    }
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw HostConfigError(m_origin + ": " + what);
  }

 private:
  std::string where() const { return m_path.empty() ? "the top level" : m_path; }
  std::string pathOf(const std::string& key) const {
    return m_path.empty() ? key : m_path + "." + key;
  }

  const std::string& m_origin;
  const Json& m_object;
  std::string m_path;
};

std::optional<HostFailure> readFailure(const Reader& parent, const char* key) {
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
  if (r.has("safeAreaHeight")) {
    if (r.find("safeAreaHeight")) {
      double height = 0;
      r.read("safeAreaHeight", height);
      out.safeAreaHeight = height;
    } else {
      out.safeAreaHeight.reset();
    }
  }
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what matters.
std::string parseMessage(const std::exception& e) {
  std::string what = e.what();
  if (auto pos = what.find("] "); what.starts_with("[json.exception") && pos != std::string::npos)
    what.erase(0, pos + 2);
  return what;
}
}  // namespace

HostConfig HostConfig::parse(std::string_view text, const std::string& origin) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    throw HostConfigError(origin + ": not valid JSON: " + parseMessage(e));
  }
  HostConfig config;
  const Reader top(origin, root, "");
  top.only({"android", "quickGame"});
  if (top.find("android")) {
    const Reader a = top.child("android");
    a.only({"rewardEarned"});
    a.read("rewardEarned", config.android.rewardEarned);
  }
  if (top.find("quickGame")) readQuickGame(top.child("quickGame"), config.quickGame);
  return config;
}

HostConfig HostConfig::load(const std::string& path) {
  const std::string origin = "host config " + path;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw HostConfigError(origin + ": is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw HostConfigError(origin + ": cannot open the file (" + std::strerror(errno) + ")");
  std::string text;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) throw HostConfigError(origin + ": larger than 1 MiB");
  }
  if (in.bad()) throw HostConfigError(origin + ": cannot read the file");
  return parse(text, origin);
}

}  // namespace zf
