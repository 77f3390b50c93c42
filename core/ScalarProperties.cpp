/*
 * Implements the property descriptors of plain values: numbers, bits, names from a list, texts and
 * number pairs. A descriptor holds the default, while the value lives in the object passed in and
 * is reached through Field or FieldAs. ValueToText and ParseText are the text form, WriteBinary
 * and ReadBinary the stored form, and the two sides of each pair must agree. Parsed text is
 * offered to the setter first, except for the number pairs; binary reads write the field directly,
 * except for flags. After loading, flags and enums have the list items they name prepared by
 * AfterLoad.
 */
#include "core/ScalarProperties.h"

#include "core/FileList.h"
#include "core/LittleEndian.h"

#include "core/NamedList.h"
#include "core/NumberText.h"
#include "core/ObjectBinary.h"
#include "core/PersistentObject.h"
#include "core/RebuildableCacheScope.h"
#include "core/StringUtil.h"
#include "core/TextObjectFile.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

CUnitConverter::~CUnitConverter() = default;
CIntUnitConverter::~CIntUnitConverter() = default;

const CUnitConverter& IdentityUnitConverter()
{
  // A local static is built at the first call, so a descriptor can take its address even while
  // other globals are still being constructed.
  static const CUnitConverter converter;
  return converter;
}

const CIntUnitConverter& IdentityIntUnitConverter()
{
  static const CIntUnitConverter converter;
  return converter;
}

const CScaleUnitConverter& DegreesUnitConverter()
{
  // The factor is 180 / pi as a float, the degrees in one radian.
  static const CScaleUnitConverter converter(57.2957763671875f);
  return converter;
}

const COffsetUnitConverter& OneBasedUnitConverter()
{
  static const COffsetUnitConverter converter(1);
  return converter;
}

