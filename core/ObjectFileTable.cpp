/*
 * Turns a table entry's name into a file path, reads the object from that file, and finds the path
 * again for an object already loaded. Load reads the file, hands the object to SaveObjectFile, and
 * only then checks it against the item class. An object it refuses is deleted and the caller gets
 * null.
 */
#include "core/ObjectFileTable.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "core/Paths.h"
#include "core/PersistentObject.h"
#include "core/TextObjectFile.h"

#include <string>

CObjectFileTable::CObjectFileTable(const char* folder, const char* extension, const char* itemClassName)
    : CIndexedResourceTable(true, folder), m_extension(extension), m_itemClassName(itemClassName)
{
}

CObjectFileTable::~CObjectFileTable()
{
  DeleteObjects();
}

const CClassInfo* CObjectFileTable::FindItemClass() const
{
  // The lookup runs on each call, because the class may be registered after the table is made.
  // While the name is unknown, Load refuses the object.
  return CClassRegistry::Get().FindClass(m_itemClassName.GetText());
}

CPersistentObject* CObjectFileTable::Load(const char* folder, const char* name, CPersistentObject** entryObject)
{
  char path[kMaxPathLength + 1];
  if (!JoinPath(path, sizeof path, folder, name)) {
    return nullptr; // a name too long for a path names no file
  }
  const std::string file = std::string(path) + m_extension.GetText();
  // Entries load on demand during play: a damaged file leaves its entry empty
  // with one line in the log, and is not written back.
  CContentLoadScope damage(("\"" + file + "\"").c_str());
  CPersistentObject* object = LoadObjectFile(file.c_str(), kOpenRead, false, entryObject);
  if (damage.Failed()) {
    LogContentProblem(file.c_str(), damage.Describe().c_str());
    // The entry lets go of the object before the delete, so that it is not left pointing at freed
    // memory.
    if (entryObject != nullptr) {
      *entryObject = nullptr;
    }
    delete object;
    return nullptr;
  }
  if (object != nullptr) {
    SaveObjectFile(object, file.c_str(), 0);
  }
  const CClassInfo* itemClass = FindItemClass();
  if (object != nullptr && (itemClass == nullptr || !object->IsKindOf(itemClass))) {
    if (entryObject != nullptr && *entryObject == object) {
      *entryObject = nullptr;
    }
    delete object;
    object = nullptr;
  }
  return object;
}

bool CObjectFileTable::LocateFile(const CPersistentObject* object, CRefString& outPath) const
{
  if (object == nullptr) {
    return false;
  }
  for (int i = 0; i < GetEntryCount(); ++i) {
    // Entries are matched by address, and the path is then built from the same pieces as in Load.
    if (GetEntryRecord(i).object == object) {
      char path[kMaxPathLength + 1];
      if (!JoinPath(path, sizeof path, GetFolder(), GetEntryRecord(i).name)) {
        return false;
      }
      outPath = (std::string(path) + m_extension.GetText()).c_str();
      return true;
    }
  }
  return false;
}
