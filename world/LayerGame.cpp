#include "world/LayerGame.h"

#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "core/ObjectPointerList.h"
#include "core/SettingsFile.h"
#include "core/Timing.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/MouseCursor.h"
#include "graphics/ScreenDepth.h"
#include "graphics/ScreenFrame.h"
#include "graphics/Sequence.h"
#include "graphics/TgaImage.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/messages/LayerViewMessage.h"
#include "net/LoopbackNetSession.h"
#include "net/PacketSizeGraph.h"
#include "net/PlayerListMessage.h"
#include "sound/MovieFrame.h"
#include "sound/SoundBank.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSample.h"
#include "ui/ControlMapper.h"
#include "ui/OnScreenTextList.h"
#include "ui/ToolkitState.h"
#include "world/LayerGameHooks.h"
#include "world/LayerGameMessages.h"
#include "world/LightningLayerPart.h"
#include "world/RunningGameScope.h"
#include "world/ScreenShotFile.h"
#include "world/ScreenShotKey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace
{

constexpr const char* kIntroMovies[] = {"Intro", "Morvath", "Halvery", "Corvell"};
constexpr float kZoomStep = 0.01f;
constexpr float kMinimumZoom = 0.5f;
constexpr float kMaximumZoom = 1.5f;
constexpr float kZoomSnapBand = 0.125f;
constexpr float kZoomSnapRate = 0.1f;
constexpr float kListenerHeight = -10.0f;
constexpr int kMessageListX = 110;
constexpr int kMessageListY = 20;

SApplicationStartup GameStartup(CIntroPictures* loadingPictures)
{
  SApplicationStartup startup;
  startup.applicationName = "Tavrel";
  startup.loadingPictures = loadingPictures;
  startup.startupTrack = "Startup.wav";
  startup.introMovieNames = kIntroMovies;
  startup.introMovieCount = 4;
  return startup;
}

} // namespace

CLayerGame::CLayerGame() : CGameApplication(kMinimumStep, kMaximumStep, kMaximumFrameTime)
{
  Construct();
}

CLayerGame::CLayerGame(CIntroPictures* loadingPictures)
    : CGameApplication(kMinimumStep, kMaximumStep, kMaximumFrameTime, GameStartup(loadingPictures))
{
  Construct();
}

void CLayerGame::Construct()
{
  m_layerHolder.SetGameContext(this);
  const char* settings = GetSettingsFileName();
  m_showPolygons = ReadSettingInt(settings, "Options", "Show Polygons", 0) != 0 ? 1 : 0;
  m_showGrid = ReadSettingInt(settings, "Options", "Show Grid", 0) != 0 ? 1 : 0;
  CApplicationScreen* screen = GetScreen();
  const int width = screen != nullptr ? screen->GetScreenWidth() : kDefaultViewWidth;
  const int height = screen != nullptr ? screen->GetScreenHeight() : kDefaultViewHeight;
  CreateFrames(width, height, GetScreenBitDepth());
  m_viewport = CRect{0, 0, width, height};
  RecreateZoomFrame();
  m_messageList = std::make_unique<COnScreenTextList>(kMessageListX, kMessageListY);
}

CLayerGame::~CLayerGame()
{
  DeleteWindows();
  m_controlMappers.clear();
  DeletePlayerCharacters();
  DeleteAllLayers();
  m_viewTable.reset();
  m_netSession.reset();
}

void CLayerGame::DeleteWindows()
{
  DeleteRootWindow();
  // A window closed in this step is freed only after it: it goes now too.
  DeleteClosedWindows();
}

void CLayerGame::CreateFrames(int width, int height, int depth)
{
  m_viewFrame = std::make_unique<CFrame>();
  m_viewFrame->Create(width, height, depth);
  m_zoomFrame = std::make_unique<CFrame>();
}

void CLayerGame::RecreateZoomFrame()
{
  const float zoom = GetPlayerZoom(0);
  const int width = static_cast<int>(static_cast<float>(m_viewport.Width()) * zoom);
  const int height = static_cast<int>(static_cast<float>(m_viewport.Height()) * zoom);
  m_zoomFrame->Create(width > 0 ? width : 1, height > 0 ? height : 1, m_viewFrame->GetBitDepth());
  // Made anew, the frames hold no picture: the next frame is drawn.
  m_frameSignature.Forget();
}