int32_t ParseIntText(const char* text)
{
  if (!text)
    return 0;
  // Out-of-range numbers saturate (atoi's overflow is undefined).
  const long long value = ReadLongLongText(text, nullptr);
  // "3000000000" gives 2147483647.
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

uint32_t ParseUnsignedText(const char* text)
{
  if (!text)
    return 0;
  const long long value = ReadLongLongText(text, nullptr);
  if (value > static_cast<long long>(UINT32_MAX))
    return UINT32_MAX;
  // Negative numbers wrap into the upper half after being held at INT32_MIN: "-1" gives
  // 4294967295, and "-5000000000" gives 2147483648.
  return static_cast<uint32_t>(static_cast<unsigned long long>(std::max<long long>(value, INT32_MIN)));
}

float ParseFloatText(const char* text)
{
  if (!text)
    return 0.0f;
  const double value = ReadDoubleText(text, nullptr);
  // Casting a double beyond the range of float is undefined, so such a number becomes an infinity
  // by hand: "1e39" gives plus infinity.
  if (value > FLT_MAX)
    return HUGE_VALF;
  if (value < -FLT_MAX)
    return -HUGE_VALF;
  return static_cast<float>(value);
}

namespace
{
// The fixed source name while a declared default is parsed, so that a default
// naming a missing entry blames the declaration, not a data file.
class CDeclaredDefaultScope
{
public:
  explicit CDeclaredDefaultScope(const char* propertyName) : m_saved(CurrentSourceName)
  {
    // The old name was saved by the initializer, before this overwrites it. The destructor puts it
    // back, so nested scopes unwind in the right order.
    CurrentSourceName.Format("the built-in default of the property \"%s\" in its class declaration",
                             propertyName ? propertyName : "");
  }
  ~CDeclaredDefaultScope() { CurrentSourceName = m_saved; }

private:
  CRefString m_saved;
};

// The buffer must hold kValueTextSize characters; a longer text is cut and still ends in a NUL,
// and a null text is written as empty.
void CopyText(char* buffer, const char* text)
{
  std::snprintf(buffer, kValueTextSize, "%s", text ? text : "");
}

// Parses "a,b" as two numbers; a missing one leaves its value as it was.
template <class T, class Parse> void ParsePair(const char* text, T& x, T& y, Parse parse)
{
  // The second number is tried only when a comma follows the first directly: "3,4" sets both, "3"
  // only x, and ",4" neither. x is stored before y is tried, so a bad second number does not undo
  // the first.
  char* end = nullptr;
  const char* p = text;
  T value{};
  if (parse(p, &end, value)) {
    x = value;
    p = end;
    if (*p == ',' && parse(p + 1, &end, value))
      y = value;
  }
}

bool ParseFloatNumber(const char* p, char** end, float& value)
{
  const double d = ReadDoubleText(p, end);
  // An end that did not move means that no number stood here; value is left alone, which is what
  // lets ParsePair keep the old one.
  if (*end == p)
    return false;
  value = d > FLT_MAX ? HUGE_VALF : (d < -FLT_MAX ? -HUGE_VALF : static_cast<float>(d));
  return true;
}

bool ParseIntNumber(const char* p, char** end, int32_t& value)
{
  const long long v = ReadLongLongText(p, end);
  if (*end == p)
    return false;
  value = static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
  return true;
}

// A counted string of any length that the stream holds.
bool ReadCountedText(CTextObjectFile& file, std::string& text)
{
  char* buffer = nullptr;
  // ReadNewString hands over a heap block, which is copied and freed below. On failure the
  // caller's text is not touched.
  if (!file.ReadNewString(&buffer))
    return false;
  text.assign(buffer ? buffer : "");
  std::free(buffer);
  return true;
}
} // namespace

// --- COwnedText ---

COwnedText::~COwnedText()
{
  Free();
}

// A borrowed text belongs to someone else and is only forgotten. Both members are reset, so a
// second call finds null and does nothing.
void COwnedText::Free()
{
  if (!m_borrowed)
    delete[] m_text;
  m_text = nullptr;
  m_borrowed = false;
}

void COwnedText::Set(const char* text)
{
  // Copied before the old block is freed, because text may point into that very block.
  char* copy = DuplicateString(text);
  Free();
  m_text = copy;
}

// Takes over the block, which must come from new[] since Free uses delete[]. Handing back the
// pointer already held must not free it, hence the comparison.
void COwnedText::Adopt(char* text)
{
  if (text != m_text)
    Free();
  m_text = text;
  m_borrowed = false;
}

// No copy is made, so the text must outlive this object or the next change of it. It must not lie
// in the block owned now, which is freed first.
void COwnedText::Borrow(const char* text)
{
  Free();
  m_text = text;
  m_borrowed = true;
}

char* COwnedText::Release()
{
  // Only an owned block can be given away; the taker of a borrowed text
  // gets its own copy.
  char* text = m_borrowed ? DuplicateString(m_text) : const_cast<char*>(m_text);
  // Cleared without Free: the block now belongs to the caller, who has to delete[] it.
  m_text = nullptr;
  m_borrowed = false;
  return text;
}

// --- CIntProperty ---

CIntProperty::CIntProperty(const char* name, const char* unitName, const CFieldAccess& access, uint32_t size,
                           uint32_t flags, int32_t defaultValue, int32_t minimum, int32_t maximum)
    : TSetterProperty(name, unitName, access, size, flags), m_default(defaultValue), m_minimum(minimum),
      m_maximum(maximum), m_converter(&IdentityIntUnitConverter())
{
}

// The field is written only when CallSetter answers false, that is, when no setter has taken the
// value. The minimum and maximum are not applied here.
void CIntProperty::Store(void* object, int32_t value)
{
  if (!CallSetter(object, value))
    FieldAs<int32_t>(object) = value;
}

// The source is read through its own descriptor, since its field may lie elsewhere in its object.
// The target is written directly, without the setter.
void CIntProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  FieldAs<int32_t>(object) = sourceDescriptor.FieldAs<int32_t>(source);
}

void CIntProperty::SetDefault(void* object)
{
  // Written without the setter, so nothing the setter would do beside storing happens for a
  // default.
  FieldAs<int32_t>(object) = m_default;
}

