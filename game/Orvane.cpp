/*
 * Joins the layer game to the role objects held in m_roles: many overrides run the layer game's
 * step first and then pass the call to the role concerned. Both constructors tie the report sender
 * to the live state, publish the object through GetOrvane and hand out addresses of roles as
 * hooks. The destructor undoes this in a strict order while the roles still live: windows, live
 * state, then hooks. Little logic stays here, chiefly building the energy beam, mapping mouse
 * buttons, choosing the cursor and reporting the pause state.
 */
#include "game/Orvane.h"

#include "ai/combat/ShotAI.h"
#include "core/LocalizedTextTable.h"
#include "core/MouseState.h"
#include "core/SettingsFile.h"
#include "entities/EntityAnimatedViewArea.h"
#include "entities/PulvarShot.h"
#include "frontend/hooks/GameHooks.h"
#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/screens/ControlsConfigWindow.h"
#include "frontend/windows/DialogWindow.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "game/flow/GameFlowScreens.h"
#include "game/flow/NextMusicTrack.h"
#include "game/input/OrvaneTypedWords.h"
#include "game/interface/GameCursorTable.h"
#include "game/interface/OrvaneScreenWindow.h"
#include "game/messages/GameEventMessage.h"
#include "game/messages/ItemStateMessage.h"
#include "game/messages/NetMessageRegistration.h"
#include "game/messages/OmnivexTextMessage.h"
#include "game/pause/PauseTimeWindow.h"
#include "game/players/GamePlayerTable.h"
#include "game/saves/ResolveDefinitionPath.h"
#include "graphics/Frame.h"
#include "graphics/Sequence.h"
#include "items/orvane/ItemUse.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/effects/SimpleOverlayEffect.h"
#include "kernel/effects/SimpleWarpEffect.h"
#include "kernel/map/ModelRenderEffect.h"
#include "missions/OrvaneSaveData.h"
#include "net/MenuTextMessage.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetPacket.h"
#include "net/NetSession.h"
#include "net/NoiseDebugMessage.h"
#include "net/ObjectiveLineMessage.h"
#include "net/PlayerReadyMessage.h"
#include "net/ReadyQueryMessage.h"
#include "net/RequestObjectivesMessage.h"
#include "rules/DialogScript.h"
#include "scripting/screenplay/GameScriptManager.h"
#include "sound/SoundBank.h"
#include "sound/SoundDevice.h"
#include "ui/ControlMapper.h"
#include "ui/CursorTable.h"
#include "world/MinimapCache.h"

#include <limits>
#include <type_traits>

namespace
{
COrvane* g_game = nullptr;

// Clears the hook while it still reaches the game: a newer game may have
// taken it since.
template <class Hook> void ForgetHook(Hook* (*get)(), void (*set)(Hook*), std::type_identity_t<Hook>* game)
{
  if (get() == game) {
    set(nullptr);
  }
}
} // namespace

COrvane* GetOrvane()
{
  return g_game;
}

// The members are built before the body runs, roles first, then the sender, then the live state,
// so the addresses passed on below belong to finished objects. This constructor neither reads the
// options nor registers the definition path resolver.
COrvane::COrvane() : m_saveData(std::make_unique<COrvaneSaveData>())
{
  m_saveData->SetPlayerReports(&m_reportSender);
  g_game = this;
  InstallHooks();
}

COrvane::COrvane(CIntroPictures* loadingPictures)
    : CLayerGame(loadingPictures), m_saveData(std::make_unique<COrvaneSaveData>())
{
  m_saveData->SetPlayerReports(&m_reportSender);
  RegisterDefinitionPathResolver();
  // The game's items replace the engine's counted and charged kinds.
  MarkEngineItemClassesAbstract();
  g_game = this;
  m_roles.GetOptions().Read();
  InstallHooks();
}

void COrvane::Preload(CLoadingPictures* /*loadingPictures*/)
{
  m_roles.GetPreload().Run();
}

