// The game's start-up preload: twenty-five steps in a fixed order, each in a
// section of the file access log named after it, so a log shows where a
// start-up stopped.

#include "game/flow/OrvanePreload.h"

#include "game/Orvane.h"

#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "core/ResourceFolderSearch.h"
#include "core/SettingsFile.h"
#include "frontend/widgets/InterfaceGraphicsTable.h"
#include "game/interface/GameCursorTable.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/ScreenDepth.h"
#include "graphics/Sequence.h"
#include "items/ProcessTypeListHolder.h"
#include "kernel/CategoryList.h"
#include "missions/CharacterIconTable.h"
#include "missions/MinimapFrameTable.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneFrame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/QuellorBackground.h"
#include "missions/StartingRosterTable.h"
#include "rules/CharacterLists.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/CursorTable.h"
#include "ui/MovieList.h"
#include "world/LayerGameResources.h"

#include <cstdio>
#include <memory>

namespace
{
constexpr int kDefaultDifficulty = 2;
constexpr int kPreloadConvertStep = 10;
constexpr int kPreloadConvertWithDitherStep = 11;
constexpr const char* kLoadingFontName = "Zerava Vadodedad";
constexpr int kLoadingTextRight = 500;
constexpr int kLoadingTextBaseline = 363;
constexpr int kFontRightJustified = 2;

// Loaded pictures are converted to the screen's pixels, dithered on screens
// of more than 8 bits.
int PreloadConvertStep()
{
  return GetScreenBitDepth() == 8 ? kPreloadConvertStep : kPreloadConvertWithDitherStep;
}

void SetConvertStep(CFrameLoadSteps& steps)
{
  steps.Clear();
  steps.AddStep(PreloadConvertStep());
}

// Category bit i of a part's flag word is category i, and the part's state
// bits start at bit 16: a needed category past the sixteenth cannot be
// given to any part, so the game cannot run with it.
std::uint32_t NeededCategoryMask(const char* name)
{
  const int index = GetCategoryList().FindOrFatal(name);
  if (index >= CCategoryList::kMaxCategoryBits) {
    char text[256];
    std::snprintf(text, sizeof(text),
                  "The category \"%.100s\" is entry %d of the category list: only the first %d categories can be "
                  "given to parts.",
                  name, index, CCategoryList::kMaxCategoryBits);
    FatalError("Fatal Not Found Error", text);
  }
  return 1u << static_cast<unsigned>(index);
}

} // namespace

COrvanePreload::~COrvanePreload() = default;

void COrvanePreload::Run()
{
  struct SPreloadStep {
    const char* name;
    void (COrvanePreload::*run)();
  };
  static const SPreloadStep kSteps[] = {
      {"Fonts", &COrvanePreload::PreloadFonts},
      {"Loading Screen", &COrvanePreload::PreloadLoadingScreen},
      {"Mission Descriptions", &COrvanePreload::PreloadMissionDescriptions},
      {"Character Lists", &COrvanePreload::PreloadCharacterLists},
      {"Process Types", &COrvanePreload::PreloadProcessTypes},
      {"Movies", &COrvanePreload::PreloadMovies},
      {"Interface Graphics", &COrvanePreload::PreloadInterfaceGraphics},
      {"Live Game State", &COrvanePreload::PreloadLiveGameState},
      {"Quellor Backgrounds", &COrvanePreload::PreloadQuellorBackgrounds},
      {"Character Tables", &COrvanePreload::PreloadCharacterTables},
      {"Layer Game", &COrvanePreload::PreloadLayerGame},
      {"Game Cursors", &COrvanePreload::PreloadGameCursors},
      {"Custom Rules", &COrvanePreload::PreloadCustomRules},
      {"Minimap Frames", &COrvanePreload::PreloadMinimapFrames},
      {"Character Definitions", &COrvanePreload::PreloadCharacterDefinitions},
      {"Vision Cursor", &COrvanePreload::PreloadVisionCursor},
      {"New Game State", &COrvanePreload::PreloadNewGameState},
      {"Menu Background", &COrvanePreload::PreloadMenuBackground},
      {"Pause Indicator", &COrvanePreload::PreloadPauseIndicator},
      {"Category Masks", &COrvanePreload::PreloadCategoryMasks},
      {"Default Cursor", &COrvanePreload::PreloadDefaultCursor},
      {"Difficulty", &COrvanePreload::PreloadDifficulty},
      {"Loading Done", &COrvanePreload::PreloadLoadingDone},
      {"Interface Screen", &COrvanePreload::PreloadInterfaceScreen},
      {"Main Menu", &COrvanePreload::PreloadMainMenu},
  };
  for (const SPreloadStep& step : kSteps) {
    char section[64];
    std::snprintf(section, sizeof(section), "Preload %s", step.name);
    BeginLogSection(section);
    (this->*step.run)();
    EndLogSection();
  }
}

