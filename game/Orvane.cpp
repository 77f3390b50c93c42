#include "game/Orvane.h"

#include "entities/EntityAnimatedViewArea.h"
#include "game/NextMusicTrack.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetPacket.h"
#include "sound/SoundDevice.h"
#include "world/MinimapCache.h"
#include "world/ModelRenderEffect.h"
#include "world/SimpleOverlayEffect.h"
#include "world/SimpleWarpEffect.h"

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

COrvane::COrvane()
{
  g_game = this;
  InstallNextMusicTrack();
  SetControlLock(this);
}

COrvane::COrvane(CIntroPictures* loadingPictures) : CLayerGame(loadingPictures)
{
  g_game = this;
  InstallNextMusicTrack();
  SetControlLock(this);
}

COrvane::~COrvane()
{
  if (GetControlLock() == this) {
    SetControlLock(nullptr);
  }
  g_game = nullptr;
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
}
