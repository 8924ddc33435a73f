#include "core/object/Object.h"

namespace zf {

namespace handles {
// Process-wide: a Ref may outlive its target's world (a fixture's, a clone held elsewhere) and
// must still read as null then, so the table outlives every world.
std::vector<std::uint32_t> gGenerations;
namespace {
std::vector<std::uint32_t>& freeSlots() {
  static std::vector<std::uint32_t> f;
  return f;
}
}  // namespace
}  // namespace handles

Object::Object() {
  auto& free = handles::freeSlots();
  if (!free.empty()) {
    m_index = free.back();
    free.pop_back();
  } else {
    m_index = static_cast<std::uint32_t>(handles::gGenerations.size());
    handles::gGenerations.push_back(1);
  }
  m_generation = handles::gGenerations[m_index];
}

Object::~Object() {
  auto& g = handles::gGenerations[m_index];
  // Zero means no handle in alive(), so 4294967295 wraps to 1.
  if (++g == 0) g = 1;
  handles::freeSlots().push_back(m_index);
}

}  // namespace zf
