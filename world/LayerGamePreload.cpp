// The layer game's start-up preload and its menu background.

#include "world/LayerGame.h"

#include "core/ArchiveTree.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/KeyboardState.h"
#include "core/ObjectFileTable.h"
#include "core/PersistentObject.h"
#include "core/SettingsFile.h"
#include "core/TextObjectFile.h"
#include "graphics/ColorTables.h"
#include "graphics/Font.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/ScreenDepth.h"
#include "graphics/ScreenFrame.h"
#include "graphics/Sequence.h"
#include "items/InventoryDefinitionTables.h"
#include "items/ResourceTableLoaders.h"
#include "kernel/CategoryList.h"
#include "kernel/DefinitionLists.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/GroundTextureTable.h"
#include "rules/DefinitionLoaders.h"
#include "rules/DialogScript.h"
#include "rules/SurfaceType.h"
#include "sound/SoundBank.h"
#include "world/LayerGameResources.h"

#include <string>

namespace
{

constexpr const char* kRulesFile = "Rules.txt";
constexpr const char* kDebugFontName = "Courier";
constexpr int kConvertStep = 10;
constexpr int kConvertWithDitherStep = 11;

bool ReadOption(const char* key)
{
  return ReadSettingInt(GetSettingsFileName(), "Options", key, 0) != 0;
}

// Textures are converted to the screen's pixels as they load; dithered on
// screens of more than 8 bits.
int ConvertStepForScreen()
{
  return GetScreenBitDepth() == 8 ? kConvertStep : kConvertWithDitherStep;
}

void SetSingleStep(CFrameLoadSteps& steps, int step)
{
  steps.Clear();
  steps.AddStep(step);
}

void LoadEveryEntry(CIndexedResourceTable& table)
{
  for (int i = 0; i < table.GetEntryCount(); ++i) {
    if (!table.IsItemLoaded(i) && !table.IsItemLoading(i)) {
      table.LoadEntry(i);
    }
  }
}

void LoadDefinitionLists()
{
  LoadInventoryTypeList();
  LoadInventoryDefinitions();
  LoadDeathBehaviorList();
  LoadDamageTypeList();
  GetDamageTypeList()->FindOrFatal("Unavoidable");
  LoadCategoryList();
}

void LoadTextureTables()
{
  CFrameLoadSteps steps;
  SetSingleStep(steps, ConvertStepForScreen());
  GetAnimatedTextureTable().SetLoadSteps(steps);
  GetGroundTextureTable().SetLoadSteps(steps);
  LoadAnimatedTextureFolder(GetAnimatedTextureTable(), "Animated Textures", "Animated Textures");
  LoadFrameTable(GetGroundTextureTable(), "Ground Textures", "Textures");
  LoadWaterWarpEffectFolder(GetWaterWarpEffectTable(), "Water Warp Effects", "Water Warp Effects");
  if (ReadOption("Pre-load all textures")) {
    LoadEveryEntry(GetGroundTextureTable());
    LoadEveryEntry(GetAnimatedTextureTable());
  }
}

std::string NoModelsMessage()
{
  std::string message = "The game has no models: the \"Models\" folder of the data is missing or empty";
  if (const char* archive = GetArchiveTree().FindRefusedArchiveAt("Models/")) {
    message += std::string(", and its archive \"") + archive + "\" is damaged";
  }
  return message + ".";
}

void LoadModelAndSequenceTables()
{
  LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels");
  LoadModelFolder(GetModelTable(), "Models", "Models");
  if (GetModelTable().GetCount() == 0) {
    // Every part of every map is drawn with a model: without any the game
    // would end at the first map instead.
    FatalError("Fatal Not Found Error", NoModelsMessage().c_str());
  }
  GetModelTable().GetModel(0);
  CFrameLoadSteps steps;
  SetSingleStep(steps, kConvertWithDitherStep);
  GetSequenceTable().SetLoadSteps(steps);
  LoadSequenceTable(GetSequenceTable(), "Sequences", "Sequences");
  if (ReadOption("Pre-load all models")) {
    LoadEveryEntry(GetModelTable());
  }
}

// Every rule the game reads comes from here (the first map, the spawn point,
// the camera's bounds, the fonts): a game without them cannot start, so a
// missing or foreign file ends the program with a box that names it.
std::unique_ptr<CRules> ReadRules()
{
  CPersistentObject* object = nullptr;
  {
    CSourceNameScope source(kRulesFile);
    object = LoadObjectFile(kRulesFile, kOpenRead, false);
  }
  auto* rules = dynamic_cast<CRules*>(object);
  if (rules == nullptr) {
    delete object;
    FatalError("Fatal Not Found Error",
               "Can not find the rules: \"Rules.txt\" is missing or does not hold a CRules object.");
  }
  return std::unique_ptr<CRules>(rules);
}

} // namespace

void CLayerGame::PreloadResources()
{
  CGameApplication::Preload(nullptr);
  CreateNetSession();
  GetPlayerViewTable()->AddPlayer(0);
  LoadLayerGameCursors();
  GetKeyboardState().Clear(true);
  GiveFramesThePalette();
  ResizeFrames();

  LoadSurfaceTypeList();
  LoadEveryEntry(GetSurfaceTypeTable());
  LoadDefinitionLists();
  SetCharacterCategoryMasks(GetCategoryList().GetMaskOrFatal("Player"), GetCategoryList().GetMaskOrFatal("Enemy"));

  LoadTextureTables();
  GetLevelSoundBank().LoadFolder("Levels", ".wav", ".ogg");
  LoadModelAndSequenceTables();

  m_rules = ReadRules();
  CFontTable& fonts = GetFontTable();
  CFont* debugFont = fonts.GetFont(fonts.FindOrFatal(kDebugFontName));
  // The root window stands over the screen until the game base's view frame
  // takes its place.
  SetFonts(GetScreenFrame(), fonts.GetFont(m_rules->GetWindowFont()), debugFont);
  PlayMusicTrack(m_rules->GetStartupSong());

  DeleteAllLayers();
  SetActiveControlMapper(GetControlMapper(0));
  m_menuBackground = LoadMenuBackground();
}

// Eight-bit views draw in the game's colours; deeper ones keep the palette
// for the blends that look colours up in it.
void CLayerGame::GiveFramesThePalette()
{
  m_viewFrame->SetPalette(GetGamePalette());
  m_zoomFrame->SetPalette(GetGamePalette());
}

std::unique_ptr<CFrame> CLayerGame::LoadMenuBackground()
{
  CFrameLoadSteps steps;
  for (int step : {3, 5, 6, ConvertStepForScreen()}) {
    steps.AddStep(step);
  }
  auto frame = std::make_unique<CFrame>();
  if (frame->LoadFrameFile("Interface", "Menu Background", &steps, true, 0) ||
      frame->LoadTGA("Interface/Menu Background.tga", &steps, nullptr, 0)) {
    return frame;
  }
  return nullptr;
}
