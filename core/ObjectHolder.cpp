#include "core/ObjectHolder.h"

#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"

#include <cstdio>
#include <string>

IMPLEMENT_PERSISTENT(CObjectHolder, 1.0f, CPersistentObject)
void CObjectHolder::DeclareProperties(CPropertyBuilder<CObjectHolder>& p)
{
  // Holders keep layer parts; their class belongs to the world, so it is named
  // here and looked up when first asked for.
  p.Object("Object", &CObjectHolder::m_object, nullptr, nullptr, 1).BaseClassNamed("CLayerPart");
}

IMPLEMENT_PERSISTENT(CObjectCollection, 1.0f, CPersistentObject)
void CObjectCollection::DeclareProperties(CPropertyBuilder<CObjectCollection>& p)
{
  p.ObjectArray("Num Objects", &CObjectCollection::m_objects, false, 1);
}

IMPLEMENT_PERSISTENT_ABSTRACT(CNamedValue, 1.0f, CPersistentObject)
void CNamedValue::DeclareProperties(CPropertyBuilder<CNamedValue>&) {}

namespace
{
CNamedList* UserDefinedClassList()
{
  return &UserDefinedClassTable();
}
} // namespace

IMPLEMENT_PERSISTENT(CUserDefinedClassRef, 2.0f, CPersistentObject)
void CUserDefinedClassRef::DeclareProperties(CPropertyBuilder<CUserDefinedClassRef>& p)
{
  p.Enum("Class Definition", &CUserDefinedClassRef::m_definition, &UserDefinedClassList, nullptr, 0);
}

CPersistentObject* CUserDefinedClassRef::GetDefinitionObject() const
{
  return UserDefinedClassTable().GetEntry(m_definition);
}

CPersistentObject* CUserDefinedClassTable::Load(const char* folder, const char* name, CPersistentObject** entryObject)
{
  char path[600];
  // No '/' after an empty folder: the name stays relative to the base folder.
  std::snprintf(path, sizeof path, "%s%s%s.UDC", folder, folder[0] ? "/" : "", name);
  // Definitions load on demand during play: a damaged file leaves its entry
  // empty with one line in the log, and is not written back.
  CContentLoadScope damage(("\"" + std::string(path) + "\"").c_str());
  CPersistentObject* object = LoadObjectFile(path, 0, false, entryObject);
  if (damage.Failed()) {
    LogContentProblem(path, damage.Describe().c_str());
    if (entryObject != nullptr) {
      *entryObject = nullptr;
    }
    delete object;
    return nullptr;
  }
  if (object != nullptr) {
    SaveObjectFile(object, path, 0);
  }
  return object;
}

CUserDefinedClassTable& UserDefinedClassTable()
{
  static CUserDefinedClassTable table;
  return table;
}
