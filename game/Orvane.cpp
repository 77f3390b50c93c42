#include "game/Orvane.h"

#include "ai/ShotAI.h"
#include "entities/EntityAnimatedViewArea.h"
#include "entities/PulvarShot.h"
#include "game/NextMusicTrack.h"
#include "items/OrvaneInventoryItemDefinition.h"
#include "items/OrvaneWeaponInventoryItem.h"
#include "missions/OrvaneSaveData.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetPacket.h"
#include "net/NoiseDebugMessage.h"
#include "sound/SoundDevice.h"
#include "world/Layer.h"
#include "world/MinimapCache.h"
#include "world/ModelRenderEffect.h"
#include "world/SimpleOverlayEffect.h"
#include "world/SimpleWarpEffect.h"

#include <limits>

namespace
{
COrvane* g_game = nullptr;

// Holds a type number for a create message whose class is not built yet; a
// receive of one fails, which ends the packet.
class CReservedCreateMessage : public CNetMessage
{
public:
  bool IsPartCreateMessage() const override { return true; }
  bool Receive(CNetPacket&, int) override { return false; }
};

CReservedCreateMessage g_squadMemberCreate;
} // namespace

COrvane* GetOrvane()
{
  return g_game;
}

COrvane::COrvane() : m_saveData(std::make_unique<COrvaneSaveData>())
{
  g_game = this;
  InstallNextMusicTrack();
  SetControlLock(this);
  SetGameScriptHost(this);
}

COrvane::COrvane(CIntroPictures* loadingPictures)
    : CLayerGame(loadingPictures), m_saveData(std::make_unique<COrvaneSaveData>())
{
  g_game = this;
  InstallNextMusicTrack();
  SetControlLock(this);
  SetGameScriptHost(this);
}

COrvane::~COrvane()
{
  if (GetControlLock() == this) {
    SetControlLock(nullptr);
  }
  if (GetGameScriptHost() == this) {
    SetGameScriptHost(nullptr);
  }
  g_game = nullptr;
}

CPersistentObject* COrvane::GetSaveData()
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
  shot->SetOutsideColor(look.outsideColor);
  shot->SetMiddleColor(look.middleColor);
  shot->SetRenderingHeightFloat(look.height);
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(weapon);
  const float range = definition != nullptr ? definition->GetItemRange() : -1.0f;
  shot->SetDuration(weapon != nullptr ? weapon->GetShotDuration() : 0.0f);
  // A negative range is no limit: the beam grows until its duration ends.
  shot->SetMaxLength(range >= 0.0f ? range : std::numeric_limits<float>::max());
  shot->SetDirection(direction);
  shot->SetOrigin(origin);
  shot->SetCreatedBy(shooter);
  shot->SetWeapon(weapon);
  shot->AddAI(new CShotAI());
  shot->CreateFlashes(layer);
  layer->AddPart(shot);
  return shot;
}

void COrvane::UnlockControls()
{
  if (m_controlLocks > 0) {
    --m_controlLocks;
  }
}

bool COrvane::GetControlUpdateFlag()
{
  return CLayerGame::GetControlUpdateFlag() && m_controlLocks == 0;
}

void COrvane::Update(float seconds)
{
  CSoundDevice* device = GetSoundDevice();
  device->SetCommitImmediately(false);
  device->SetCommitPending(false);
  GetMinimapCache().Tick(seconds);
  CLayerGame::Update(seconds);
  device->SetCommitImmediately(true);
  if (device->IsCommitPending()) {
    device->SetCommitPending(false);
    device->CommitDeferred3D();
  }
}

void COrvane::RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  CLayerGame::RegisterNetMessages(hostToPlayer, playerToHost);
  hostToPlayer.RegisterMessage(&g_squadMemberCreate);
  CSimpleWarpEffect::RegisterNetMessage(hostToPlayer);
  CSimpleOverlayEffect::RegisterNetMessage(hostToPlayer);
  CModelRenderEffect::RegisterNetMessages(hostToPlayer);
  CEntityAnimatedViewArea::RegisterNetMessage(hostToPlayer);
  hostToPlayer.RegisterMessage(&CMinimapPointsMessage::GetInstance());
  hostToPlayer.RegisterMessage(&CNoiseDebugMessage::GetInstance());
}