void CIntProperty::ValueToText(void* object, char* buffer)
{
  std::snprintf(buffer, kValueTextSize, "%d", FieldAs<int32_t>(object));
}

void CIntProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  Store(object, ParseValue(text));
}

void CIntProperty::ParseDisplayText(void* object, const char* text)
{
  // What is typed is in display units and is converted before it is stored; ParseText takes the
  // number in the unit of the field.
  Store(object, m_converter->FromDisplay(ParseValue(text)));
}

void CIntProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  file.WriteInt32(FieldAs<int32_t>(object));
}

bool CIntProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  int32_t value = 0;
  // Reading into a local first means that a stream that ends early leaves the field with its old
  // value.
  if (!file.ReadInt32(value))
    return false;
  FieldAs<int32_t>(object) = value;
  return true;
}

void CUnsignedProperty::ValueToText(void* object, char* buffer)
{
  // The same 32 bits read as unsigned: a field set from -1 is written as 4294967295.
  std::snprintf(buffer, kValueTextSize, "%u", FieldAs<uint32_t>(object));
}

// --- CFloatProperty ---

CFloatProperty::CFloatProperty(const char* name, const char* unitName, const CFieldAccess& access, uint32_t size,
                               uint32_t flags, float defaultValue, float minimum, float maximum, float step)
    : TSetterProperty(name, unitName, access, size, flags), m_default(defaultValue), m_minimum(minimum),
      m_maximum(maximum), m_step(step), m_converter(&IdentityUnitConverter())
{
}

void CFloatProperty::Store(void* object, float value)
{
  if (!CallSetter(object, value))
    FieldAs<float>(object) = value;
}

void CFloatProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  FieldAs<float>(object) = sourceDescriptor.FieldAs<float>(source);
}

void CFloatProperty::SetDefault(void* object)
{
  FieldAs<float>(object) = m_default;
}

void CFloatProperty::ValueToText(void* object, char* buffer)
{
  // %g keeps six significant digits: 0.1f is written as 0.1, but 1234567 as 1.23457e+06.
  std::snprintf(buffer, kValueTextSize, "%g", static_cast<double>(FieldAs<float>(object)));
}

void CFloatProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  Store(object, ParseFloatText(text));
}

void CFloatProperty::ParseDisplayText(void* object, const char* text)
{
  // The conversion comes after parsing and before the setter, so the setter sees the unit of the
  // field.
  Store(object, m_converter->FromDisplay(ParseFloatText(text)));
}

void CFloatProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  WriteFloat32(file, FieldAs<float>(object));
}

bool CFloatProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  float value = 0;
  if (!ReadFloat32(file, value))
    return false;
  FieldAs<float>(object) = value;
  return true;
}

// --- CDoubleProperty ---

CDoubleProperty::CDoubleProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                                 double defaultValue)
    : TSetterProperty(name, nullptr, access, size, flags), m_default(defaultValue)
{
}

void CDoubleProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  FieldAs<double>(object) = sourceDescriptor.FieldAs<double>(source);
}

void CDoubleProperty::SetDefault(void* object)
{
  FieldAs<double>(object) = m_default;
}

void CDoubleProperty::ValueToText(void* object, char* buffer)
{
  // Six significant digits as for floats; WriteBinary is the form that keeps all 64 bits.
  std::snprintf(buffer, kValueTextSize, "%g", FieldAs<double>(object));
}

void CDoubleProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  const double value = text != nullptr ? ReadDoubleText(text, nullptr) : 0.0;
  if (!CallSetter(object, value))
    FieldAs<double>(object) = value;
}

void CDoubleProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  uint64_t bits = 0;
  const double value = FieldAs<double>(object);
  // memcpy takes the bits without reading a double through a pointer of another type. The low half
  // goes first, so 1.0, with the bits 0x3FF0000000000000, is stored as six zero bytes, then F0 and
  // 3F, on any machine.
  std::memcpy(&bits, &value, sizeof bits);
  uint8_t bytes[8];
  WriteLittle32(bytes, static_cast<uint32_t>(bits));
  WriteLittle32(bytes + 4, static_cast<uint32_t>(bits >> 32));
  file.Write(bytes, sizeof bytes);
}