float CLayerGame::GetPlayerZoom(int player)
{
  const CPlayerViewRecord* record = m_viewTable ? m_viewTable->GetAt(player) : nullptr;
  return record != nullptr ? record->zoom : 1.0f;
}

CLayerPart* CLayerGame::GetPlayerCharacter(int)
{
  return nullptr;
}

CControlMapper* CLayerGame::CreateControlMapper(int)
{
  return new CControlMapper();
}

void CLayerGame::OnPartAddedToLayer(CLayerPart*) {}
void CLayerGame::OnPartRemovedFromLayer(CLayerPart*) {}
void CLayerGame::OnPartDied(CLayerPart*) {}

CLayerPart* CLayerGame::SpawnModelAtPart(CLayer* layer, int model, CLayerPart* part, CLayerPart* creator,
                                         bool withSound, float facing)
{
  if (part == nullptr) {
    return nullptr;
  }
  SFloatPair position;
  part->GetPosition(position);
  return CreateTemporaryEntity(layer, model, position.x, position.y, part->GetHeightInt(), withSound, facing, creator);
}

CLayerPart* CLayerGame::CreateTemporaryEntity(CLayer* layer, int model, float x, float y, int height, bool withSound,
                                              float facing, CLayerPart* creator)
{
  if (layer == nullptr) {
    return nullptr;
  }
  auto make = GetLayerGameHooks().makeTemporaryEntity;
  CEntityBase* entity = make != nullptr ? make({model, x, y, height, facing, creator}) : nullptr;
  if (entity == nullptr) {
    return nullptr;
  }
  AddPartToLayer(entity, layer);
  if (entity->GetLayer() != layer) {
    delete entity;
    return nullptr;
  }
  if (withSound) {
    if (CModel* loaded = entity->GetModel()) {
      entity->PlaySound(loaded->GetActivateSound());
    }
  }
  return entity;
}

CLayerPart* CLayerGame::SpawnModelAt(CLayer* layer, int model, const SFloatPair& point, int height, bool withSound,
                                     float facing)
{
  return CreateTemporaryEntity(layer, model, point.x, point.y, height, withSound, facing, nullptr);
}

bool CLayerGame::HandleCustomMapKey(CLayer*, const char*, const char*, CTextObjectFile&)
{
  return false;
}

// --- Steps ---

void CLayerGame::Update(float seconds)
{
  AnimateMouseCursor(seconds);
  if (!IsPaused()) {
    for (auto& mapper : m_controlMappers) {
      if (mapper) {
        mapper->Update(GetControlUpdateFlag(), 0);
      }
    }
  }
  if (m_restartMapRequest != 0) {
    m_restartMapRequest = 0;
    ShowDeathWindow();
  }
  UpdateListener();
  UpdateGame(seconds);
  CGameApplication::Update(seconds);
}

// The listener stands at the centre of player 0's view (half the view frame
// past its top-left corner), a little above the ground.
void CLayerGame::UpdateListener()
{
  CLayer* layer = GetActiveLayer();
  if (layer == nullptr) {
    return;
  }
  const SFloatPair& view = layer->GetRecord().GetViewPosition();
  const float x = view.x + static_cast<float>(m_viewFrame->GetWidth() / 2);
  const float y = view.y + static_cast<float>(m_viewFrame->GetHeight() / 2);
  GetSoundDevice()->SetListenerPosition(x, kListenerHeight, -y);
}

void CLayerGame::UpdateGame(float seconds)
{
  ExchangeNetworkPackets();
  if (IsHost()) {
    PumpNetworkInput();
    if (AllPlayersReady() && !IsPaused()) {
      m_clock += seconds;
      UpdateLayers(seconds);
    }
    CPlayerViewTable* table = GetPlayerViewTable();
    for (int i = 0; i < table->GetCount(); ++i) {
      ProcessPlayerInput(seconds, i);
    }
  }
  m_timeWithoutView += seconds;
}

// Every message of the packet, then the packet is emptied. A message that
// cannot be read ends the packet: what follows it cannot be found.
void CLayerGame::DispatchAll(CNetPacket& packet, int player)
{
  const CRunningGameScope running(this);
  SetReceivingPlayerIndex(player);
  while (packet.HasUnread()) {
    if (!packet.ReadAndDispatch(player)) {
      RefuseDamagedPacket(packet, player);
      break;
    }
  }
  packet.Reset();
}

