#pragma once
// CTargetNameProperty: a text that names layer parts by the target-name rules
// (part names, "$trigger", "$instigator", "$touching", numbered ranges, lists).
// It is read, written and copied exactly as an owned text; only its kind
// differs, so editors and checks can tell target names from other texts.

#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"

class CTargetNameProperty : public CCharStringProperty
{
public:
  using CCharStringProperty::CCharStringProperty;
  CProperty* Clone() const override { return new CTargetNameProperty(*this); }
};

// Declares a target-name property of a COwnedText field.
template <class Owner, class Member>
TPropertyRef<Owner, CTargetNameProperty> TargetNameProperty(CPropertyBuilder<Owner>& builder, const char* name,
                                                            Member member, const char* defaultText,
                                                            std::uint32_t flags = 1)
{
  static_assert(std::is_same_v<typename TMemberTraits<Member>::FieldType, COwnedText>, "a COwnedText field");
  return builder.AddDescriptor(
      new CTargetNameProperty(name, CFieldAccess::Of(member), sizeof(COwnedText), flags, defaultText));
}
