/*
 * Handles the missing value at the three places where the field is filled. SetDefault looks the
 * default name up itself, while ParseText and ReadBinary catch only the empty name and leave other
 * names to CEnumProperty.
 */
#include "scripting/LenientEnumProperty.h"

#include "core/NamedList.h"
#include "core/TextObjectFile.h"

#include <cstdint>

// The default name is kept as a pointer, not copied, so its string must outlive this property and
// its clones.
CLenientEnumProperty::CLenientEnumProperty(const char* name, const CFieldAccess& access, CNamedList* list,
                                           const char* defaultName, int missingValue, uint32_t flags)
    : CEnumProperty(name, access, sizeof(std::int32_t), list, flags, defaultName), m_lenientDefault(defaultName),
      m_missingValue(missingValue)
{
}

CLenientEnumProperty::CLenientEnumProperty(const char* name, const CFieldAccess& access, ListGetter list,
                                           const char* defaultName, int missingValue, uint32_t flags)
    : CEnumProperty(name, access, sizeof(std::int32_t), list, flags, defaultName), m_lenientDefault(defaultName),
      m_missingValue(missingValue)
{
}

void CLenientEnumProperty::SetDefault(void* object)
{
  // Without a default name the field gets index 0, not the missing value; that is for a name the
  // list lacks.
  const int index = m_lenientDefault != nullptr ? GetNamedList(object)->Find(m_lenientDefault) : 0;
  FieldAs<std::int32_t>(object) = index >= 0 ? index : m_missingValue;
}

void CLenientEnumProperty::ParseText(void* object, const char* text, CTextObjectFile* file)
{
  if (text == nullptr || text[0] == '\0') {
    FieldAs<std::int32_t>(object) = m_missingValue;
    return;
  }
  CEnumProperty::ParseText(object, text, file);
}

bool CLenientEnumProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  // The base class reads the name again, so the start is remembered for rewinding; an empty name
  // stays consumed.
  const std::int32_t position = file.Tell();
  char name[256];
  if (!file.ReadCountedString(name, sizeof name)) {
    return false;
  }
  if (name[0] == '\0') {
    FieldAs<std::int32_t>(object) = m_missingValue;
    return true;
  }
  file.Seek(static_cast<std::uint32_t>(position));
  return CEnumProperty::ReadBinary(object, file);
}
