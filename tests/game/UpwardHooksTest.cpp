// The one list of upward hooks: every place where a folder reaches code of a
// folder after it without including it (an interface or function registered
// from above, a list found by its title, a class found by its name), with
// the file that sets it. The game links every folder, so here the program's
// own registrations have run: each hook set at start-up must be set, and each
// hook that belongs to a live object must be empty while none lives.
//
// A new upward hook is added to these tables.
//
// Four more reach up by argument rather than registration, and so need no
// check here: ApplicationMain (core/ApplicationShell.h) gets the game's
// loader, LoadGameData, from game/Main.cpp; the application and the layer
// game get the loading pictures (core/IntroPictures.h) that
// game/saves/LoadGameData.cpp makes of frontend/screens/LoadingPictures.h; the live game
// state gets its player reports (missions/OrvanePlayerReports.h) from the
// game object that owns it (game/Orvane.cpp, checked in
// LiveStateReportsTest); the scripted window (platform/ScriptedWindow.h) gets
// the handler of its report lines, which writes the window tree, from
// game/ProgramMain.cpp that makes it.

#include "core/ApplicationMovies.h"
#include "core/ApplicationScores.h"
#include "core/ApplicationScreen.h"
#include "core/ApplicationSound.h"
#include "core/ApplicationWindowToolkit.h"
#include "core/ClassRegistry.h"
#include "core/FileHandle.h"
#include "core/FileList.h"
#include "core/ObjectLocators.h"
#include "core/PersistentObject.h"
#include "frontend/hooks/ButtonBoxGame.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hooks/InGameMenuGame.h"
#include "frontend/hooks/InfoBarGame.h"
#include "frontend/hooks/MainMenuGame.h"
#include "frontend/hooks/MinimapGame.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/hooks/SavedGameAccess.h"
#include "frontend/screens/GameOptions.h"
#include "frontend/windows/InterfaceWindows.h"
#include "graphics/ModelDescriptions.h"
#include "items/orvane/ItemUse.h"
#include "kernel/RunningGame.h"
#include "missions/ClientTeamInfoCreator.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetGameHandler.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "scripting/orvane/ShootEnergyWeaponAction.h"
#include "sound/MusicPlayer.h"
#include "ui/ClickTracker.h"
#include "world/LayerGameHooks.h"

#include <gtest/gtest.h>

