#pragma once
// Descriptor kinds for fields that hold plain values: integers, floats, booleans,
// bits, flag sets and enumerations over named lists, strings and pairs of numbers.
// Each kind fixes the field's type, its default, its text form (after "Name=" on
// its line), its binary form and which operations go through the change callback
// (the setter, a member function of the owning class called instead of storing).

#include "core/Property.h"
#include "core/RefString.h"

#include <functional>

class CNamedList;

// Converts between a stored value and the value shown to the user.
class CUnitConverter
{
public:
  virtual ~CUnitConverter();
  virtual float ToDisplay(float value) const { return value; }
  virtual float FromDisplay(float value) const { return value; }
};

class CIntUnitConverter
{
public:
  virtual ~CIntUnitConverter();
  virtual int32_t ToDisplay(int32_t value) const { return value; }
  virtual int32_t FromDisplay(int32_t value) const { return value; }
};

// Radians shown as degrees: factor 57.29578.
class CScaleUnitConverter : public CUnitConverter
{
public:
  explicit CScaleUnitConverter(float factor) : m_factor(factor) {}
  float ToDisplay(float value) const override { return value * m_factor; }
  float FromDisplay(float value) const override { return value / m_factor; }

private:
  float m_factor;
};

class CReciprocalUnitConverter : public CUnitConverter
{
public:
  float ToDisplay(float value) const override { return 1.0f / value; }
  float FromDisplay(float value) const override { return 1.0f / value; }
};

// A 0-based index shown 1-based: offset 1.
class COffsetUnitConverter : public CIntUnitConverter
{
public:
  explicit COffsetUnitConverter(int32_t offset) : m_offset(offset) {}
  int32_t ToDisplay(int32_t value) const override { return value + m_offset; }
  int32_t FromDisplay(int32_t value) const override { return value - m_offset; }

private:
  int32_t m_offset;
};

// The shared converters.
const CUnitConverter& IdentityUnitConverter();
const CIntUnitConverter& IdentityIntUnitConverter();
const CScaleUnitConverter& DegreesUnitConverter();
const COffsetUnitConverter& OneBasedUnitConverter();

// Number parsing as the C library's atoi and atof do it, without their undefined
// behaviour on overflow: sign, digits, anything after them ignored, none gives 0.
int32_t ParseIntText(const char* text);
// The same for unsigned values: "%u" texts read back whole, "-1" gives 0xFFFFFFFF.
uint32_t ParseUnsignedText(const char* text);
float ParseFloatText(const char* text);

// Owned heap text, null for none: the field of CCharStringProperty.
class COwnedText
{
public:
  COwnedText() = default;
  ~COwnedText();
  COwnedText(const COwnedText&) = delete;
  COwnedText& operator=(const COwnedText&) = delete;

  const char* Get() const { return m_text; }
  // Replaces the text by a copy (null or "" given as is: null stays null).
  void Set(const char* text);
  // Takes a block allocated with new[] (or null).
  void Adopt(char* text);
  // Points at a text kept elsewhere for as long as the field holds it (a
  // reader's one block of many texts); Set and Adopt replace it as usual.
  void Borrow(const char* text);
  // Gives the block away (a copy of a borrowed text); the field holds null
  // afterwards.
  char* Release();

private:
  void Free();

  const char* m_text = nullptr;
  bool m_borrowed = false;
};

// Common ground of the kinds: the optional setter and element storage.
template <class Arg> using TPropertySetter = std::function<void(CPersistentObject* owner, Arg value)>;

template <class Arg> class TSetterProperty : public CProperty
{
public:
  using SetterArg = Arg;
  using CProperty::CProperty;
  void SetSetter(TPropertySetter<Arg> setter) { m_setter = std::move(setter); }
  bool HasSetter() const { return static_cast<bool>(m_setter); }

  void* AllocArray(uint32_t count) const override { return AllocatePropertyStorage(count, ElemSize()); }
  void FreeArray(void* storage) const override { FreePropertyStorage(storage); }

protected:
  // Calls the setter on the owner; element descriptors have no owner to call.
  bool CallSetter(void* object, Arg value) const
  {
    if (!m_setter || IsElementDescriptor())
      return false;
    m_setter(static_cast<CPersistentObject*>(object), value);
    return true;
  }

  TPropertySetter<Arg> m_setter;
};

