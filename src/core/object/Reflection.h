/*
 * Turns member pointers into the type-erased functions a ClassInfo stores: read, write and copy
 * for fields, run for operations. ZF_COMPONENT ties a class to its ClassInfo and works out its
 * frame callback bits at compile time; ZF_REGISTER runs a ComponentRegistrar during static
 * initialisation to append the fields and operations. A call arrives as a Component and a list of
 * Values, each converted to the operation's parameter type, and its result leaves as JSON. Field
 * functions take void pointers, which must have been made from a Component*.
 */
#pragma once
// Declaring component classes to the registry.
//
//   class GameController : public Behaviour {
//     ZF_COMPONENT(GameController, Behaviour)
//    public:
//     int coin = 15;
//     void addCoin(int amount);
//   };
//
//   ZF_REGISTER(GameController) {          // in GameController.cpp
//     r.field("coin", &GameController::coin);
//     r.method("addCoin", &GameController::addCoin);
//   }
//
// Fields take the C++ initialisers as their defaults; operations take up to four arguments
// (int, float, bool, string, enum, SceneObject* or a Vec3 point). A class must be registered
// (ZF_REGISTER, even with an empty body) to be created by name from scene files.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/object/Behaviour.h"
#include "core/object/Component.h"
#include "core/object/Ref.h"
#include "core/object/SceneObject.h"
#include "core/object/World.h"
#include "core/reflect/FieldTraits.h"

namespace zf {

namespace detail {
// Gives null for an abstract class or one without a public default constructor, so such a class
// can still be declared, for instance as a base. The object comes from plain new and belongs to
// the caller.
template <class T>
Component* (*factoryOf())() {
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    return []() -> Component* { return new T(); };
  } else {
    return nullptr;
  }
}

// Whether T or a class between it and Behaviour declares a trigger or collision callback.
template <class T>
constexpr bool overridesContacts() {
  using OnTrigger = void (Behaviour::*)(Collider&);
  using OnCollision = void (Behaviour::*)(const Collision&);
  // The address of a member function has the type of the class that declares it, so an inherited
  // callback still compares equal to Behaviour's. An override must be accessible here and not
  // overloaded, or taking its address does not compile.
  return !std::is_same_v<decltype(&T::onTriggerEnter), OnTrigger> ||
         !std::is_same_v<decltype(&T::onTriggerStay), OnTrigger> ||
         !std::is_same_v<decltype(&T::onTriggerExit), OnTrigger> ||
         !std::is_same_v<decltype(&T::onCollisionEnter), OnCollision> ||
         !std::is_same_v<decltype(&T::onCollisionStay), OnCollision> ||
         !std::is_same_v<decltype(&T::onCollisionExit), OnCollision>;
}

// The frame callbacks T or a class between it and Behaviour declares: &T::onUpdate names
// Behaviour's own function only when none does.
template <class T>
constexpr std::uint8_t frameCallbacksOf() {
  // ZF_COMPONENT also serves classes that derive from Component alone. They have no onUpdate and
  // the like to name, so that branch must be discarded at compile time.
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    using Own = void (Behaviour::*)();
    bool drawingOnly = false;
    // The name is looked up in base classes too: a class derived from a drawing-only one is
    // drawing-only itself unless it declares its own kDrawingOnly as false.
    if constexpr (requires { T::kDrawingOnly; }) drawingOnly = T::kDrawingOnly;
    // A class overriding onUpdate and onTriggerEnter gives 2 | 32 = 34; a drawing-only one with
    // just onLateUpdate gives 16 | 4 = 20. onIK has no bit and is not looked at.
    return static_cast<std::uint8_t>(
        (drawingOnly ? FrameCallbacks::DrawingOnly : 0) |
        (std::is_same_v<decltype(&T::onFixedUpdate), Own> ? 0 : FrameCallbacks::FixedUpdate) |
        (std::is_same_v<decltype(&T::onUpdate), Own> ? 0 : FrameCallbacks::Update) |
        (std::is_same_v<decltype(&T::onLateUpdate), Own> ? 0 : FrameCallbacks::LateUpdate) |
        (std::is_same_v<decltype(&T::onGui), Own> ? 0 : FrameCallbacks::Gui) |
        (overridesContacts<T>() ? FrameCallbacks::Contacts : 0));
  } else {
    return 0;
  }
}

// Strips const and reference, so a `const std::string&` parameter is classified, converted and
// held as a std::string.
template <class A>
using Arg = std::remove_cvref_t<A>;