bool CDoubleProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  uint8_t bytes[8];
  if (file.Read(bytes, sizeof bytes) != sizeof bytes)
    return false;
  // The high half is widened before the shift; shifting a 32-bit value by 32 would be undefined.
  const uint64_t bits = ReadLittle32(bytes) | (static_cast<uint64_t>(ReadLittle32(bytes + 4)) << 32);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  FieldAs<double>(object) = value;
  return true;
}

// --- CByteProperty ---

CByteProperty::CByteProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                             uint8_t defaultValue)
    : TSetterProperty(name, nullptr, access, size, flags), m_default(defaultValue != 0 ? 1 : 0)
{
}

void CByteProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  FieldAs<uint8_t>(object) = sourceDescriptor.FieldAs<uint8_t>(source);
}

void CByteProperty::SetDefault(void* object)
{
  FieldAs<uint8_t>(object) = m_default;
}

void CByteProperty::ValueToText(void* object, char* buffer)
{
  std::snprintf(buffer, kValueTextSize, "%u", static_cast<unsigned>(FieldAs<uint8_t>(object)));
}

void CByteProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  // Tested before it is narrowed to a byte: "256" gives 1, where a plain cast would give 0.
  const uint8_t value = ParseIntText(text) != 0 ? 1 : 0;
  if (!CallSetter(object, value))
    FieldAs<uint8_t>(object) = value;
}

void CByteProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  file.PutByte(FieldAs<uint8_t>(object));
}

bool CByteProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  int8_t value = 0;
  if (!file.ReadInt8(value))
    return false;
  // The field may be a bool: any other byte than 0 or 1 would be an invalid value.
  FieldAs<uint8_t>(object) = value != 0 ? 1 : 0;
  return true;
}

// --- CBitProperty ---

CBitProperty::CBitProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t mask, uint32_t flags,
                           int32_t defaultValue)
    : TSetterProperty(name, nullptr, access, size, flags), m_mask(mask), m_default(defaultValue)
{
}

// Touches only the bits of the mask, since the rest of the word belongs to others. With the word 5
// and the mask 2, setting gives 7 and clearing gives 5.
void CBitProperty::Apply(void* object, bool set) const
{
  uint32_t& word = FieldAs<uint32_t>(object);
  word = set ? (word | m_mask) : (word & ~m_mask);
}

void CBitProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  // The source word is tested with this descriptor's mask, so both properties must use the same
  // bit.
  Apply(object, (sourceDescriptor.FieldAs<uint32_t>(source) & m_mask) != 0);
}

void CBitProperty::SetDefault(void* object)
{
  // Only a default of exactly 1 sets the bit; any other number clears it.
  Apply(object, m_default == 1);
}

void CBitProperty::ValueToText(void* object, char* buffer)
{
  CopyText(buffer, (FieldAs<uint32_t>(object) & m_mask) ? "1" : "0");
}

void CBitProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  const bool set = ParseIntText(text) != 0;
  // The setter gets 1 or 0, not the mask, and so need not know which bit it stands for.
  if (!CallSetter(object, set ? 1 : 0))
    Apply(object, set);
}

void CBitProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  file.PutByte((FieldAs<uint32_t>(object) & m_mask) ? 1 : 0);
}

bool CBitProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  int8_t value = 0;
  if (!file.ReadInt8(value))
    return false;
  Apply(object, value != 0);
  return true;
}

// --- CFlagsProperty ---

CFlagsProperty::CFlagsProperty(const char* name, const CFieldAccess& access, uint32_t size, CNamedList* list,
                               uint32_t flags, const char* defaultText)
    : TSetterProperty(name, nullptr, access, size, flags), m_list(list), m_defaultText(defaultText)
{
}

uint32_t CFlagsProperty::ParseFlags(const char* text) const
{
  return ParseNames(text, false);
}

