/*
 * Builds the description of one class and answers questions about it: which field a name or offset
 * means, whether it derives from another class, how to make an instance. Define runs the
 * construction in a fixed order: BeginProperties copies the base's descriptors, the callback
 * appends the class's own, and EndProperties folds their number into the signature. Lookups then
 * walk that one ordered list. FindProperty also moves a search hint shared by all classes, so even
 * this const lookup writes global state.
 */
#include "core/ClassInfo.h"

#include "core/PersistentObject.h"
#include "core/Property.h"
#include "core/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
// Files list properties in descriptor order, so the next lookup usually hits the
// descriptor after the last one found, whatever the class.
int g_findPropertyHint = 0;
} // namespace

CClassInfo::CClassInfo(const char* name, float version, CClassInfo* base, uint32_t instanceSize, bool abstract,
                       const SLifetime& lifetime)
    : m_name(name), m_version(version), m_base(base), m_abstract(abstract), m_instanceSize(instanceSize),
      m_lifetime(lifetime)
{
}

CClassInfo::~CClassInfo()
{
  for (CProperty* descriptor : m_properties)
    delete descriptor;
}

CClassInfo* CClassInfo::Define(CClassInfo** staticPointer, const char* name, float version, CClassInfo* base,
                               uint32_t instanceSize, bool abstract, const SLifetime& lifetime,
                               RegisterPropertiesFunction registerProperties)
{
  auto* info = new CClassInfo(name, version, base, instanceSize, abstract, lifetime);
  *staticPointer = info;
  // The base must be fully defined by now: its descriptors are cloned at this moment, and
  // EndProperties reads its finished signature.
  info->BeginProperties();
  if (registerProperties)
    registerProperties(*info);
  info->EndProperties();
  return info;
}

// Each class owns its copies, so the destructors of a base and a derived class never delete the
// same descriptor.
void CClassInfo::BeginProperties()
{
  for (CProperty* descriptor : m_properties)
    delete descriptor;
  m_properties.clear();
  m_inheritedCount = m_base ? m_base->GetPropertyCount() : 0;
  m_properties.reserve(m_inheritedCount);
  for (uint32_t i = 0; i < m_inheritedCount; ++i)
    m_properties.push_back(m_base->GetProperty(i)->Clone());
}

int CClassInfo::AddProperty(CProperty* descriptor)
{
  m_properties.push_back(descriptor);
  return static_cast<int>(m_properties.size());
}

CProperty* CClassInfo::GetLastProperty() const
{
  return m_properties.empty() ? nullptr : m_properties.back();
}

void CClassInfo::EndProperties()
{
  // Inherited clones are left out of the count. With version 1, three own properties and a base
  // whose signature is 48, the result is 1 + 141 + 2448 = 2590. Since the base's signature goes
  // in, a change there shifts the derived classes too.
  const double own = static_cast<double>(m_properties.size() - m_inheritedCount);
  double signature = static_cast<double>(m_version) + 47.0 * own;
  if (m_base)
    signature += 51.0 * static_cast<double>(m_base->GetVersion());
  m_version = static_cast<float>(signature);
}

CProperty* CClassInfo::FindProperty(const char* name, int* outIndex) const
{
  if (outIndex)
    *outIndex = -1;
  const int count = GetCount();
  if (count == 0 || !name)
    return nullptr;
  // The hint may come from a class with more properties, or stand one past the end after the last
  // descriptor was found; either way the search restarts at 0.
  if (g_findPropertyHint >= count)
    g_findPropertyHint = 0;
  // Files mostly spell names as the class does: the exact comparison settles
  // those at once, the case-insensitive one the rest.
  const auto nameMatches = [name](const CProperty* descriptor) {
    const char* own = descriptor->GetName();
    return !descriptor->IsRetired() && ((own != nullptr && SameText(own, name)) || CompareNamesNoCase(own, name) == 0);
  };
  int found = -1;
  if (nameMatches(m_properties[g_findPropertyHint])) {
    found = g_findPropertyHint;
  } else {
    for (int i = 0; i < count && found < 0; ++i) {
      if (nameMatches(m_properties[i]))
        found = i;
    }
  }
  if (found >= 0) {
    g_findPropertyHint = found + 1;
  } else {
    // Reached only when no descriptor in use has the name. Retired descriptors are not skipped
    // here, and a match does not move the hint.
    for (int i = 0; i < count && found < 0; ++i) {
      const char* alternate = m_properties[i]->GetAlternateName();
      if (alternate && CompareNamesNoCase(alternate, name) == 0)
        found = i;
    }
    if (found < 0)
      return nullptr;
  }
  if (outIndex)
    *outIndex = found;
  return m_properties[found];
}

CProperty* CClassInfo::FindPropertyByOffset(const CPersistentObject* object, size_t offset) const
{
  const char* start = static_cast<const char*>(PropertyTarget(object));
  // Inherited descriptors come first, so when two share an offset the base's one is returned.
  for (CProperty* descriptor : m_properties) {
    const char* field = static_cast<const char*>(descriptor->Field(PropertyTarget(object)));
    if (static_cast<size_t>(field - start) == offset)
      return descriptor;
  }
  return nullptr;
}

bool CClassInfo::IsDerivedFrom(const CClassInfo* other) const
{
  for (const CClassInfo* info = this; info; info = info->m_base) {
    if (info == other)
      return true;
  }
  return false;
}

const char* CClassInfo::GetDisplayName() const
{
  if (m_name[0] == 'C' && std::isupper(static_cast<unsigned char>(m_name[1])))
    return m_name + 1;
  return m_name;
}

void CClassInfo::GetDisplayNameWithoutSuffix(char* buffer, size_t capacity, const char* suffix) const
{
  if (!buffer || capacity == 0)
    return;
  const char* display = GetDisplayName();
  size_t length = std::strlen(display);
  if (suffix && suffix[0] && CompareNamesNoCase(display, suffix) != 0) {
    const size_t suffixLength = std::strlen(suffix);
    // With the suffix "Part", "LayerPart" has 9 characters and its last 4 match, so 5 remain and
    // "Layer" is copied.
    if (length > suffixLength && CompareNamesNoCase(display + length - suffixLength, suffix) == 0)
      length -= suffixLength;
  }
  // One byte is kept for the terminator: a capacity of 4 cuts "Layer" to "Lay".
  length = std::min(length, capacity - 1);
  std::memcpy(buffer, display, length);
  buffer[length] = '\0';
}

const char* CClassInfo::GetPropertyName(int index) const
{
  if (index < 0 || index >= GetCount())
    return nullptr;
  return m_properties[index]->GetName();
}

CPersistentObject* CClassInfo::Create() const
{
  return m_lifetime.create ? m_lifetime.create() : nullptr;
}

CPersistentObject* CClassInfo::CreateArray(uint32_t count) const
{
  return m_lifetime.createArray ? m_lifetime.createArray(count) : nullptr;
}