void COrvanePreload::PreloadFonts()
{
  // Each font is a glyph strip "-<name>.tga" with its settings folder "-<name>".
  GetFontTable().FillFromFolder("Fonts", "Fonts",
                                CResourceFolderSearch::Extension("tga", CResourceFolderSearch::kPropertyKind, true));
}

void COrvanePreload::PreloadLoadingScreen()
{
  CFrameLoadSteps steps;
  SetConvertStep(steps);
  auto frame = std::make_unique<CFrame>();
  if (frame->LoadFrameFile("Interface", "Loading", &steps, true, 0) ||
      frame->LoadTGA("Interface/Loading.tga", &steps, nullptr, 0)) {
    m_loadingFrame = std::move(frame);
  }
  auto spinner = std::make_unique<CSequence>();
  if (LoadSequenceFromFolder(*spinner, "Sequences/Interface", "Loading Spinner")) {
    m_game.GetLoadingScreen().SetAnimation(std::move(spinner));
  }
  CFontTable& fonts = GetFontTable();
  const int fontIndex = fonts.Find(kLoadingFontName);
  CFont* font = fontIndex >= 0 ? fonts.GetFont(fontIndex) : nullptr;
  if (font != nullptr && m_loadingFrame != nullptr) {
    font->DrawString(m_loadingFrame.get(), kLoadingTextRight, kLoadingTextBaseline - font->GetHeight(),
                     Translate("LOADING"), kFontRightJustified);
  }
  m_game.BeginLoadingScreen();
}

void COrvanePreload::PreloadMissionDescriptions()
{
  CMissionDescriptionTable::Build();
}

void COrvanePreload::PreloadCharacterLists()
{
  // Attributes and races first: the resets of races, genders and fields
  // count them.
  FillCharacterLists();
}

void COrvanePreload::PreloadProcessTypes()
{
  LoadProcessTypes();
}

void COrvanePreload::PreloadMovies()
{
  // Movie decorations choose from it when the menus load.
  GetMovieList().Build();
}

void COrvanePreload::PreloadInterfaceGraphics()
{
  LoadInterfaceGraphicsTable(PreloadConvertStep());
  LoadInterfaceFrameTable();
}

void COrvanePreload::PreloadLiveGameState()
{
  m_game.RenewLiveState();
}

// The list is filled now; its entries name sequences, so they are read
// with the character definitions, after the layer game has listed them.
void COrvanePreload::PreloadQuellorBackgrounds()
{
  GetQuellorBackgroundTable().Fill();
}

void COrvanePreload::PreloadCharacterTables()
{
  CFrameLoadSteps steps;
  SetConvertStep(steps);
  GetCharacterIconTable().SetLoadSteps(steps);
  GetMinimapFrameTable().SetLoadSteps(steps);
  GetCharacterPortraitTable().SetLoadSteps(steps);
  // The portraits name their head icons, and the roster's characters read
  // their portraits; a new game clones them.
  LoadCharacterIconTable();
  LoadCharacterPortraitTable();
  CStartingRosterTable::Build();
}

void COrvanePreload::PreloadLayerGame()
{
  m_game.PreloadResources();
}

