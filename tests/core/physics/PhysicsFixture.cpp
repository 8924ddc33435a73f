/*
 * Each contact callback becomes one entry stamped with the current step, so a test can later count
 * a kind by its exact text or compare the order in which kinds arrived.
 */
#include "PhysicsFixture.h"

#include "core/object/Reflection.h"

namespace zf::test {

ZF_REGISTER(ContactLog) {}

void ContactLog::add(const std::string& what, Collider& other) {
  entries.push_back({what, other.object().name, stepNo, 0, Vec3(0), Vec3(0)});
}

void ContactLog::add(const std::string& what, const Collision& c) {
  entries.push_back({what, c.object().name, stepNo, static_cast<int>(c.contacts.size()),
                     c.contacts.empty() ? Vec3(0) : c.contacts[0].normal, c.relativeVelocity});
}

int ContactLog::count(const std::string& what) const {
  int n = 0;
  for (const auto& e : entries)
    n += e.what == what;
  return n;
}

std::string ContactLog::sequence() const {
  std::string out;
  std::string last;
  for (const auto& e : entries) {
    // Only neighbours fold, so enter, stay, stay, exit, enter gives "enter, stay, exit, enter".
    if (e.what == last) continue;
    last = e.what;
    if (!out.empty()) out += ", ";
    out += e.what;
  }
  return out;
}

}  // namespace zf::test