// A remote player's damaged packet counts against the player, so that one
// who sends nothing else is dropped in the end.
void CLayerGame::RefuseDamagedPacket(const CNetPacket& packet, int player)
{
  CNetSession* session = GetNetSession();
  const CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(player);
  if (session != nullptr && session->IsHost() && player > 0 && record != nullptr && &packet == &record->playerToHost) {
    session->RefusePlayer(record->networkId, NetRefusalMalformed);
  }
}

void CLayerGame::UpdateLayers(float seconds)
{
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int slot = 0; slot < m_layerHolder.GetCount(); ++slot) {
    CLayer* layer = m_layerHolder.GetAt(slot);
    if (layer == nullptr) {
      continue;
    }
    std::vector<SIntPair> views;
    for (int i = 0; i < table->GetCount(); ++i) {
      const CPlayerViewRecord* record = table->GetAt(i);
      if (record->layerIndex == slot) {
        views.push_back(SIntPair{static_cast<std::int32_t>(std::lround(record->viewPosition.x)),
                                 static_cast<std::int32_t>(std::lround(record->viewPosition.y))});
      }
    }
    layer->UpdateShakeAndSounds(views, seconds);
  }
}

void CLayerGame::ProcessPlayerInput(float seconds, int player)
{
  CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(player);
  if (record == nullptr) {
    return;
  }
  const std::int32_t flags = record->inputFlags;
  float zoom = record->zoom;
  if ((flags & InputFlagZoomIn) != 0 && zoom > kMinimumZoom) {
    SetZoom(std::max(zoom - kZoomStep, kMinimumZoom), player);
  }
  if ((flags & InputFlagZoomOut) != 0 && zoom < kMaximumZoom) {
    SetZoom(std::min(zoom + kZoomStep, kMaximumZoom), player);
  }
  if ((flags & InputFlagZoomReset) != 0) {
    SetZoom(1.0f, player);
  }
  zoom = record->zoom;
  if ((flags & (InputFlagZoomIn | InputFlagZoomOut)) == 0 && zoom != 1.0f) {
    if (zoom > 1.0f && zoom < 1.0f + kZoomSnapBand) {
      zoom = std::max(zoom - seconds * kZoomSnapRate, 1.0f);
    } else if (zoom < 1.0f && zoom > 1.0f - kZoomSnapBand) {
      zoom = std::min(zoom + seconds * kZoomSnapRate, 1.0f);
    }
    SetZoom(zoom, player);
  }
}

void CLayerGame::Render()
{
  if (IsFrameUnchanged()) {
    // The view frame and the screen still hold this very frame.
    WriteScreenShot();
    OnScreenComposed();
    RenderUnchanged();
    return;
  }
  ++m_drawnFrameCount;
  CPlayerViewTable* table = GetPlayerViewTable();
  if (m_gameStarted != 0 && m_inPlay != 0) {
    const bool zoomed = GetPlayerZoom(0) != 1.0f;
    CFrame* target = zoomed ? m_zoomFrame.get() : m_viewFrame.get();
    AttachViewFrame();
    ClearViewBeyondMap(*target);
    DrawPlayerViews(target);
    if (zoomed) {
      CRect source;
      m_zoomFrame->GetBounds(source);
      m_viewFrame->Blit(m_zoomFrame.get(), source, m_viewport, &NormalScaleBlitter());
    }
  } else {
    // No view out of play: the last map picture must not show through the
    // menus, only the status drawn over black.
    const CColor black(0, 0, 0, 255);
    m_viewFrame->Fill(&black);
    if (CPlayerViewRecord* record = table->GetAt(0)) {
      DispatchAll(record->hostToPlayer, 0);
    }
    if (m_netSession && m_netSession->IsHost()) {
      for (int i = 1; i < table->GetCount(); ++i) {
        SetReceivingPlayerIndex(i);
        m_netSession->SendPacket(table->GetAt(i)->hostToPlayer, table->GetAt(i)->networkId);
      }
    }
  }
  DrawViewOverlays();
  WriteScreenShot();
  ComposeScreen();
  CGameApplication::Render();
}