void COrvane::RenewLiveState()
{
  // The new state is built before the old one is destroyed, and the pointer already holds the new
  // one while the old goes. A pointer or reference taken earlier through GetSaveData or
  // GetOrvaneSaveData dangles afterwards.
  m_saveData = std::make_unique<COrvaneSaveData>();
  m_saveData->ResetProperties();
  // The new state tells the players' screens what happens (a member's
  // health to the team bar among it) through the game, as the first did.
  m_saveData->SetPlayerReports(&m_reportSender);
}

void COrvane::PreloadPlayers(CLayer* layer, int count, const char* spawnName, const SFloatPair* offset)
{
  // A team waiting to enter takes the place of the layer game's player characters; count is then
  // unused.
  if (m_roles.GetSquad().GetPendingTeam().empty()) {
    CLayerGame::PreloadPlayers(layer, count, spawnName, offset);
  } else {
    m_roles.GetSquad().EnterPendingTeam(layer, spawnName, offset);
  }
}

void COrvane::AddPartToLayer(CLayerPart* part, CLayer* layer)
{
  CLayerGame::AddPartToLayer(part, layer);
  m_roles.GetSquad().OnPartAddedToLayer(part, layer);
}

void COrvane::RemovePartFromLayer(CLayerPart* part, CLayer* layer)
{
  // The squad is told after the layer game has done its removal, so the part must still be alive
  // when the base call returns.
  CLayerGame::RemovePartFromLayer(part, layer);
  m_roles.GetSquad().OnPartRemovedFromLayer(part, layer);
}

// Hands out raw addresses of roles inside m_roles, so a hook must not outlive this object. A
// setter added here for a role needs its counterpart in RemoveHooks, or the hook would dangle once
// the game is gone.
void COrvane::InstallHooks()
{
  InstallNextMusicTrack();
  SetInterfaceWindows(&m_roles.GetInterfaceWindows());
  SetGameOptions(&m_roles.GetOptions());
  SetSavedGameAccess(&m_roles.GetSaveGames());
  SetInGameMenuGame(&m_roles.GetInGameMenus());
  SetButtonBoxGame(&m_roles.GetButtonBoxSide());
  InstallTypedWords();
  SGameHooks hooks;
  hooks.inGameCommands = &m_roles.GetBars();
  hooks.missionFlow = &m_roles.GetGameFlow();
  hooks.infoBarGame = &m_roles.GetInfoItemSide();
  hooks.mainMenuGame = &m_roles.GetGameFlow();
  hooks.netGameStarter = &m_roles.GetGameFlow();
  hooks.controlLock = &m_roles.GetPause();
  CGameHooks::Register(this, hooks);
  SGameRoleInterfaces roleInterfaces;
  roleInterfaces.minimapPoints = &m_roles.GetMinimap();
  roleInterfaces.selection = &m_roles.GetPlayers();
  roleInterfaces.windowsOverPlay = &m_roles.GetInGameMenus();
  SetRoleInterfaces(roleInterfaces);
}

void COrvane::RemoveHooks()
{
  ForgetHook<CInterfaceWindows>(&::GetInterfaceWindows, &SetInterfaceWindows, &m_roles.GetInterfaceWindows());
  ForgetHook<CGameOptions>(&GetGameOptions, &SetGameOptions, &m_roles.GetOptions());
  ForgetHook<CSavedGameAccess>(&GetSavedGameAccess, &SetSavedGameAccess, &m_roles.GetSaveGames());
  ForgetHook<CInGameMenuGame>(&GetInGameMenuGame, &SetInGameMenuGame, &m_roles.GetInGameMenus());
  ForgetHook<CButtonBoxGame>(&GetButtonBoxGame, &SetButtonBoxGame, &m_roles.GetButtonBoxSide());
  CGameHooks::Clear(this);
  SetRoleInterfaces({});
}

