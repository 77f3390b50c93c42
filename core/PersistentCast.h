#pragma once
// PersistentCast: a type test through the object model's class information
// instead of RTTI. A test on a per-part, per-step path (an AI of a part, the
// part behind a listener's notification) must stay cheap: this one walks the
// few class records between the object's class and the root, where a
// dynamic_cast searches the type's whole inheritance graph.
//
// It holds because a registered class derives, in C++, from the base it is
// registered with (directly or not), so a class found in the object's chain
// of class records is one of its C++ bases. A class that does not declare
// itself persistent reports its base's class information, so for it (and
// for interfaces outside the object model) the test falls back to
// dynamic_cast.

#include "core/PersistentObject.h"

#include <type_traits>

class CClassInfo;

// Whether T declared itself persistent: its GetClassInfo is its own, not one
// inherited from a base.
template <class T>
concept DeclaresOwnClassInfo =
    std::is_base_of_v<CPersistentObject, T> && std::is_same_v<decltype(&T::GetClassInfo), CClassInfo* (T::*)() const>;

// The object as a T, or null when it is none.
template <class T> T* PersistentCast(CPersistentObject* object)
{
  if constexpr (DeclaresOwnClassInfo<T>) {
    return object != nullptr && object->IsKindOf(T::GetStaticClassInfo()) ? static_cast<T*>(object) : nullptr;
  } else {
    return dynamic_cast<T*>(object);
  }
}

template <class T> const T* PersistentCast(const CPersistentObject* object)
{
  return PersistentCast<T>(const_cast<CPersistentObject*>(object));
}