bool CLayerGame::IsFrameUnchanged()
{
  const CPlayerViewTable* table = GetPlayerViewTable();
  const bool inPlay = m_gameStarted != 0 && m_inPlay != 0;
  // Out of play a host still sends every other player its packets as it
  // draws; in play only a lone host's frame is told by its signature.
  const bool told = inPlay ? IsHost() && table->GetCount() == 1 : table->GetCount() <= 1;
  if (!told || dynamic_cast<CScreenFrame*>(GetScreen()) == nullptr) {
    m_frameSignature.Forget();
    return false;
  }
  m_frameSignature.Begin();
  // A signature of the menus never equals one of play, and back.
  m_frameSignature.AppendValue(inPlay);
  if (inPlay) {
    WriteFrameSignature(m_frameSignature);
  } else {
    WriteMenuFrameSignature(m_frameSignature);
  }
  return m_frameSignature.EndUnchanged();
}

// What a frame out of play reads, in the order Render draws it: black, the
// status, the interface and the cursor.
void CLayerGame::WriteMenuFrameSignature(CFrameSignature& signature)
{
  auto* screen = dynamic_cast<CScreenFrame*>(GetScreen());
  if (CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0)) {
    DispatchAll(record->hostToPlayer, 0);
  }
  if (screen == nullptr || !IsPacketSizeGraphEmpty() || GetToolkitState().forceRedraw) {
    signature.MarkVolatile();
    return;
  }
  WriteScreenSignature(signature, *m_viewFrame, *screen);
  DrawStatus(&signature.Record(*m_viewFrame));
  DrawInterfaceInto(signature.Record(*screen));
  DrawGameCursor(&signature.Record(*screen));
}

// The sizes of the frame drawn into and of the screen, what the screen's copy
// blitter shows (the brightness and the fade) and the movies' pictures.
void CLayerGame::WriteScreenSignature(CFrameSignature& signature, const CFrameInterface& target,
                                      const CScreenFrame& screen)
{
  for (const CFrameInterface* frame : {&target, static_cast<const CFrameInterface*>(&screen)}) {
    signature.AppendValue(frame->GetWidth());
    signature.AppendValue(frame->GetHeight());
  }
  signature.AppendValue(screen.GetBrightness());
  signature.AppendValue(screen.GetFadeFactor());
  signature.AppendValue(screen.GetFadeState());
  signature.AppendValue(CMovieFrame::GetPictureChangeCount());
}

// What the frame's drawing reads, in the order Render draws it. Drawn in any
// case: a shaking view (shaken at random every frame), a packet graph with
// bars (it scrolls every frame), a window gone or hidden.
void CLayerGame::WriteFrameSignature(CFrameSignature& signature)
{
  CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0);
  CLayer* layer = GetPlayerLayer(0);
  auto* screen = dynamic_cast<CScreenFrame*>(GetScreen());
  if (record == nullptr || layer == nullptr || screen == nullptr) {
    signature.MarkVolatile();
    return;
  }
  // The step's messages to the player (the cursor, the mission time) take
  // effect before the frame, as when the view message follows them.
  DispatchAll(record->hostToPlayer, 0);
  if (layer->GetRecord().GetShakeTime() != 0.0f || !IsPacketSizeGraphEmpty() || GetToolkitState().forceRedraw) {
    signature.MarkVolatile();
    return;
  }
  const CRunningGameScope running(this);
  const bool zoomed = GetPlayerZoom(0) != 1.0f;
  CFrame& target = zoomed ? *m_zoomFrame : *m_viewFrame;
  AttachViewFrame();
  SetViewCenter(record->easedCentre.x, record->easedCentre.y, 0, 0);
  SetReceivingPlayerIndex(0);
  CRect viewRect;
  layer->GetViewRect(record->viewPosition, viewRect);
  signature.AppendValue(record->zoom);
  signature.AppendValue(m_viewport);
  WriteScreenSignature(signature, target, *screen);
  layer->WriteViewSignature(viewRect, signature);
  WriteViewOverlaySignature(signature, target);
  DrawStatus(&signature.Record(*m_viewFrame));
  DrawInterfaceInto(signature.Record(*screen));
  DrawGameCursor(&signature.Record(*screen));
}