COrvane::~COrvane()
{
  // The windows go before the game's state. The host-lost report tells the
  // player table when it closes, which it cannot when freed with the tree.
  if (CGamePlayerTable* table = m_roles.GetPlayers().GetPlayerTable()) {
    table->CloseHostLostReport();
  }
  DeleteWindows();
  m_roles.GetDialogLines().DestroyDialogWindow();
  // The toolkit frees closed windows later: the pause-time window must not
  // reach this game then.
  if (CPauseTimeWindow* window = CPauseTimeWindow::GetCurrent(); window != nullptr && window->GetGame() == this) {
    window->DetachGame();
  }
  // The live state goes while the roles still live: a screenplay it holds
  // resumes the game it paused as it goes, which reaches the pause role.
  m_saveData.reset();
  // Runs after the live state has gone, so a screenplay resuming the game on its way out still
  // finds the hooks in place, and before m_roles is destroyed, since the comparisons need the
  // roles' addresses.
  RemoveHooks();
  g_game = nullptr;
}

CLiveState* COrvane::GetSaveData()
{
  return m_saveData.get();
}

CPulvarShot* COrvane::FireWeaponShot(CLayer* layer, CLayerPart* shooter, COrvaneWeaponInventoryItem* weapon,
                                     const SFloatPair& origin, const SFloatPair& direction, const SShotLook& look)
{
  if (layer == nullptr) {
    return nullptr;
  }
  auto* shot = new CPulvarShot();
  shot->ResetProperties();
  if (look.outsideColor) {
    shot->SetOutsideColor(*look.outsideColor);
  }
  if (look.middleColor) {
    shot->SetMiddleColor(*look.middleColor);
  }
  shot->SetRenderingHeightFloat(look.height);
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(weapon);
  // A missing definition counts as -1, the same as an item without a limit. A range of 12 caps the
  // beam at 12, a range of 0 at 0, and -1 leaves it at the largest float.
  const float range = definition != nullptr ? definition->GetItemRange() : -1.0f;
  shot->SetDuration(weapon != nullptr ? weapon->GetShotDuration() : 0.0f);
  // A negative range is no limit: the beam grows until its duration ends.
  shot->SetMaxLength(range >= 0.0f ? range : std::numeric_limits<float>::max());
  shot->SetDirection(direction);
  shot->SetOrigin(origin);
  shot->SetCreatedBy(shooter);
  shot->SetWeapon(weapon);
  shot->AddAI(new CShotAI());
  // Colours, length, direction, origin and shooter are set before this and before AddPart, so the
  // layer receives a finished shot. The caller gets a pointer to the same object that was given to
  // the layer.
  shot->CreateFlashes(layer);
  layer->AddPart(shot);
  return shot;
}

bool COrvane::GetControlUpdateFlag()
{
  return CLayerGame::GetControlUpdateFlag() && !m_roles.GetPause().AreControlsLocked();
}

void COrvane::RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  // The order of these calls has to stay: the layer game's types come first, and the numbers 12 to
  // 16 given in the header for host-to-player messages rest on it. Host and player must register
  // alike for a type number to mean the same on both sides.
  CLayerGame::RegisterNetMessages(hostToPlayer, playerToHost);
  RegisterHostToClientMessages(hostToPlayer);
  RegisterItemNetMessages(hostToPlayer);
  RegisterClientToHostMessages(playerToHost);
  RegisterLobbyMessages(hostToPlayer, playerToHost);
  RegisterScreenMessages(hostToPlayer, playerToHost);
}

CAnimatedMenuInfo* COrvane::FindInterfaceEntry(int menuId) const
{
  return m_roles.GetInterfaceWindows().FindRulesEntry(menuId);
}

std::unique_ptr<CPlayerViewTable> COrvane::MakePlayerViewTable()
{
  return std::make_unique<CGamePlayerTable>(this);
}

CJWindow* COrvane::GetDialogWindow()
{
  return m_roles.GetDialogLines().GetDialogWindow();
}

