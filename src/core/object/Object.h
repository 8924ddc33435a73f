#pragma once
// The base of everything a Ref can point at (scene objects and components). Each object owns a
// slot in a process-wide handle table; the slot's generation changes when the object is freed,
// which is how a Ref knows its target no longer exists.
#include <cstdint>
#include <vector>

namespace zf {

namespace handles {
// Generations by slot; slots are never returned to the system, so an index stays valid.
extern std::vector<std::uint32_t> gGenerations;
inline bool alive(std::uint32_t index, std::uint32_t generation) {
  return generation != 0 && gGenerations[index] == generation;
}
}  // namespace handles

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t handleIndex() const { return m_index; }
  std::uint32_t handleGeneration() const { return m_generation; }
  // Marked by destroy(); still present (and found by searches) until the end of the frame.
  bool destroyed() const { return m_destroyed; }

 protected:
  bool m_destroyed = false;

 private:
  std::uint32_t m_index = 0, m_generation = 0;
};

}  // namespace zf
