#include "game/Orvane.h"

#include "entities/EntityAnimatedViewArea.h"
#include "net/NetPacket.h"
#include "sound/SoundDevice.h"
#include "world/ModelRenderEffect.h"
#include "world/SimpleOverlayEffect.h"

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
CReservedCreateMessage g_warpEffectCreate;
} // namespace

COrvane* GetOrvane()
{
  return g_game;
}

COrvane::COrvane()
{
  g_game = this;
}

COrvane::COrvane(CIntroPictures* loadingPictures) : CLayerGame(loadingPictures)
{
  g_game = this;
}

COrvane::~COrvane()
{
  g_game = nullptr;
}

void COrvane::Update(float seconds)
{
  CSoundDevice* device = GetSoundDevice();
  device->SetCommitImmediately(false);
  device->SetCommitPending(false);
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
  hostToPlayer.RegisterMessage(&g_warpEffectCreate);
  CSimpleOverlayEffect::RegisterNetMessage(hostToPlayer);
  CModelRenderEffect::RegisterNetMessages(hostToPlayer);
  CEntityAnimatedViewArea::RegisterNetMessage(hostToPlayer);
}