class CIntProperty : public TSetterProperty<int32_t>
{
public:
  CIntProperty(const char* name, const char* unitName, const CFieldAccess& access, uint32_t size, uint32_t flags,
               int32_t defaultValue, int32_t minimum, int32_t maximum);
  CProperty* Clone() const override { return new CIntProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  // The number is given in display units.
  void ParseDisplayText(void* object, const char* text);
  void SetConverter(const CIntUnitConverter* converter) { m_converter = converter; }
  int32_t GetDefault() const { return m_default; }
  // The declared range; values are never clamped to it.
  int32_t GetMinimum() const { return m_minimum; }
  int32_t GetMaximum() const { return m_maximum; }

protected:
  void Store(void* object, int32_t value);
  virtual int32_t ParseValue(const char* text) const { return ParseIntText(text); }
  int32_t m_default;
  int32_t m_minimum;
  int32_t m_maximum;
  const CIntUnitConverter* m_converter;
};

class CUnsignedProperty : public CIntProperty
{
public:
  using CIntProperty::CIntProperty;
  CProperty* Clone() const override { return new CUnsignedProperty(*this); }
  void ValueToText(void* object, char* buffer) override;

protected:
  int32_t ParseValue(const char* text) const override { return static_cast<int32_t>(ParseUnsignedText(text)); }
};

class CFloatProperty : public TSetterProperty<float>
{
public:
  CFloatProperty(const char* name, const char* unitName, const CFieldAccess& access, uint32_t size, uint32_t flags,
                 float defaultValue, float minimum, float maximum, float step);
  CProperty* Clone() const override { return new CFloatProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void ParseDisplayText(void* object, const char* text);
  void SetConverter(const CUnitConverter* converter) { m_converter = converter; }
  float GetDefault() const { return m_default; }
  // The declared range and editing step; values are never clamped to them.
  float GetMinimum() const { return m_minimum; }
  float GetMaximum() const { return m_maximum; }
  float GetStep() const { return m_step; }
  // A subclass narrows an inherited descriptor's range for its own editors.
  void SetRange(float minimum, float maximum, float step)
  {
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
  }
  void SetStep(float step) { m_step = step; }

private:
  void Store(void* object, float value);
  float m_default;
  float m_minimum;
  float m_maximum;
  float m_step;
  const CUnitConverter* m_converter;
};

// A double-precision field: text "%g", 8 little-endian bytes in the binary form.
class CDoubleProperty : public TSetterProperty<double>
{
public:
  CDoubleProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags, double defaultValue);
  CProperty* Clone() const override { return new CDoubleProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  double GetDefault() const { return m_default; }

private:
  double m_default;
};

// An 8-bit field holding 0 or 1.
class CByteProperty : public TSetterProperty<uint8_t>
{
public:
  CByteProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags, uint8_t defaultValue);
  CProperty* Clone() const override { return new CByteProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;

private:
  uint8_t m_default;
};

// The bits of a mask inside a 32-bit word, as one boolean. Never an element.
class CBitProperty : public TSetterProperty<int32_t>
{
public:
  CBitProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t mask, uint32_t flags,
               int32_t defaultValue);
  CProperty* Clone() const override { return new CBitProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  uint32_t GetBitMask() const override { return m_mask; }
  void* AllocArray(uint32_t) const override { return nullptr; }

private:
  void Apply(void* object, bool set) const;
  uint32_t m_mask;
  int32_t m_default;
};

// The low 16 bits of a 32-bit word, one bit per entry of a named list, written as
// the set entries' names joined by ",". The upper 16 bits are left alone.
class CFlagsProperty : public TSetterProperty<uint32_t>
{
public:
  CFlagsProperty(const char* name, const CFieldAccess& access, uint32_t size, CNamedList* list, uint32_t flags,
                 const char* defaultText);
  CProperty* Clone() const override { return new CFlagsProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  uint32_t GetBitMask() const override { return 0xFFFF; }
  void AfterLoad(void* object) override;
  void* AllocArray(uint32_t) const override { return nullptr; }

  // The 16 flag bits a text names (fatal for a name the list lacks).
  uint32_t ParseFlags(const char* text) const;
  // The default's names that the list lacks are left out instead of ending
  // the program: for lists that content fills, which a program without that
  // content (a tool, a test) holds only in part.
  void SetDefaultMayBeMissing(bool mayBeMissing) { m_defaultMayBeMissing = mayBeMissing; }

private:
  uint32_t ParseNames(const char* text, bool skipMissing) const;
  void Store(void* object, uint32_t bits);
  CNamedList* m_list;
  const char* m_defaultText;
  bool m_defaultMayBeMissing = false;
};

// A 32-bit index into a named list, written as the entry's name.
class CEnumProperty : public TSetterProperty<int32_t>
{
public:
  using ListGetter = CNamedList* (*)();
  CEnumProperty(const char* name, const CFieldAccess& access, uint32_t size, CNamedList* list, uint32_t flags,
                const char* defaultName);
  // The list is fetched when first needed (lists built after registration).
  CEnumProperty(const char* name, const CFieldAccess& access, uint32_t size, ListGetter listGetter, uint32_t flags,
                const char* defaultName);
  CProperty* Clone() const override { return new CEnumProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void AfterLoad(void* object) override;
  // The list the index refers to; derived kinds may choose it from the object.
  virtual CNamedList* GetNamedList(void* object);
  // Names the list by its title in the named-list registry instead of pointing
  // at it, for a list owned by a subsystem this descriptor's class must not
  // depend on. Looked up at first use.
  void SetListTitle(const char* title) { m_listTitle = title; }
  // A default name that the list lacks gives entry 0 instead of ending the
  // program: for lists that content fills, which a program without that
  // content (a tool, a test) holds only in part.
  void SetDefaultMayBeMissing(bool mayBeMissing) { m_defaultMayBeMissing = mayBeMissing; }

private:
  CNamedList* m_list;
  ListGetter m_listGetter;
  const char* m_listTitle = nullptr;
  const char* m_defaultName;
  int m_defaultHint = -1;
  bool m_defaultMayBeMissing = false;
};

class CStringProperty : public TSetterProperty<const char*>
{
public:
  CStringProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags, const char* defaultText);
  CProperty* Clone() const override { return new CStringProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void ConstructField(void* object) override;
  void DestroyField(void* object) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void MoveElem(void* destination, void* source) const override;

private:
  const char* m_defaultText;
};

class CCharStringProperty : public TSetterProperty<const char*>
{
public:
  CCharStringProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                      const char* defaultText);
  CProperty* Clone() const override { return new CCharStringProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void ConstructField(void* object) override;
  void DestroyField(void* object) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  void MoveElem(void* destination, void* source) const override;
  // Changes the declared default.
  void SetDefaultText(const char* text) { m_defaultText = text; }

private:
  void Assign(void* object, const char* text);
  const char* m_defaultText;
};

// Two numbers of one field of 8 bytes (any trivially copyable pair type).
struct SFloatPair {
  float x, y;
};
struct SIntPair {
  int32_t x, y;
};

class CFloatPointProperty : public TSetterProperty<SFloatPair>
{
public:
  CFloatPointProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                      SFloatPair defaultValue);
  CProperty* Clone() const override { return new CFloatPointProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;

private:
  SFloatPair m_default;
};

class CPointProperty : public TSetterProperty<SIntPair>
{
public:
  CPointProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags, SIntPair defaultValue);
  CProperty* Clone() const override { return new CPointProperty(*this); }
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;

private:
  SIntPair m_default;
};
