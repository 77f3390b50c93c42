/*
 * Fills tables from a folder, frames from "tga" images and sequences from every file. Both also
 * pass the extension of the cached form, and replace a null one before it reaches the search.
 */
#include "items/ResourceTableLoaders.h"

#include "core/ResourceFolderSearch.h"
#include "graphics/FrameFile.h"
#include "graphics/FrameTable.h"
#include "graphics/Sequence.h"

int LoadFrameTable(CFrameTable& table, const char* title, const char* folder)
{
  const char* cached = GetFrameExtension();
  return table.FillFromFolder(title, folder, CResourceFolderSearch::Extension("tga", cached != nullptr ? cached : ""));
}

int LoadSequenceTable(CSequenceTable& table, const char* title, const char* folder)
{
  const char* cached = GetSequenceExtension();
  return table.FillFromFolder(title, folder, CResourceFolderSearch::EveryFile(cached != nullptr ? cached : ""));
}
