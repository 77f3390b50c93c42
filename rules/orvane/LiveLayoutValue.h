#pragma once
// Live layout values: a property whose change (through its kind's setter: a
// copied point or text, a parsed number or flag) stores the value and then
// has the interface laid out again. Include in a class's .cpp only.

#include "core/PropertyBuilder.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"

#include <cstdint>
#include <cstring>

// The store a live value's setter makes in place of its kind's own.
inline void StoreLiveValue(void* field, SIntPair value)
{
  std::memcpy(field, &value, sizeof value);
}
inline void StoreLiveValue(void* field, std::int32_t value)
{
  std::memcpy(field, &value, sizeof value);
}
inline void StoreLiveValue(void* field, std::uint8_t value)
{
  *static_cast<std::uint8_t*>(field) = value;
}
inline void StoreLiveValue(void* field, const char* value)
{
  *static_cast<CRefString*>(field) = value;
}

// Makes the property live: its setter stores through the property's own
// field, then calls refresh with the owner.
template <class Owner, class Kind, class Refresh>
TPropertyRef<Owner, Kind> MakeLive(TPropertyRef<Owner, Kind> property, Refresh refresh)
{
  Kind* descriptor = &property.Get();
  descriptor->SetSetter([descriptor, refresh](CPersistentObject* owner, typename Kind::SetterArg value) {
    StoreLiveValue(descriptor->Field(PropertyTarget(owner)), value);
    refresh(owner);
  });
  return property;
}
