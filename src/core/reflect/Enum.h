#pragma once
// Names of an enum's values, so scene files can write "Ammo_45" instead of 1.
//   ZF_ENUM(BulletType, {{"Ammo_9", Ammo_9}, {"Ammo_45", Ammo_45}})   // in one .cpp
#include <string>
#include <utility>
#include <vector>

namespace zf {

template <class E>
struct EnumNames {
  // Process-wide like the class registry: filled once, at start, by the enum's registration.
  static std::vector<std::pair<std::string, int>>& table() {
    static std::vector<std::pair<std::string, int>> t;
    return t;
  }
  static const std::string* name(int v) {
    for (auto& [n, x] : table())
      if (x == v) return &n;
    return nullptr;
  }
  static bool value(const std::string& n, int& out) {
    for (auto& [name, x] : table())
      if (name == n) {
        out = x;
        return true;
      }
    return false;
  }
};

template <class E>
struct EnumRegistrar {
  EnumRegistrar(std::vector<std::pair<std::string, int>> names) {
    EnumNames<E>::table() = std::move(names);
  }
};

}  // namespace zf

#define ZF_ENUM_CAT2(a, b) a##b
#define ZF_ENUM_CAT(a, b) ZF_ENUM_CAT2(a, b)
#define ZF_ENUM(Type, ...) \
  static const ::zf::EnumRegistrar<Type> ZF_ENUM_CAT(zfEnum_, __LINE__)(__VA_ARGS__)
