// The game's start-up preload. A first version: the fonts, then the layer
// game's shared resources, the missions, the character lists, the process
// types and the live state, then the loading animation; the interface
// graphics and the rest come with the game subsystem.

#include "game/Orvane.h"

#include "core/ResourceFolderSearch.h"
#include "core/SettingsFile.h"
#include "graphics/Font.h"
#include "graphics/Sequence.h"
#include "items/ProcessTypeListHolder.h"
#include "kernel/CategoryList.h"
#include "missions/CharacterIconTable.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/StartingRosterTable.h"
#include "rules/CharacterLists.h"
#include "ui/MovieList.h"
#include "world/LayerGameResources.h"

#include <memory>

namespace
{
constexpr int kDefaultDifficulty = 2;

std::uint32_t CategoryMask(const char* name)
{
  const int index = GetCategoryList().Find(name);
  return index >= 0 && index < CCategoryList::kMaxCategoryBits ? 1u << static_cast<unsigned>(index) : 0u;
}
} // namespace

void COrvane::Preload(CLoadingPictures*)
{
  // Each font is a glyph strip "-<name>.tga" with its settings folder "-<name>".
  GetFontTable().FillFromFolder("Fonts", "Fonts",
                                CResourceFolderSearch::Extension("tga", CResourceFolderSearch::kPropertyKind, true));
  // The missions are listed before the rules are read, which name the first
  // one; each is read when the game first needs it.
  CMissionDescriptionTable::Build();
  PreloadResources();
  // The minimap leaves dead bodies out and squad members' beams pass
  // through each other; a game without a category has none of it.
  m_deadBodiesCategoryMask = CategoryMask("Dead Bodies");
  m_teamMemberCategoryMask = CategoryMask("Team Member");
  // The enemies hear the footsteps of the parts that carry it.
  m_selectableCategoryMask = CategoryMask("Is Selectable As Team Member");
  // Stunned characters carry it, so psyche displacement passes them by.
  m_psycheImmuneCategoryMask = CategoryMask("Immune to Psyche Displacement");
  // Attributes and races first: the resets of races, genders and fields
  // count them.
  FillCharacterLists();
  LoadProcessTypes();
  // The portraits name their head icons, and the roster's characters read
  // their portraits; a new game clones them.
  LoadCharacterIconTable();
  LoadCharacterPortraitTable();
  CStartingRosterTable::Build();
  LoadCharacterDefinitions();
  m_saveData->ResetForNewGame();
  m_saveData->SetDifficulty(ReadSettingInt(GetSettingsFileName(), "Options", "Difficulty", kDefaultDifficulty));
  SetDifficulty(m_saveData->GetDifficulty());
  // Movie decorations choose from it when the menus load.
  GetMovieList().Build();
  auto animation = std::make_unique<CSequence>();
  if (LoadSequenceFromFolder(*animation, "Sequences", "Spinner")) {
    GetLoadingScreen().SetAnimation(std::move(animation));
  }
}