template <class A>
constexpr ArgKind argKindOf() {
  using T = Arg<A>;
  // bool must be tested before the integers, because std::is_integral_v<bool> is true and it would
  // otherwise be taken for an Int. The same order is kept in convertArg and resultOf.
  if constexpr (std::is_same_v<T, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<T>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<T, std::string>)
    return ArgKind::String;
  else if constexpr (std::is_same_v<T, SceneObject*>)
    return ArgKind::Object;
  else if constexpr (std::is_same_v<T, Vec3>)
    return ArgKind::Point;
  else
    static_assert(sizeof(T) == 0, "operations take int, float, bool, string, SceneObject* or Vec3");
}

// Converts a call's argument to what the operation takes; a missing argument is the type's zero.
template <class A>
Arg<A> convertArg(const Value& v) {
  using T = Arg<A>;
  if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    return false;
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    if (auto* i = std::get_if<int>(&v)) return static_cast<T>(*i);
    // Goes through int because the target may be an enum; the fraction is cut toward zero, so 2.7
    // gives 2 and -2.7 gives -2. Text is not parsed: the string "5" gives 0.
    if (auto* f = std::get_if<float>(&v)) return static_cast<T>(static_cast<int>(*f));
    if (auto* b = std::get_if<bool>(&v)) return static_cast<T>(*b ? 1 : 0);
    return T{};
  } else if constexpr (std::is_floating_point_v<T>) {
    if (auto* f = std::get_if<float>(&v)) return static_cast<T>(*f);
    if (auto* i = std::get_if<int>(&v)) return static_cast<T>(*i);
    return T{};
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
  } else if constexpr (std::is_same_v<T, Vec3>) {
    if (auto* p = std::get_if<Vec3>(&v)) return *p;
    return Vec3{0, 0, 0};
  } else {
    if (auto* o = std::get_if<SceneObject*>(&v)) return *o;
    return nullptr;
  }
}

// Lets a call bring fewer values than the operation has parameters: one value for two parameters
// leaves the second with the empty Value, which convertArg turns into zero. Surplus values are
// never looked at. The static keeps the returned reference valid.
inline const Value& argAt(const std::vector<Value>& args, std::size_t i) {
  static const Value none;
  return i < args.size() ? args[i] : none;
}

template <class R>
void resultOf(R&& r, Json& out) {
  using T = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<T, bool>) {
    jsonio::setBool(out, r);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    jsonio::setInt(out, r);
  } else if constexpr (std::is_integral_v<T>) {
    jsonio::setUnsigned(out, r);
  } else if constexpr (std::is_floating_point_v<T>) {
    jsonio::setNumber(out, r);
  } else if constexpr (std::is_same_v<T, std::string>) {
    jsonio::setString(out, r);
  } else if constexpr (std::is_enum_v<T>) {
    jsonio::setInt(out, static_cast<int>(r));
  } else if constexpr (std::is_same_v<T, Vec3>) {
    jsonio::setPoint(out, r.x, r.y, r.z);
  } else {
    // Types without a JSON form here, such as pointers, only report that the operation ran.
    jsonio::setString(out, "ok");
  }
}

// R and A are named by the caller, the rest is deduced; Self becomes T or const T, so one body
// serves both kinds of member function.
template <class R, class... A, class Self, class Op, std::size_t... I>
void call(Self& self, Op op, const std::vector<Value>& args, Json& out, std::index_sequence<I...>) {
  static_assert(sizeof...(A) <= 4, "operations take up to four arguments");
  auto run = [&]() -> decltype(auto) { return (self.*op)(convertArg<A>(argAt(args, I))...); };
  if constexpr (std::is_same_v<R, void>) {
    run();
    jsonio::setNull(out);
  } else if constexpr (std::is_same_v<R, Routine>) {
    // An operation returning a Routine is started on the component itself, so its class must
    // derive from Behaviour or this does not compile. The const_cast is for const operations,
    // whose self is const. The caller gets null, not the routine's id.
    const_cast<Behaviour&>(static_cast<const Behaviour&>(self)).startRoutine(run());
    jsonio::setNull(out);
  } else {
    resultOf(run(), out);
  }
}

template <class... A>
MethodInfo methodInfo(const char* name) {
  MethodInfo m;
  m.name = name;
  // Kinds stand in declaration order: an operation taking (int, const std::string&) gives {Int,
  // String}, and `arg` repeats the Int. EventBinding::read checks a binding's fixed argument
  // against `arg`, so against the first parameter only.
  m.args = {argKindOf<A>()...};
  if (!m.args.empty()) m.arg = m.args.front();
  return m;
}
}  // namespace detail

