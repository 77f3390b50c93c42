/*
 * Fills a table of same-class objects from text files and supplies defaults where a file does not
 * open. Load builds the path, creates the object by class name and passes it to
 * LoadDefinitionOrWriteDefaults, which either reads the file or resets the object and saves it
 * there. The result of that save is not checked, so a folder that cannot be written still yields a
 * usable object.
 */
#include "core/DefinitionTable.h"

#include "core/ClassRegistry.h"
#include "core/FileHandle.h"
#include "core/Paths.h"
#include "core/PersistentObject.h"
#include "core/ResourceFolderSearch.h"
#include "core/TextObjectFile.h"

namespace
{
constexpr const char* kDefinitionExtension = "TXT";
} // namespace

bool LoadDefinitionOrWriteDefaults(CPersistentObject& object, const char* path, bool twoReads)
{
  CTextObjectFile file;
  bool opened = file.Open(path, kOpenRead | kOpenInMemory, true);
  if (!opened && twoReads) {
    opened = file.Open(path, kOpenRead, true);
  }
  if (opened) {
    CSourceNameScope source(path);
    object.LoadFromText(file);
    file.Close();
    return true;
  }
  // The reset comes before the save, so the new file holds the defaults and not whatever the
  // caller's object held.
  object.ResetProperties();
  SaveObjectFile(&object, path, 0); // never into an archive, and through a temporary file
  return true;
}

CDefinitionTable::CDefinitionTable(const char* title, const char* folder, const char* extension,
                                   const char* itemClassName, bool twoReads)
    : CIndexedResourceTable(true, folder), m_fixedTitle(title), m_fixedFolder(folder), m_extension(extension),
      m_itemClassName(itemClassName), m_twoReads(twoReads)
{
}

CDefinitionTable::~CDefinitionTable()
{
  DeleteObjects();
}

int CDefinitionTable::Fill()
{
  return FillFromFolder(m_fixedTitle, m_fixedFolder.GetText(),
                        CResourceFolderSearch::Definitions(kDefinitionExtension));
}

const char* CDefinitionTable::GetTitle() const
{
  const char* filled = CIndexedResourceTable::GetTitle();
  return filled != nullptr ? filled : m_fixedTitle;
}

CPersistentObject* CDefinitionTable::Load(const char* folder, const char* name, CPersistentObject** entryObject)
{
  char path[kMaxPathLength + 1];
  if (!JoinPathExt(path, sizeof path, folder, name, m_extension.GetText())) {
    return nullptr; // a name too long for a path names no file
  }
  CPersistentObject* object = CClassRegistry::Get().CreateObject(m_itemClassName.GetText());
  // The caller's slot is set before the file is read, so it already holds the object while
  // LoadFromText runs.
  if (entryObject != nullptr) {
    *entryObject = object;
  }
  LoadDefinitionOrWriteDefaults(*object, path, m_twoReads);
  return object;
}