// A name's position in the list is its bit: with the list a, b, c the text "a,c" gives 1 + 4 = 5.
// Spaces are not trimmed, so "a, c" looks for " c". skipMissing chooses whether an unknown name is
// passed over or goes to FindOrFatal.
uint32_t CFlagsProperty::ParseNames(const char* text, bool skipMissing) const
{
  // An empty text means no flags; without this test the empty name would be looked up.
  if (!text || !text[0])
    return 0;
  uint32_t bits = 0;
  std::string part;
  for (const char* p = text;; ++p) {
    // The closing NUL is handled like a comma, so the last name is looked up before the loop ends.
    if (*p == ',' || *p == '\0') {
      const int index = skipMissing ? m_list->Find(part.c_str()) : m_list->FindOrFatal(part.c_str());
      // The remainder keeps the shift below 32, where it is defined; a negative index adds no bit.
      if (index >= 0)
        bits |= 1u << (static_cast<uint32_t>(index) % 32);
      part.clear();
      if (*p == '\0')
        break;
    } else {
      part += *p;
    }
  }
  return bits & 0xFFFF;
}

void CFlagsProperty::Store(void* object, uint32_t bits)
{
  if (CallSetter(object, bits))
    return;
  uint32_t& word = FieldAs<uint32_t>(object);
  // Only the low 16 bits are this property's: storing 0x0005 into 0x00070003 gives 0x00070005.
  word = (word & 0xFFFF0000u) | (bits & 0xFFFF);
}

void CFlagsProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  Store(object, sourceDescriptor.FieldAs<uint32_t>(source) & 0xFFFF);
}

void CFlagsProperty::SetDefault(void* object)
{
  uint32_t bits = 0;
  // Without a default text the bits stay 0 and are still stored, which clears the old flags.
  if (m_defaultText && m_defaultText[0]) {
    CDeclaredDefaultScope scope(GetName());
    bits = ParseNames(m_defaultText, m_defaultMayBeMissing);
  }
  Store(object, bits);
}

// Writes the names of the set bits in list order, so 5 with the list a, b, c becomes "a,c". At
// most 16 positions are visited, matching the bits that Store keeps.
void CFlagsProperty::ValueToText(void* object, char* buffer)
{
  const uint32_t bits = FieldAs<uint32_t>(object) & 0xFFFF;
  size_t length = 0;
  buffer[0] = '\0';
  const int count = m_list->GetCount();
  for (int i = 0; i < count && i < 16; ++i) {
    if (!(bits & (1u << i)))
      continue;
    const char* name = m_list->GetName(i);
    const int written =
        std::snprintf(buffer + length, kValueTextSize - length, "%s%s", length ? "," : "", name ? name : "");
    // snprintf answers the length it wanted, not what it wrote. When that does not fit, length
    // goes to the last place of the buffer, so that neither it nor the size left can run past the
    // end.
    if (written < 0 || length + static_cast<size_t>(written) >= kValueTextSize - 1) {
      length = kValueTextSize - 1;
      break;
    }
    length += static_cast<size_t>(written);
  }
  buffer[length] = '\0';
}

void CFlagsProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  Store(object, ParseFlags(text));
}

void CFlagsProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  char buffer[kValueTextSize];
  ValueToText(object, buffer);
  // Names are stored, not bits, so the data keeps its meaning when the order of the list changes.
  file.WriteCountedString(buffer);
}

bool CFlagsProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  std::string text;
  if (!ReadCountedText(file, text))
    return false;
  // Goes through the setter, and a name that the list lacks goes to FindOrFatal.
  Store(object, ParseFlags(text.c_str()));
  return true;
}

// Prepares the list item of every set flag, within the 16 bits and the current size of the list.
void CFlagsProperty::AfterLoad(void* object)
{
  const uint32_t bits = FieldAs<uint32_t>(object) & 0xFFFF;
  for (int i = 0; i < 16 && i < m_list->GetCount(); ++i) {
    if (bits & (1u << i))
      m_list->PrepareItem(i);
  }
}