// Appends to the ClassInfo in the order of the calls, and each call returns the registrar so they
// can be chained. The stored functions capture member pointers, not an object, so one entry serves
// every instance of T.
template <class T>
class ComponentRegistrar {
 public:
  explicit ComponentRegistrar(ClassInfo& info) : m_info(info) {}

  template <class F>
  ComponentRegistrar& field(const char* name, F T::*member) {
    return fieldAs<FieldTraits<F>>(name, member);
  }

  // A field read and written by other traits than its type's (AssetName: text checked on read).
  template <class Traits, class F>
  ComponentRegistrar& fieldAs(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.kind = Traits::kind();
    f.read = [member](void* self, const Json& j, RefResolver& refs) {
      Traits::read(j, cast(self)->*member, refs);
    };
    f.writeTo = [member](const void* self, RefResolver& refs, Json& out) {
      Traits::write(cast(self)->*member, refs, out);
    };
    f.copy = [member](void* dst, const void* src, const CloneMap& map) {
      Traits::copy(cast(dst)->*member, cast(src)->*member, map);
    };
    m_info.fields.push_back(std::move(f));
    return *this;
  }

  // A value reached through a getter and a setter (the setter may have effects).
  template <class G, class S>
  ComponentRegistrar& property(const char* name, G (T::*get)() const, void (T::*set)(S)) {
    using F = std::remove_cvref_t<G>;
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<F>::kind();
    f.read = [set](void* self, const Json& j, RefResolver& refs) {
      // Parsed into a local first, so the setter does not run when the text is refused.
      F v{};
      FieldTraits<F>::read(j, v, refs);
      (cast(self)->*set)(v);
    };
    f.writeTo = [get](const void* self, RefResolver& refs, Json& out) {
      FieldTraits<F>::write((cast(self)->*get)(), refs, out);
    };
    // Cloning goes through the setter as well, so its effects also happen on the copy.
    f.copy = [get, set](void* dst, const void* src, const CloneMap&) {
      (cast(dst)->*set)((cast(src)->*get)());
    };
    m_info.fields.push_back(std::move(f));
    return *this;
  }