int COrvane::MapMouseButton(int button)
{
  const int scheme = m_roles.GetOptions().GetControlScheme();
  // The middle button is settled first, because the swap of scheme 0 below would turn 2 into 0.
  // Under scheme 0, left 0 becomes 1 and right 1 becomes 0; under scheme 1 both pass unchanged.
  // With a scheme such as 3, the middle button also falls through to 0.
  if (button == 2 && (scheme == 0 || scheme == 1)) {
    return 2;
  }
  if (scheme == 1) {
    return button;
  }
  if (scheme == 0) {
    return button == 0 ? 1 : 0;
  }
  return 0;
}

bool COrvane::IsNetworkGameRunning()
{
  const CNetSession* session = GetNetSession();
  return session != nullptr && session->IsRunning();
}

void COrvane::Render()
{
  if (m_roles.GetUpdateStep().IsRenderingEnabled()) {
    CLayerGame::Render();
  } else {
    m_roles.GetOverlays().WriteGameScreenShot();
  }
}

void COrvane::OnScreenComposed()
{
  m_roles.GetOverlays().WriteGameScreenShot();
}

void COrvane::DrawStatus(CFrameInterface* frame)
{
  CLayerGame::DrawStatus(frame);
  if (frame != nullptr) {
    m_roles.GetOverlays().DrawStatus(*frame);
  }
}

void COrvane::DrawPlayerViews(CFrameInterface* frame)
{
  CLayerGame::DrawPlayerViews(frame);
  CLayer* layer = GetPlayerLayer(0);
  if (layer != nullptr && frame != nullptr) {
    m_roles.GetOverlays().DrawOverPlayerViews(*layer, *frame);
  }
}

void COrvane::WriteViewOverlaySignature(CFrameSignature& signature, CFrameInterface& frame)
{
  if (CLayer* layer = GetPlayerLayer(0)) {
    m_roles.GetOverlays().WriteViewOverlaySignature(signature, *layer, frame);
  }
}

void COrvane::Pause()
{
  CLayerGame::Pause();
  m_roles.GetPause().SendPausedState(IsPaused());
}

void COrvane::Resume()
{
  CLayerGame::Resume();
  // Pauses are counted, so a resume need not end the pause: after two calls of Pause and one of
  // Resume, IsPaused still answers true, and that is what is sent. Reading it before the base call
  // would report the old state.
  m_roles.GetPause().SendPausedState(IsPaused());
}

void COrvane::ResizeFrames()
{
  CLayerGame::ResizeFrames();
  m_roles.GetScrolling().SetupScrollRegions();
}

CApplicationRootWindow* COrvane::CreateRootWindow(CFrameInterface* interfaceFrame, CFont* font)
{
  return new COrvaneScreenWindow(interfaceFrame, font);
}

void COrvane::ProcessPlayerInput(float seconds, int player)
{
  CLayerGame::ProcessPlayerInput(seconds, player);
  m_roles.GetPlayerInput().ProcessPlayerInput(seconds, player);
}

void COrvane::SetCursorByIndex(int index, const char* name)
{
  CSequence* cursor = index == -1 ? GetToolkitCursor(0) : GetGameCursor(index);
  if (cursor != m_currentCursor) {
    m_currentCursor = cursor;
    GetMouseState().SetCursor(cursor);
  }
  // Stands outside the comparison above, because the label can change while the cursor stays the
  // same; a null or empty name clears it.
  m_hoverLabel = name != nullptr && name[0] != '\0' ? Translate(name) : "";
}

CControlMapper* COrvane::GetControlMapper(int /*index*/)
{
  return CLayerGame::GetControlMapper(0);
}

void COrvane::ShowControlsScreen()
{
  SetTopWindow(new CControlsConfigWindow(nullptr, GetControlMapper(0)), true);
}

void COrvane::UpdateControls(float /*seconds*/)
{
  m_roles.GetKeyActions().UpdateControls();
}

bool COrvane::HandleGameKey(int key)
{
  // The key actions come first; a key they take does not reach the layer game, as the test stops
  // at the first true.
  return m_roles.GetKeyActions().HandleGameKey(key) || CLayerGame::HandleGameKey(key);
}