// --- CEnumProperty ---

CEnumProperty::CEnumProperty(const char* name, const CFieldAccess& access, uint32_t size, CNamedList* list,
                             uint32_t flags, const char* defaultName)
    : TSetterProperty(name, nullptr, access, size, flags), m_list(list), m_listGetter(nullptr),
      m_defaultName(defaultName)
{
}

CEnumProperty::CEnumProperty(const char* name, const CFieldAccess& access, uint32_t size, ListGetter listGetter,
                             uint32_t flags, const char* defaultName)
    : TSetterProperty(name, nullptr, access, size, flags), m_list(nullptr), m_listGetter(listGetter),
      m_defaultName(defaultName)
{
}

// The list comes from the constructor, from a getter asked on each call, or by title from the
// registry. One of the three must be present, because the callers use the result without a null
// test.
CNamedList* CEnumProperty::GetNamedList(void*)
{
  if (!m_list && m_listGetter)
    return m_listGetter();
  if (!m_list && m_listTitle) {
    // A list that is found is kept for later calls. A failed search is not kept, so a list
    // registered afterwards is found by the next call.
    m_list = GetNamedListRegistry().FindList(m_listTitle);
    if (!m_list) {
      // No subsystem registered the list: no name is found in it, so a value
      // read or defaulted through it ends in the not-found report.
      static CDynamicNameList unregistered;
      return &unregistered;
    }
  }
  return m_list;
}

void CEnumProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  FieldAs<int32_t>(object) = sourceDescriptor.FieldAs<int32_t>(source);
}

void CEnumProperty::SetDefault(void* object)
{
  if (!m_defaultName) {
    // No default name means position 0, stored without a lookup and without the setter.
    FieldAs<int32_t>(object) = 0;
    return;
  }
  int index;
  {
    // This scope closes before the setter below runs, so the built-in default is named as the
    // source only during the lookup.
    CDeclaredDefaultScope scope(GetName());
    CNamedList* list = GetNamedList(object);
    index = m_defaultMayBeMissing ? list->Find(m_defaultName, m_defaultHint)
                                  : list->FindOrFatal(m_defaultName, m_defaultHint);
  }
  // A default that may be missing falls back to position 0, and the hint keeps its old value. A
  // position that was found becomes the hint of the next lookup.
  if (index < 0) {
    index = 0;
  } else {
    m_defaultHint = index;
  }
  if (!CallSetter(object, index))
    FieldAs<int32_t>(object) = index;
}

void CEnumProperty::ValueToText(void* object, char* buffer)
{
  // An index that is no position of the list (only possible by assignment) is
  // written as an empty name.
  const char* name = GetNamedList(object)->GetName(FieldAs<int32_t>(object));
  CopyText(buffer, name);
}

void CEnumProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  // A null text is looked up as the empty name rather than skipped.
  const int index = GetNamedList(object)->FindOrFatal(text ? text : "");
  if (!CallSetter(object, index))
    FieldAs<int32_t>(object) = index;
}

void CEnumProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  char buffer[kValueTextSize];
  ValueToText(object, buffer);
  // Stored by name, so the position may differ when the value is read back.
  file.WriteCountedString(buffer);
}

bool CEnumProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  // Entry names have at most 255 characters.
  char name[256];
  if (!file.ReadCountedString(name, sizeof name))
    return false;
  CNamedList* list = GetNamedList(object);
  // In a cache that can be built again, a name the list lacks is damage.
  if (CRebuildableCacheScope::IsActive() && list->Find(name) < 0)
    return false;
  FieldAs<int32_t>(object) = list->FindOrFatal(name);
  return true;
}

void CEnumProperty::AfterLoad(void* object)
{
  const int32_t index = FieldAs<int32_t>(object);
  CNamedList* list = GetNamedList(object);
  // The field can hold a number that is no position of the list, so it is checked before the item
  // is prepared.
  if (index >= 0 && index < list->GetCount())
    list->PrepareItem(index);
}

// --- CStringProperty ---

