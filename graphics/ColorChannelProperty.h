#pragma once
// CColorChannelProperty: an unsigned 32-bit field that holds one colour
// channel, declared with the range 0..255. Like every unsigned property: text
// "%u", binary 4 bytes little-endian, the range never clamps a value read.

#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"

class CColorChannelProperty : public CUnsignedProperty
{
public:
  static constexpr std::int32_t kChannelMaximum = 255;

  CColorChannelProperty(const char* name, const CFieldAccess& access, std::uint32_t size, std::uint32_t flags,
                        std::uint32_t defaultValue);
  CProperty* Clone() const override { return new CColorChannelProperty(*this); }
};

// Declares a colour channel property in a class's DeclareProperties:
//   AddColorChannelProperty(p, "Glow/Red", &CLamp::m_red, 255);
template <class Owner, class M>
TPropertyRef<Owner, CColorChannelProperty> AddColorChannelProperty(CPropertyBuilder<Owner>& builder, const char* name,
                                                                   M member, std::uint32_t defaultValue = 0,
                                                                   std::uint32_t flags = 1)
{
  static_assert(std::is_same_v<typename TMemberTraits<M>::FieldType, std::uint32_t>, "a 32-bit unsigned field");
  return builder.AddDescriptor(
      new CColorChannelProperty(name, CFieldAccess::Of(member), sizeof(std::uint32_t), flags, defaultValue));
}

inline CProperty* ColorChannelElement(const char* name, std::uint32_t defaultValue = 0)
{
  return new CColorChannelProperty(name, CFieldAccess(), sizeof(std::uint32_t), 1, defaultValue);
}
