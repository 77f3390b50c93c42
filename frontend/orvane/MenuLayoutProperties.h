#pragma once
// The vocabulary the screen definitions share: the six properties of a
// data-laid-out button, and the live layout values whose change lays the
// newest interface window out again. Include in a definition's .cpp only.

#include "core/PropertyBuilder.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "frontend/orvane/MenuButton.h"
#include "graphics/Font.h"
#include "rules/orvane/LiveLayoutValue.h"
#include "sound/SoundBank.h"

#include <cstdint>
#include <cstring>

// Asks the newest interface window of the game's custom rules to lay itself
// out again; nothing without rules, custom rules of the game's class or an
// open window.
void RefreshMenuLayout();

inline CNamedList* MenuLayoutFonts()
{
  return &GetFontTable();
}

// Makes the property live: a change through its kind's setter (a copied
// point or text, a parsed number or flag) refreshes the layout.
template <class Owner, class Kind> TPropertyRef<Owner, Kind> Live(TPropertyRef<Owner, Kind> property)
{
  return MakeLive(property, [](CPersistentObject*) { RefreshMenuLayout(); });
}

// Reaches a field of a button record held by the owner.
template <class Owner, class Field>
CFieldAccess MenuButtonFieldAccess(SMenuButton Owner::*button, Field SMenuButton::*field)
{
  CFieldAccess access;
  static_assert(sizeof(button) + sizeof(field) <= sizeof(access.member), "two member pointers fit");
  std::memcpy(access.member, &button, sizeof(button));
  std::memcpy(access.member + sizeof(button), &field, sizeof(field));
  access.reach = [](void* object, const CFieldAccess& self) -> void* {
    SMenuButton Owner::*record;
    Field SMenuButton::*member;
    std::memcpy(&record, self.member, sizeof(record));
    std::memcpy(&member, self.member + sizeof(record), sizeof(member));
    return &((static_cast<Owner*>(static_cast<CPersistentObject*>(object))->*record).*member);
  };
  return access;
}

// The property names of one button family, kept for the program's life
// (descriptors hold their names by pointer).
const char* const* MenuButtonPropertyNames(const char* button);

// Declares the six properties of the button called `button`, its position
// and caption live, its caption defaulting to `caption` and its font to
// "Small Blue".
template <class Owner>
void DeclareMenuButton(CPropertyBuilder<Owner>& p, const char* button, SMenuButton Owner::*record, const char* caption)
{
  const char* const* names = MenuButtonPropertyNames(button);
  Live(p.AddDescriptor(
      new CPointProperty(names[0], MenuButtonFieldAccess(record, &SMenuButton::pos), sizeof(SIntPair), 1, {0, 0})));
  p.AddDescriptor(
      new CPointProperty(names[1], MenuButtonFieldAccess(record, &SMenuButton::textPos), sizeof(SIntPair), 1, {0, 0}));
  Live(p.AddDescriptor(new CStringProperty(names[2], MenuButtonFieldAccess(record, &SMenuButton::text),
                                           sizeof(CRefString), 1, caption)));
  p.AddDescriptor(new CEnumProperty(names[3], MenuButtonFieldAccess(record, &SMenuButton::font), 4, &MenuLayoutFonts, 1,
                                    "Small Blue"));
  p.AddDescriptor(new CEnumProperty(names[4], MenuButtonFieldAccess(record, &SMenuButton::pressSound), 4, &GetSoundList,
                                    1, nullptr));
  p.AddDescriptor(new CEnumProperty(names[5], MenuButtonFieldAccess(record, &SMenuButton::hoverSound), 4, &GetSoundList,
                                    1, nullptr));
}