CStringProperty::CStringProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                                 const char* defaultText)
    : TSetterProperty(name, nullptr, access, size, flags), m_defaultText(defaultText)
{
}

// A setter gets the plain text; without one the two strings share a block until one of them is
// changed.
void CStringProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  const CRefString& value = sourceDescriptor.FieldAs<CRefString>(source);
  if (!CallSetter(object, value.GetText()))
    FieldAs<CRefString>(object) = value;
}

// Builds the string in raw memory. This must come before any assignment, which would otherwise
// release whatever block pointer the raw bytes happen to form.
void CStringProperty::ConstructField(void* object)
{
  ::new (Field(object)) CRefString();
}

void CStringProperty::DestroyField(void* object)
{
  // Ends the string but leaves its memory alone; the field needs ConstructField before it is used
  // again.
  FieldAs<CRefString>(object).~CRefString();
}

void CStringProperty::SetDefault(void* object)
{
  FieldAs<CRefString>(object) = m_defaultText;
}

void CStringProperty::ValueToText(void* object, char* buffer)
{
  // Longer texts are cut: a text line holds at most 1023 characters.
  CopyText(buffer, FieldAs<CRefString>(object).GetText());
}

void CStringProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  // The setter is given "" for a null text; the assignment below takes null itself and makes the
  // string empty.
  if (!CallSetter(object, text ? text : ""))
    FieldAs<CRefString>(object) = text;
}

void CStringProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  // The text goes out directly and not through the fixed buffer of ValueToText, so it is not cut
  // here.
  file.WriteCountedString(FieldAs<CRefString>(object).GetText());
}

bool CStringProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  std::string text;
  if (!ReadCountedText(file, text))
    return false;
  FieldAs<CRefString>(object).AssignN(text.data(), text.size());
  return true;
}

// The destination is raw memory and the source is destroyed here, so the caller must not destroy
// the source again.
void CStringProperty::MoveElem(void* destination, void* source) const
{
  auto& from = *static_cast<CRefString*>(source);
  ::new (destination) CRefString(std::move(from));
  from.~CRefString();
}

// --- CCharStringProperty ---

CCharStringProperty::CCharStringProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                                         const char* defaultText)
    : TSetterProperty(name, nullptr, access, size, flags), m_defaultText(defaultText)
{
}

void CCharStringProperty::Assign(void* object, const char* text)
{
  // The setter may be given a null text. Without a setter the field gets its own copy, so the
  // caller keeps the text it passed.
  if (!CallSetter(object, text))
    FieldAs<COwnedText>(object).Set(text);
}

void CCharStringProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  // Going through Assign gives the target a copy of its own; two objects must not own one block,
  // since each would free it.
  Assign(object, sourceDescriptor.FieldAs<COwnedText>(source).Get());
}

void CCharStringProperty::ConstructField(void* object)
{
  ::new (Field(object)) COwnedText();
}

void CCharStringProperty::DestroyField(void* object)
{
  FieldAs<COwnedText>(object).~COwnedText();
}

void CCharStringProperty::SetDefault(void* object)
{
  // Unlike the default of CStringProperty, this one is offered to the setter.
  Assign(object, m_defaultText);
}

void CCharStringProperty::ValueToText(void* object, char* buffer)
{
  CopyText(buffer, FieldAs<COwnedText>(object).Get());
}

void CCharStringProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  Assign(object, text);
}

void CCharStringProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  const char* text = FieldAs<COwnedText>(object).Get();
  // A null text is written like an empty one, so the stored form does not tell them apart.
  file.WriteCountedString(text ? text : "");
}

bool CCharStringProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  std::string text;
  if (!ReadCountedText(file, text))
    return false;
  FieldAs<COwnedText>(object).Set(text.c_str());
  return true;
}

void CCharStringProperty::MoveElem(void* destination, void* source) const
{
  auto& from = *static_cast<COwnedText*>(source);
  ::new (destination) COwnedText();
  // Release gives away the block, or a copy of a borrowed text, so the destination owns what it
  // holds. The source is null by then, and its destructor frees nothing.
  static_cast<COwnedText*>(destination)->Adopt(from.Release());
  from.~COwnedText();
}

