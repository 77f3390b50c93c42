/*
 * Owns the one shared table of character icons, which is built at first access, filled by the
 * loader and emptied by an engine state reset.
 */
#include "missions/CharacterIconTable.h"

#include "core/EngineState.h"
#include "graphics/FrameTable.h"
#include "items/ResourceTableLoaders.h"

namespace
{
constexpr const char* kIconTitle = "Character Icons";
constexpr const char* kIconFolder = "Character/Character Icons";

// A reset deletes the entries but not the table, so references to it stay valid.
const bool kIconTableResetAdded = AddEngineStateReset([] { GetCharacterIconTable().DeleteObjects(); });
} // namespace

CFrameTable& GetCharacterIconTable()
{
  static CFrameTable table(nullptr, kIconFolder);
  return table;
}

CNamedList* GetCharacterIconList()
{
  return &GetCharacterIconTable();
}

int LoadCharacterIconTable()
{
  return LoadFrameTable(GetCharacterIconTable(), kIconTitle, kIconFolder);
}