void COrvanePreload::PreloadGameCursors()
{
  LoadGameCursorTable();
}

// Every screen finds its definition, and the map view takes the rectangle the
// interface layout leaves it. No screen can be laid out without the layout:
// missing, it ends the start-up naming the file.
void COrvanePreload::PreloadCustomRules()
{
  COrvaneCustomRules* custom = GetOrvaneCustomRules(m_game.GetRules());
  if (custom == nullptr) {
    FatalError("Fatal Not Found Error", "Can not find the interface layout: the \"Custom Rules\" of \"Rules.txt\" "
                                        "are missing or do not hold a COrvaneCustomRules object.");
  }
  custom->EnsureMenuDefinitions();
  const SIntPair& position = custom->GetScreenPos();
  const SIntPair& size = custom->GetScreenSize();
  if (size.x != 0 && size.y != 0) {
    const CRect mapView{position.x, position.y, position.x + size.x, position.y + size.y};
    m_game.SetViewport(&mapView);
  }
}

void COrvanePreload::PreloadMinimapFrames()
{
  LoadMinimapFrameTable();
}

void COrvanePreload::PreloadCharacterDefinitions()
{
  LoadCharacterDefinitions();
  // Every background is read now (a missing file written with its
  // defaults), so that the team selection reads none while it runs.
  CDefinitionTable& backgrounds = GetQuellorBackgroundTable();
  for (int i = 0; i < backgrounds.GetEntryCount(); ++i) {
    backgrounds.GetEntry(i);
  }
}

void COrvanePreload::PreloadVisionCursor()
{
  // The default rank of new characters ("Ensign") is looked up by the
  // roster's own reset.
  m_visionCursorIndex = FindGameCursor("Vision Cursor");
}

void COrvanePreload::PreloadNewGameState()
{
  m_game.GetOrvaneSaveData().ResetForNewGame();
}

// The game's menu-background load yields no picture (the game draws its
// menus itself), so there is none to release.
void COrvanePreload::PreloadMenuBackground() {}

void COrvanePreload::PreloadPauseIndicator()
{
  CSequenceTable& sequences = GetSequenceTable();
  const int index = sequences.Find("Pause Indicator");
  m_pauseIndicator = index >= 0 ? sequences.GetSequence(index) : nullptr;
}

void COrvanePreload::PreloadCategoryMasks()
{
  // The enemies hear the footsteps of the parts that carry the first; squad
  // members' beams pass through each other; the minimap leaves dead bodies
  // out; stunned characters carry the last, so psyche displacement passes
  // them by. A missing category ends the program, the first missing named.
  SCategoryMasks masks;
  masks.selectable = NeededCategoryMask("Is Selectable As Team Member");
  masks.teamMember = NeededCategoryMask("Team Member");
  masks.deadBodies = NeededCategoryMask("Dead Bodies");
  masks.psycheImmune = NeededCategoryMask("Immune to Psyche Displacement");
  m_game.GetRoles().GetTuning().SetCategoryMasks(masks);
}

void COrvanePreload::PreloadDefaultCursor()
{
  m_game.SetDefaultCursor(GetToolkitCursor(0));
}

void COrvanePreload::PreloadDifficulty()
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  state.GetMissionProgress().SetDifficulty(
      ReadSettingInt(GetSettingsFileName(), "Options", "Difficulty", kDefaultDifficulty));
  m_game.GetRoles().GetOptions().SetDifficulty(state.GetMissionProgress().GetDifficulty());
}

void COrvanePreload::PreloadLoadingDone()
{
  m_game.EndLoadingScreen();
}

// The toolkit's game view is the map view as it was placed (clipped to the
// screen), not the layout's "Screen Pos" plus "Screen Size": a layout larger
// than the screen would name pixels the game never repaints.
void COrvanePreload::PreloadInterfaceScreen()
{
  m_game.PublishGameView();
}

void COrvanePreload::PreloadMainMenu()
{
  m_game.ShowMainMenu();
}