namespace
{

struct SHook {
  const char* hook;  // what the lower folder reaches, and the header that declares it
  const char* setBy; // the file of the higher folder that sets it
  bool (*isSet)();
};

// Registered before main by the objects of the folders above.
const SHook kStartUpHooks[] = {
    {"SetScreenFactory (core/ApplicationScreen.h): the screen", "graphics/ScreenFrame.cpp",
     [] { return GetScreenFactory() != nullptr; }},
    {"SetGamePaletteLoader (core/ApplicationScreen.h)", "graphics/GamePalette.cpp",
     [] { return GetGamePaletteLoader() != nullptr; }},
    {"SetApplicationMovies (core/ApplicationMovies.h)", "sound/MoviePlayer.cpp",
     [] { return GetApplicationMovies() != nullptr; }},
    {"SetApplicationSound (core/ApplicationSound.h)", "sound/SoundDevice.cpp", &IsApplicationSoundRegistered},
    {"SetApplicationWindowToolkit (core/ApplicationWindowToolkit.h)", "ui/WindowToolkit.cpp",
     &IsApplicationWindowToolkitRegistered},
    {"SetScoresFactory (core/ApplicationScores.h): the high-score table", "missions/HighScoreTable.cpp",
     [] { return GetScoresFactory() != nullptr; }},
    // Two from the layer game's tables, one from the water warp effect.
    {"SetRunningGameSource (kernel/RunningGame.h): a map's keys, flag reports and view message", "world/LayerGame.cpp",
     [] { return GetRunningGameSource() != nullptr; }},
    {"RegisterSourceFileLocator (core/ObjectLocators.h)", "world/LayerGameLocators.cpp, world/WaterWarpEffectFrame.cpp",
     [] { return GetSourceFileLocatorCount() >= 3; }},
    {"RegisterObjectFlagQuery (core/ObjectLocators.h)", "world/LayerGameLocators.cpp",
     [] { return GetObjectFlagQueryCount() >= 1; }},
    {"RegisterStateQuery (core/ObjectLocators.h)", "world/LayerGameLocators.cpp",
     [] { return GetStateQueryCount() >= 1; }},
    {"SetModelDescriptions (graphics/ModelDescriptions.h)", "rules/DialogScript.cpp",
     [] { return GetModelDescriptions() != nullptr; }},
    {"CMinimapPointsMessage::SetReceiver (net/MinimapPointsMessage.h)", "game/interface/OrvaneMinimap.cpp",
     [] { return CMinimapPointsMessage::GetReceiver() != nullptr; }},
    {"SetMapPointConverter (ui/ClickTracker.h): the click trackers' map points", "world/LayerGameViews.cpp",
     [] { return GetMapPointConverter() != nullptr; }},
    {"SetNetGameHandler (net/NetGameHandler.h): the mission and ready messages", "game/flow/OrvaneMission.cpp",
     [] { return GetNetGameHandler() != nullptr; }},
    {"SetMapViewportSetter (rules/orvane/OrvaneCustomRules.h): the custom rules' map view", "world/LayerGameViews.cpp",
     [] { return GetMapViewportSetter() != nullptr; }},
    {"SetWeaponShotFunction (scripting/orvane/ShootEnergyWeaponAction.h): the energy beam",
     "game/input/OrvaneWeaponFire.cpp", [] { return GetWeaponShotFunction() != nullptr; }},
    {"SetHolderInventoryFocusRefresher (items/orvane/ItemUse.h): the inventory bar", "game/input/OrvaneWeaponFire.cpp",
     [] { return GetHolderInventoryFocusRefresher() != nullptr; }},
    {"SetClientTeamInfoCreator (missions/ClientTeamInfoCreator.h): the team bar's records",
     "frontend/hud/ClientTeamInfo.cpp", [] { return GetClientTeamInfoCreator() != nullptr; }},
    {"SetMinimapGame (frontend/hooks/MinimapGame.h): the minimap's map, points and view command",
     "game/interface/OrvaneMinimapView.cpp", [] { return GetMinimapGame() != nullptr; }},
    {"SLayerGameHooks::makeTemporaryEntity (world/LayerGameHooks.h): an effect's short-lived entity",
     "entities/LayerGameEntityHooks.cpp", [] { return GetLayerGameHooks().makeTemporaryEntity != nullptr; }},
    {"SLayerGameHooks::registerAnimatedEntityMessages and registerOverlayMessages: the entity kinds' net messages",
     "entities/LayerGameEntityHooks.cpp",
     [] {
       const SLayerGameHooks& hooks = GetLayerGameHooks();
       return hooks.registerAnimatedEntityMessages != nullptr && hooks.registerOverlayMessages != nullptr;
     }},
    {"SLayerGameHooks::startPlayerControl: a debug player's control AI", "ai/control/PlayerControlAI.cpp",
     [] { return GetLayerGameHooks().startPlayerControl != nullptr; }},
    {"SLayerGameHooks::spawnAt: a spawn point's AI", "scripting/triggers/SpawnPointAI.cpp",
     [] { return GetLayerGameHooks().spawnAt != nullptr; }},
    {"SLayerGameHooks::finishProcess: a process handed to a game without processes",
     "scripting/screenplay/GameScriptManager.cpp", [] { return GetLayerGameHooks().finishProcess != nullptr; }},
};

// Set by an object of a folder above while it lives, and emptied with it.
const SHook kHooksOfLiveObjects[] = {
    {"SetLoadingScreenTick (core/FileHandle.h)", "world/LoadingScreen.cpp (while a loading screen runs)",
     [] { return GetLoadingScreenTick() != nullptr; }},
    {"SetObjectLoadCallback (core/PersistentObject.h)", "world/LoadingScreen.cpp (while a loading screen runs)",
     [] { return GetObjectLoadCallback() != nullptr; }},
    {"SetMusicNextTrackFunction (sound/MusicPlayer.h)", "game/flow/NextMusicTrack.cpp (while the game object lives)",
     [] { return GetMusicNextTrackFunction() != nullptr; }},
    {"SetControlLock (frontend/hooks/ControlLock.h), through CGameHooks",
     "game/Orvane.cpp (while the game object lives)", [] { return GetControlLock() != nullptr; }},
    {"SetInterfaceWindows (frontend/windows/InterfaceWindows.h)", "game/Orvane.cpp (while the game object lives)",
     [] { return GetInterfaceWindows() != nullptr; }},
    {"SetGameOptions (frontend/screens/GameOptions.h)", "game/Orvane.cpp (while the game object lives)",
     [] { return GetGameOptions() != nullptr; }},
    {"SetInGameCommands (frontend/hooks/InGameCommands.h), through CGameHooks",
     "game/Orvane.cpp (while the game object lives)", [] { return GetInGameCommands() != nullptr; }},
    {"SetMissionFlow (frontend/hooks/MissionFlow.h), through CGameHooks",
     "game/Orvane.cpp (while the game object lives)", [] { return GetMissionFlow() != nullptr; }},
    {"SetSavedGameAccess (frontend/hooks/SavedGameAccess.h): the save and load screens' saving, loading and deleting",
     "game/Orvane.cpp (while the game object lives)", [] { return GetSavedGameAccess() != nullptr; }},
    {"SetInGameMenuGame (frontend/hooks/InGameMenuGame.h): the in-game menus' restarts, end of game and chosen map",
     "game/Orvane.cpp (while the game object lives)", [] { return GetInGameMenuGame() != nullptr; }},
    {"SetButtonBoxGame (frontend/hooks/ButtonBoxGame.h): the button box's commands and screens",
     "game/Orvane.cpp (while the game object lives)", [] { return GetButtonBoxGame() != nullptr; }},
    {"SetInfoBarGame (frontend/hooks/InfoBarGame.h), through CGameHooks: the info item and the bar's commands",
     "game/Orvane.cpp (while the game object lives)", [] { return GetInfoBarGame() != nullptr; }},
    {"SetMainMenuGame (frontend/hooks/MainMenuGame.h), through CGameHooks: ending a game, a new campaign",
     "game/Orvane.cpp (while the game object lives)", [] { return GetMainMenuGame() != nullptr; }},
};

struct SNamedHook {
  const char* name;
  const char* reachedFrom; // the lower files that use the name
  const char* setBy;       // the file that registers it
};

// Lists that an enumeration property of a lower folder finds by their title.
const SNamedHook kListsByTitle[] = {
    {"Sounds", "graphics/Model.cpp", "sound/SoundBank.cpp"},
    {"Damage Types", "graphics/Model.cpp", "kernel/DefinitionLists.cpp"},
    {"Surface Types", "graphics/Model.cpp", "kernel/DefinitionLists.cpp"},
    {"Dialog Scripts", "graphics/Model.cpp", "rules/DialogScript.cpp"},
};

// Classes a lower folder names: the base of an object property, a default
// class, or a class it creates or compares with.
const SNamedHook kClassesByName[] = {
    {"CLayerPart", "core/ObjectHolder.cpp", "kernel/LayerPart.cpp"},
    {"CLayerPartAI", "graphics/Model.cpp", "kernel/LayerPartAI.cpp"},
    {"CEntityBase", "graphics/Model.cpp", "kernel/EntityBase.cpp"},
    {"CFidgetSettings", "graphics/Model.cpp", "entities/FidgetSettings.cpp"},
    {"CAction", "graphics/RotationSequence.cpp", "kernel/Action.cpp"},
    {"CPlaySoundAction", "kernel/Action.cpp", "scripting/actions/sound/PlaySoundAction.cpp"},
    {"CPlaySoundBySurfaceTypeAction", "kernel/Action.cpp", "scripting/actions/sound/PlaySoundBySurfaceTypeAction.cpp"},
    {"CEntityMovable", "kernel/map/PathCollideChecker.cpp", "entities/EntityMovable.cpp"},
    {"CEntityCharacter", "kernel/map/PathCollideChecker.cpp", "entities/EntityCharacter.cpp"},
    {"CDoorAI", "kernel/map/WayPointMapBuild.cpp, world/LayerGameMaps.cpp", "ai/devices/DoorAI.cpp"},
    {"COldBadPatrolAI", "world/LayerGameMaps.cpp", "ai/patrol/OldBadPatrolAI.cpp"},
    {"CEntityOrvaneTeamMember", "entities/EntityDestructable.cpp", "game/players/EntityOrvaneTeamMember.cpp"},
    {"CInventory", "rules/Rules.cpp", "items/Inventory.cpp"},
    {"CInventoryItem", "rules/StartingInventoryDefinition.cpp", "items/InventoryItem.cpp"},
    {"COrvaneInventoryItem", "rules/StartingInventoryDefinition.cpp", "items/orvane/OrvaneInventoryItem.cpp"},
    {"CPositionedAction", "items/orvane/ItemUse.cpp", "entities/actions/PositionedAction.cpp"},
    {"CHealthItem", "items/orvane/ItemUse.cpp", "entities/HealthItem.cpp"},
    {"CEnergyStorageItem", "items/orvane/ItemUse.cpp", "entities/EnergyStorageItem.cpp"},
    {"CEntityProjectile", "items/orvane/OrvaneWeaponInventoryItem.cpp", "entities/EntityProjectile.cpp"},
    {"COrvaneMenuDefinition", "rules/orvane/AnimatedMenuInfo.cpp, rules/orvane/MenuClassTable.cpp",
     "frontend/orvane/OrvaneMenuDefinition.cpp"},
    {"COrvaneMainMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneMainMenu.cpp"},
    {"COrvaneTeamSelectionMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneTeamSelectionMenu.cpp"},
    {"COrvaneBriefingMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneBriefingMenu.cpp"},
    {"COrvaneObjectivesDisplay", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneObjectivesDisplay.cpp"},
    {"COrvaneEndGameDisplay", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneEndGameDisplay.cpp"},
    {"COrvaneDebriefingMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneDebriefingMenu.cpp"},
    {"COrvaneSaveGameMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneSaveGameMenu.cpp"},
    {"COrvaneLoadGameMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneLoadGameMenu.cpp"},
    {"COrvaneConfigControlMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneConfigControlMenu.cpp"},
    {"COrvaneConfirmDialogMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneConfirmDialogMenu.cpp"},
    {"COrvaneChooseNetGameMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneChooseNetGameMenu.cpp"},
    {"COrvaneNetLobbyMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneNetLobbyMenu.cpp"},
    {"COrvaneCreditsMenu", "rules/orvane/MenuClassTable.cpp", "frontend/orvane/OrvaneCreditsMenu.cpp"},
    {"CShootEnergyWeaponAction", "entities/actions/UseWeaponAction.cpp",
     "scripting/orvane/ShootEnergyWeaponAction.cpp"},
};

TEST(UpwardHooks, EveryHookRegisteredAtStartUpIsSet)
{
  for (const SHook& hook : kStartUpHooks) {
    EXPECT_TRUE(hook.isSet()) << hook.hook << " is not set; " << hook.setBy << " sets it";
  }
}

TEST(UpwardHooks, AHookOfALiveObjectIsEmptyWhileNoneLives)
{
  for (const SHook& hook : kHooksOfLiveObjects) {
    EXPECT_FALSE(hook.isSet()) << hook.hook << " is set with no owner alive; " << hook.setBy << " sets it";
  }
}

TEST(UpwardHooks, EveryListReachedByTitleIsRegistered)
{
  for (const SNamedHook& list : kListsByTitle) {
    EXPECT_NE(GetNamedListRegistry().FindList(list.name), nullptr)
        << "\"" << list.name << "\", which " << list.reachedFrom << " uses, is not registered; " << list.setBy
        << " registers it";
  }
}

TEST(UpwardHooks, EveryClassReachedByNameIsRegistered)
{
  for (const SNamedHook& named : kClassesByName) {
    EXPECT_NE(CClassRegistry::Get().FindClass(named.name), nullptr)
        << named.name << ", which " << named.reachedFrom << " names, is not registered; " << named.setBy
        << " registers it";
  }
}

} // namespace
