#pragma once
// CColorProperty: the descriptor kind of a CColor field. Text "%d,%d,%d" (red,
// green, blue of the colour's stored copy), binary three bytes blue, green, red;
// a colour read is set opaque (alpha 255).

#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"
#include "graphics/Color.h"

class CColorProperty : public TSetterProperty<CColor>
{
public:
  // Without a default colour the default is opaque black.
  CColorProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                 const CColor* defaultColor);
  CProperty* Clone() const override { return new CColorProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void ConstructField(void* object) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;

private:
  CColor m_default;
};

// Declares a colour property in a class's DeclareProperties:
//   AddColorProperty(p, "Tint", &CLight::m_tint, &white);
template <class Owner, class M>
TPropertyRef<Owner, CColorProperty> AddColorProperty(CPropertyBuilder<Owner>& builder, const char* name, M member,
                                                     const CColor* defaultColor = nullptr, uint32_t flags = 1)
{
  static_assert(std::is_same_v<typename TMemberTraits<M>::FieldType, CColor>, "a CColor field");
  return builder.AddDescriptor(new CColorProperty(name, CFieldAccess::Of(member), sizeof(CColor), flags, defaultColor));
}

inline CProperty* ColorElement(const char* name, const CColor* defaultColor = nullptr)
{
  return new CColorProperty(name, CFieldAccess(), sizeof(CColor), 1, defaultColor);
}