// The picture in layers, back to front: the view, then the interface the
// windows draw straight into the screen frame, then the cursor over all.
// The view is copied first: copied last, it would cover the interface.
void CLayerGame::ComposeScreen()
{
  auto* screen = dynamic_cast<CScreenFrame*>(GetScreen());
  if (screen != nullptr) {
    CRect bounds;
    m_viewFrame->GetBounds(bounds);
    screen->Blit(m_viewFrame.get(), bounds, bounds, &DefaultBlitter());
  }
  DrawInterface();
  DrawGameCursor(screen != nullptr ? static_cast<CFrameInterface*>(screen) : m_viewFrame.get());
  OnScreenComposed();
}

// What belongs to the view itself: the status and the packet graph.
void CLayerGame::DrawViewOverlays()
{
  DrawStatus(m_viewFrame.get());
  if (CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0)) {
    DrawPacketSizeGraph(record->hostToPlayer, m_viewFrame.get());
  }
}

void CLayerGame::DrawGameCursor(CFrameInterface* target)
{
  GetMouseState().SetCursorShown(UseGameCursor());
  DrawMouseCursor(target);
}

// F10 with no modifier: the view frame under the first free name.
void CLayerGame::WriteScreenShot()
{
  if (!m_screenShotKey.TakePress(GetKeyboardState())) {
    return;
  }
  WriteScreenShotFile(*m_viewFrame);
}

void CLayerGame::ResizeFrames()
{
  CApplicationScreen* screen = GetScreen();
  const int width = screen != nullptr ? screen->GetScreenWidth() : m_viewFrame->GetWidth();
  const int height = screen != nullptr ? screen->GetScreenHeight() : m_viewFrame->GetHeight();
  m_viewFrame->Create(width, height, GetScreenBitDepth());
  RecreateZoomFrame();
  PublishGameView();
}

void CLayerGame::FlushTerrainCaches()
{
  for (int i = 0; i < m_layerHolder.GetCount(); ++i) {
    CLayer* layer = m_layerHolder.GetAt(i);
    if (layer != nullptr && layer->GetTerrain() != nullptr) {
      layer->GetTerrain()->FlushCache();
    }
  }
}

void CLayerGame::PrintMessage(const char* text)
{
  m_messageList->AddLine(text, 0, static_cast<float>(m_viewFrame->GetWidth()));
}

bool CLayerGame::HandleGameKey(int key)
{
  return key == kEscapeKey ? ShowEscapeMenu() : false;
}

void CLayerGame::DrawStatus(CFrameInterface*)
{
  // Left: each player character's player-control AI draws its status here;
  // that AI draws nothing yet.
}

void CLayerGame::SetActiveProcess(CGameScriptManager* process)
{
  auto finish = GetLayerGameHooks().finishProcess;
  if (process != nullptr && finish != nullptr) {
    finish(process, this);
  }
}

void CLayerGame::SetFlaggedPartsValue(CAIMessage& message)
{
  for (int i = 0; i < m_layerHolder.GetCount(); ++i) {
    CLayer* layer = m_layerHolder.GetAt(i);
    if (layer == nullptr) {
      continue;
    }
    CObjectPointerList parts;
    layer->QueryParts(parts, nullptr, ShapeKindFullBounds, LayerPartActive, 0, 0);
    for (std::uint32_t j = 0; j < parts.GetCount(); ++j) {
      parts.GetPartAs<CLayerPart>(j)->HandleMessage(message);
    }
  }
}

// --- Control mappers ---

CControlMapper* CLayerGame::GetControlMapper(int index)
{
  if (index < 0) {
    return nullptr;
  }
  if (static_cast<std::size_t>(index) >= m_controlMappers.size()) {
    m_controlMappers.resize(index + 1);
  }
  if (!m_controlMappers[index]) {
    m_controlMappers[index].reset(CreateControlMapper(index));
  }
  return m_controlMappers[index].get();
}

namespace
{
// The kernel's services (a map's reading, the flag reports, the view
// message) reach the game through the interface they declare.
const bool kRunningGameSourceSet = (SetRunningGameSource([]() -> CRunningGame* { return GetLayerGame(); }), true);
} // namespace

CLayerGame* GetLayerGame()
{
  CLayerGame* running = CRunningGameScope::GetGame();
  return running != nullptr ? running : dynamic_cast<CLayerGame*>(GetApplication());
}

void CLayerGame::RunAsCurrentGame(const std::function<void()>& work)
{
  const CRunningGameScope running(this);
  work();
}