  // A read-only value computed by `get` (a const member function or a callable taking const T&):
  // the console can get it; scene files and set refuse it.
  template <class G>
  ComponentRegistrar& property(const char* name, G get) {
    using F = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<F>::kind();
    f.readOnly = true;
    // Holds its own copy of the name, so the message does not depend on the caller's pointer.
    // `copy` is not set for such a field, since a clone computes the value for itself.
    f.read = [n = std::string(name)](void*, const Json&, RefResolver&) {
      throw FieldError(n + " is read-only");
    };
    f.writeTo = [get](const void* self, RefResolver& refs, Json& out) {
      FieldTraits<F>::write(std::invoke(get, *cast(self)), refs, out);
    };
    m_info.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  ComponentRegistrar& method(const char* name, R (T::*op)(A...)) {
    MethodInfo m = detail::methodInfo<A...>(name);
    // The cast to T is unchecked: `self` must be a T or derive from it, which holds when the
    // MethodInfo was looked up through the component's own classInfo().
    m.run = [op](Component& self, const std::vector<Value>& args, Json& out) {
      detail::call<R, A...>(static_cast<T&>(self), op, args, out, std::index_sequence_for<A...>{});
    };
    m_info.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class... A>
  ComponentRegistrar& method(const char* name, R (T::*op)(A...) const) {
    MethodInfo m = detail::methodInfo<A...>(name);
    m.run = [op](Component& self, const std::vector<Value>& args, Json& out) {
      detail::call<R, A...>(static_cast<const T&>(self), op, args, out,
                            std::index_sequence_for<A...>{});
    };
    m_info.methods.push_back(std::move(m));
    return *this;
  }

  static bool run(void (*reflect)(ComponentRegistrar&)) {
    // staticClass() declares the class on first use, so it does not matter which .cpp file's
    // statics are initialised first. The returned true exists only to initialise the flag in
    // ZF_REGISTER_AT.
    ClassInfo& info = T::staticClass();
    ComponentRegistrar r(info);
    reflect(r);
    return true;
  }

 private:
  // Goes back through Component* because that is what the void pointer was made from. If T has
  // another base laid out first, its Component part starts at a different address than T, and a
  // direct cast to T* would be off by that much.
  static T* cast(void* p) { return static_cast<T*>(static_cast<Component*>(p)); }
  static const T* cast(const void* p) {
    return static_cast<const T*>(static_cast<const Component*>(p));
  }
  ClassInfo& m_info;
};

// References by path: "/A/B" from the scene roots, "./Child" from the object being loaded,
// "/A/B#Type" for a component. null for none.
template <class T>
struct FieldTraits<Ref<T>> {
  static std::string kind() {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return "ref<SceneObject>";
    } else {
      return "ref<" + T::staticClass().name + ">";
    }
  }
  static void read(const Json& j, Ref<T>& out, RefResolver& refs) {
    if (jsonio::isNull(j)) {
      out = nullptr;
      return;
    }
    const auto path = jsonio::stringOf(j, "a path or null");
    // "PATH#Type": a class that exists, is a T, and (for an object) is on the object.
    const ClassInfo* named = nullptr;
    // Checked before resolving, so a misspelt class is reported as such and not as a path that
    // names nothing.
    if (const auto hash = path.find('#'); hash != std::string::npos) {
      const std::string type = path.substr(hash + 1);
      named = Registry::find(type);
      if (!named)
        throw FieldError("reference \"" + path + "\": there is no class \"" + type + "\"");
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
      SceneObject* o = refs.resolveObject(path);
      if (!o) throw FieldError("reference \"" + path + "\" names no object");
      // For an object reference the class is only a condition: "/Player#Health" still yields the
      // object, provided it has that component.
      if (named && !o->getComponent(*named))
        throw FieldError("reference \"" + path + "\": the object has no " + named->name);
      out = o;
    } else {
      // A derived class is accepted: a Ref<Behaviour> may name "#OffMeshLink".
      if (named && !named->isA(T::staticClass()))
        throw FieldError("reference \"" + path + "\": a " + named->name + " is not a " +
                         T::staticClass().name);
      Component* c = refs.resolveComponent(path, T::staticClass());
      if (!c)
        throw FieldError("reference \"" + path + "\" names no " +
                         (named ? named->name : T::staticClass().name));
      // Unchecked cast; it relies on the resolver returning only a component of the class it was
      // given.
      out = static_cast<T*>(c);
    }
  }
  static void write(const Ref<T>& v, RefResolver& refs, Json& out) {
    // A reference whose target has been freed tests false, so it is written as null, which read()
    // accepts.
    if (!v)
      jsonio::setNull(out);
    else
      jsonio::setString(out, refs.pathOf(v.get()));
  }
  static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) {
    if (!s) {
      d = nullptr;
    } else if constexpr (std::is_same_v<T, SceneObject>) {
      d = map.map(s.get());
    } else {
      // Looked up as a Component* and cast back, which is valid only while the map answers with a
      // component that is also a T.
      d = static_cast<T*>(map.map(static_cast<Component*>(s.get())));
    }
  }
};

}  // namespace zf

// Base must be the class's real base: its staticClass() runs first, so bases are declared before
// derived classes, and it is the parent on record. #Type is the name scene files use. The macro
// ends in `private:`, so members after it need their own access label. A subclass without the
// macro reports its parent's ClassInfo.
#define ZF_COMPONENT(Type, Base)                                                               \
 public:                                                                                       \
  static ::zf::ClassInfo& staticClass() {                                                      \
    static ::zf::ClassInfo& info =                                                             \
        ::zf::Registry::declare(#Type, &Base::staticClass(), ::zf::detail::factoryOf<Type>()); \
    return info;                                                                               \
  }                                                                                            \
  const ::zf::ClassInfo& classInfo() const override {                                          \
    return staticClass();                                                                      \
  }                                                                                            \
  std::uint8_t frameCallbacks() const override {                                               \
    return ::zf::detail::frameCallbacksOf<Type>();                                             \
  }                                                                                            \
                                                                                               \
 private:

#define ZF_REFLECT_CAT2(a, b) a##b
#define ZF_REFLECT_CAT(a, b) ZF_REFLECT_CAT2(a, b)
// Declares fn so that the flag's initialiser can take its address, then ends on the definition's
// header, so the braces after ZF_REGISTER(Type) become its body and `r` is in scope there.
#define ZF_REGISTER_AT(Type, fn, flag)                                                \
  static void fn(::zf::ComponentRegistrar<Type>& r);                                  \
  [[maybe_unused]] static const bool flag = ::zf::ComponentRegistrar<Type>::run(&fn); \
  static void fn([[maybe_unused]] ::zf::ComponentRegistrar<Type>& r)
// Names built from the line number let one .cpp register several classes, each on a line of its
// own.
#define ZF_REGISTER(Type) \
  ZF_REGISTER_AT(Type, ZF_REFLECT_CAT(zfReflect_, __LINE__), ZF_REFLECT_CAT(zfReflected_, __LINE__))
