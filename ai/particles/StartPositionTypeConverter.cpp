/*
 * Builds a table of converters between the start shapes during static initialisation and serves it
 * by index. A tool would ask Test whether a converter accepts an object and then call Convert for
 * a new object of the target class. The table lives in a function-local static, so it is
 * constructed on first use, whichever initialiser asks first.
 */
#include "ai/particles/StartPositionTypeConverter.h"

#include "ai/particles/CylinderParticleStartPositionType.h"
#include "ai/particles/LineParticleStartPositionType.h"
#include "ai/particles/PointParticleStartPositionType.h"
#include "ai/particles/SphereParticleStartPositionType.h"
#include "core/ClassInfo.h"
#include "core/PersistentObject.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct SShape {
  StartPositionTypeConverter::ClassGetter classInfo;
  const char* name;
};

// The order here fixes the registered indices: each source shape takes four in a row, so index 0
// is "Point to Disk" and index 4 is "Disk to Point". Getters are stored, not class infos, so
// registration itself fetches no class info.
const std::array<SShape, 5> kShapes = {{
    {&CPointParticleStartPositionType::GetStaticClassInfo, "Point"},
    {&CDiskParticleStartPositionType::GetStaticClassInfo, "Disk"},
    {&CLineParticleStartPositionType::GetStaticClassInfo, "Line"},
    {&CCylinderParticleStartPositionType::GetStaticClassInfo, "Cylinder"},
    {&CSphereParticleStartPositionType::GetStaticClassInfo, "Sphere"},
}};

struct SRegistered {
  // A deque: the converters keep pointers into the names.
  std::deque<std::string> names;
  // Declared after the names, so the converters are destroyed before the strings they point into.
  std::vector<std::unique_ptr<StartPositionTypeConverter>> converters;
};

SRegistered& Registered()
{
  static SRegistered registered;
  return registered;
}

bool RegisterStartPositionTypeConverters()
{
  SRegistered& registered = Registered();
  for (const SShape& from : kShapes) {
    for (const SShape& to : kShapes) {
      // Both loops walk the same array by reference, so equal addresses mean the same shape.
      if (&from == &to) {
        continue;
      }
      registered.names.push_back(std::string(from.name) + " to " + to.name);
      registered.converters.push_back(
          std::make_unique<StartPositionTypeConverter>(from.classInfo, to.classInfo, registered.names.back().c_str()));
    }
  }
  return true;
}

const bool kStartPositionTypeConvertersRegistered = RegisterStartPositionTypeConverters();
} // namespace

StartPositionTypeConverter::StartPositionTypeConverter(ClassGetter from, ClassGetter to, const char* displayName)
    : m_from(from), m_to(to)
{
  m_displayName = displayName;
}

const char* StartPositionTypeConverter::Test(const CPersistentObject* object, CClassInfo** outClass) const
{
  // The class must match exactly: a sphere derives from the disk, yet a disk converter refuses it.
  // On refusal outClass is left unwritten.
  if (object == nullptr || object->GetClassInfo() != m_from()) {
    return nullptr;
  }
  if (outClass != nullptr) {
    *outClass = m_to();
  }
  return m_displayName;
}

CPersistentObject* StartPositionTypeConverter::Convert(const CPersistentObject* object) const
{
  CPersistentObject* converted = m_to()->Create();
  if (converted == nullptr) {
    return nullptr;
  }
  // Defaults go in before the copy, so properties the source shape lacks still hold defined
  // values. A null source yields a plain default shape.
  converted->ResetProperties();
  if (object != nullptr) {
    converted->CopyPropertiesFrom(*object);
  }
  return converted;
}

int StartPositionTypeConverter::GetRegisteredCount()
{
  return static_cast<int>(Registered().converters.size());
}

const StartPositionTypeConverter* StartPositionTypeConverter::GetRegistered(int index)
{
  const auto& converters = Registered().converters;
  // An index outside the table, negative ones included, gives null.
  return index >= 0 && index < GetRegisteredCount() ? converters[static_cast<std::size_t>(index)].get() : nullptr;
}