// --- CFloatPointProperty ---

CFloatPointProperty::CFloatPointProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                                         SFloatPair defaultValue)
    : TSetterProperty(name, nullptr, access, size, flags), m_default(defaultValue)
{
}

void CFloatPointProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  SFloatPair value;
  // Copied as bytes, so the field may be any type laid out as two floats.
  std::memcpy(&value, sourceDescriptor.Field(source), sizeof value);
  if (!CallSetter(object, value))
    std::memcpy(Field(object), &value, sizeof value);
}

void CFloatPointProperty::SetDefault(void* object)
{
  std::memcpy(Field(object), &m_default, sizeof m_default);
}

void CFloatPointProperty::ValueToText(void* object, char* buffer)
{
  SFloatPair value;
  std::memcpy(&value, Field(object), sizeof value);
  // %f writes six decimals: 1.5 and 2 become "1.500000,2.000000", and anything much smaller than a
  // millionth becomes zero.
  std::snprintf(buffer, kValueTextSize, "%f,%f", static_cast<double>(value.x), static_cast<double>(value.y));
}

void CFloatPointProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  SFloatPair value;
  // Starts from the present value because the text may give only part of it: "7" over 1,2 leaves
  // 7,2. The result is written without the setter.
  std::memcpy(&value, Field(object), sizeof value);
  ParsePair(text ? text : "", value.x, value.y, ParseFloatNumber);
  std::memcpy(Field(object), &value, sizeof value);
}

void CFloatPointProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  SFloatPair value;
  std::memcpy(&value, Field(object), sizeof value);
  WriteFloat32(file, value.x);
  WriteFloat32(file, value.y);
}

bool CFloatPointProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  SFloatPair value;
  // Both numbers are read before the field is touched, so a stream that ends after x cannot leave
  // a mixed pair.
  if (!ReadFloat32(file, value.x) || !ReadFloat32(file, value.y))
    return false;
  std::memcpy(Field(object), &value, sizeof value);
  return true;
}

// --- CPointProperty ---

CPointProperty::CPointProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                               SIntPair defaultValue)
    : TSetterProperty(name, nullptr, access, size, flags), m_default(defaultValue)
{
}

void CPointProperty::CopyValue(void* object, void* source, const CProperty& sourceDescriptor)
{
  SIntPair value;
  std::memcpy(&value, sourceDescriptor.Field(source), sizeof value);
  // Copying offers the pair to the setter, whereas defaults, parsed text and binary reads write
  // the field directly.
  if (!CallSetter(object, value))
    std::memcpy(Field(object), &value, sizeof value);
}

void CPointProperty::SetDefault(void* object)
{
  std::memcpy(Field(object), &m_default, sizeof m_default);
}

void CPointProperty::ValueToText(void* object, char* buffer)
{
  SIntPair value;
  std::memcpy(&value, Field(object), sizeof value);
  std::snprintf(buffer, kValueTextSize, "%d,%d", value.x, value.y);
}

void CPointProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  SIntPair value;
  // As with the float pair, a number missing from the text keeps its present value: "5," over 1,2
  // gives 5,2.
  std::memcpy(&value, Field(object), sizeof value);
  ParsePair(text ? text : "", value.x, value.y, ParseIntNumber);
  std::memcpy(Field(object), &value, sizeof value);
}

void CPointProperty::WriteBinary(void* object, CTextObjectFile& file)
{
  SIntPair value;
  std::memcpy(&value, Field(object), sizeof value);
  file.WriteInt32(value.x);
  file.WriteInt32(value.y);
}

bool CPointProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  SIntPair value;
  // The order must match WriteBinary, x before y; the field changes only when both were read.
  if (!file.ReadInt32(value.x) || !file.ReadInt32(value.y))
    return false;
  std::memcpy(Field(object), &value, sizeof value);
  return true;
}
