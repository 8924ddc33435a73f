#pragma once
// Ref<T>: the only way to hold another object or component across frames. It becomes empty
// (false) once its target has been freed at the end of the frame in which it was destroyed.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/object/Object.h"

namespace zf {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { assign(p); }
  Ref(T& r) { assign(&r); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    assign(o.get());
  }

  T* get() const { return handles::alive(m_index, m_generation) ? m_ptr : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  void assign(T* p) {
    m_ptr = p;
    if (p) {
      m_index = p->handleIndex();
      m_generation = p->handleGeneration();
    } else {
      m_index = m_generation = 0;
    }
  }
  T* m_ptr = nullptr;
  std::uint32_t m_index = 0, m_generation = 0;
};

}  // namespace zf
