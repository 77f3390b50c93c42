#pragma once
// The enumerations of the game's actions: an entry name of a list that may
// still be empty when the action is read (item definitions, models,
// missions, sounds); a name the list lacks reads as entry 0, which the
// actions treat as "none", instead of ending the program.

#include "core/PropertyBuilder.h"
#include "graphics/Model.h"

#include <cstdint>

template <class Owner>
TPropertyRef<Owner, CIndexEnumProperty> GameEnumProperty(CPropertyBuilder<Owner>& builder, const char* name,
                                                         std::int32_t Owner::*member, CEnumProperty::ListGetter list,
                                                         const char* defaultName = nullptr)
{
  return builder.AddDescriptor(new CIndexEnumProperty(name, CFieldAccess::Of(member), 4, list, 1, false, defaultName));
}
