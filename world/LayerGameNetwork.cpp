// The layer game's network part: the session, the player view table whose
// records carry each player's packets, the messages on them and the
// per-step exchange. The view and layer messages' handlers live in
// LayerGameMessages.cpp.

#include "world/LayerGame.h"

#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/messages/LayerViewMessage.h"
#include "net/LoopbackNetSession.h"
#include "net/MenuTextMessage.h"
#include "net/PlayerListMessage.h"
#include "sound/SoundBank.h"
#include "world/LayerGameHooks.h"
#include "world/LayerGameMessages.h"
#include "world/LightningLayerPart.h"

#include <utility>

// Only a client sends here, and only its own record 0 when that packet holds something. Receiving
// follows for host and client alike; without a session nothing happens.
void CLayerGame::ExchangeNetworkPackets()
{
  CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0);
  if (m_netSession && !m_netSession->IsHost() && record != nullptr && record->playerToHost.GetLength() != 0) {
    m_netSession->SendPacket(record->playerToHost, CNetSession::kHostId);
  }
  if (m_netSession) {
    m_netSession->ReceiveAll();
  }
}

// Runs the messages that players have sent to the host. The record index goes along with the
// packet, so handlers such as CInputFlagsMessage know whose record to change.
void CLayerGame::PumpNetworkInput()
{
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int i = 0; i < table->GetCount(); ++i) {
    DispatchAll(table->GetAt(i)->playerToHost, i);
  }
}

// One record that is not ready is enough for false; an empty table gives true.
bool CLayerGame::AllPlayersReady()
{
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int i = 0; i < table->GetCount(); ++i) {
    if (table->GetAt(i)->ready == 0) {
      return false;
    }
  }
  return true;
}

// A game without a session counts as its own host, so single-machine play takes the host's paths.
bool CLayerGame::IsHost()
{
  return !m_netSession || m_netSession->IsHost();
}

// Not the plain opposite of IsHost: a session that is neither host nor running makes both return
// false.
bool CLayerGame::IsNetworkClient()
{
  return m_netSession && m_netSession->IsRunning() && !m_netSession->IsHost();
}

void CLayerGame::CreateNetSession()
{
  m_netSession = std::make_unique<CLoopbackNetSession>(GetPlayerViewTable());
}

// Takes ownership and drops the earlier session. The new one is pointed at the view table, where
// incoming data has to land; passing null leaves the game without a session, and so as host.
void CLayerGame::SetNetSession(std::unique_ptr<CNetSession> session)
{
  m_netSession = std::move(session);
  if (m_netSession) {
    m_netSession->SetReceiver(GetPlayerViewTable());
  }
}

// The table is made on first use and stays owned by the game; callers get a borrowed pointer.
CPlayerViewTable* CLayerGame::GetPlayerViewTable()
{
  if (!m_viewTable) {
    m_viewTable = MakePlayerViewTable();
  }
  return m_viewTable.get();
}

std::unique_ptr<CPlayerViewTable> CLayerGame::MakePlayerViewTable()
{
  return std::make_unique<CPlayerViewTable>(this);
}

// Sorts the messages by direction: a message has to be registered on the packet it is written to.
// CReadyReplyMessage, for example, belongs to playerToHost because CHostReadyMessage writes it
// there. The two hooks are optional, and a null one adds nothing.
void CLayerGame::RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost)
{
  CEntityBase::RegisterNetMessage(hostToPlayer);
  const SLayerGameHooks& hooks = GetLayerGameHooks();
  if (hooks.registerAnimatedEntityMessages != nullptr) {
    hooks.registerAnimatedEntityMessages(hostToPlayer);
  }
  RegisterLayerViewMessage(hostToPlayer);
  CLightningLayerPart::RegisterNetMessage(hostToPlayer);
  if (hooks.registerOverlayMessages != nullptr) {
    hooks.registerOverlayMessages(hostToPlayer);
  }
  hostToPlayer.RegisterMessage(&GetPartFlagsMessage());
  hostToPlayer.RegisterMessage(&GetHostReadyMessage());
  hostToPlayer.RegisterMessage(&GetLayerSoundMessage());
  hostToPlayer.RegisterMessage(&GetTerrainRectMessage());
  hostToPlayer.RegisterMessage(&GetVoiceOverMessage());
  RegisterPlayerListMessage(hostToPlayer);
  playerToHost.RegisterMessage(&GetMapReadyMessage());
  playerToHost.RegisterMessage(&GetReadyReplyMessage());
  playerToHost.RegisterMessage(&GetInputFlagsMessage());
}

void CLayerGame::MarkViewDirty(int player)
{
  if (CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(player)) {
    record->viewDirty = 1;
  }
}

// Also marks the view dirty.
void CLayerGame::SetPlayerReady(int player)
{
  CPlayerViewTable* table = GetPlayerViewTable();
  CPlayerViewRecord* record = table->GetAt(player);
  if (record == nullptr) {
    return;
  }
  record->ready = 1;
  record->viewDirty = 1;
  // Player 0 being ready starts the round for the rest. With three records, 1 and 2 are sent the
  // host ready message; each reply comes back here with its own index, and AllPlayersReady turns
  // true once both have arrived.
  if (player == 0) {
    for (int i = 1; i < table->GetCount(); ++i) {
      SendSimpleMessage(GetHostReadyMessage(), table->GetAt(i)->hostToPlayer);
    }
  }
}

// Writes the type alone, so it suits only messages whose Receive reads no fields.
void CLayerGame::SendSimpleMessage(CNetMessage& message, CNetPacket& packet)
{
  packet.WriteMessageType(&message);
}

// Negative values survive the unsigned trip: -1 is written as 0xFFFFFFFF and cast back by the
// reader.
void CLayerGame::SendIntMessage(CNetMessage& message, CNetPacket& packet, std::int32_t value)
{
  packet.WriteMessageType(&message);
  packet.WriteInt(static_cast<std::uint32_t>(value));
}

void CLayerGame::SendToPlayer0(std::int32_t flags)
{
  CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0);
  // Unchanged flags are not sent again. Starting from 0, the calls 4, 4, 6 write two messages.
  if (record == nullptr || record->inputFlags == flags) {
    return;
  }
  record->inputFlags = flags;
  // Goes from the local player's record towards the host, where CInputFlagsMessage stores the
  // value under the sender's index.
  SendIntMessage(GetInputFlagsMessage(), record->playerToHost, flags);
}

void CLayerGame::SendPartFlags(CLayerPart* part)
{
  const char* name = part->GetName();
  // The receiver looks the part up by layer and name, so a part lacking either could not be found
  // there.
  if (name == nullptr || name[0] == '\0' || part->GetLayer() == nullptr) {
    return;
  }
  CPlayerViewTable* table = GetPlayerViewTable();
  // Starts at 1, leaving out the local player 0, whose part is the one being described.
  for (int i = 1; i < table->GetCount(); ++i) {
    WritePartFlagsMessage(table->GetAt(i)->hostToPlayer, *table->GetAt(i), part);
  }
}

void CLayerGame::SendTerrainRect(CLayerPart* part)
{
  CRect bounds;
  // Without a layer or appearance bounds there is no area to refresh, so nothing is sent.
  if (part->GetLayer() == nullptr || !part->GetBounds(bounds, ShapeKindAppearance, 0)) {
    return;
  }
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int i = 1; i < table->GetCount(); ++i) {
    WriteTerrainRectMessage(table->GetAt(i)->hostToPlayer, *table->GetAt(i), part->GetLayer(), bounds);
  }
}

void CLayerGame::SendLayerSound(CLayer* layer, int soundIndex, const SFloatPair& point, int mode)
{
  CPlayerViewTable* table = GetPlayerViewTable();
  // Starts at 0, unlike the part and terrain messages: the local player hears the sound through
  // the same message, and each receiver decides by its own audible layer.
  for (int i = 0; i < table->GetCount(); ++i) {
    WriteLayerSoundMessage(table->GetAt(i)->hostToPlayer, *table->GetAt(i), layer, soundIndex, point, mode);
  }
}

void CLayerGame::PlayLayerSound(CLayer* layer, int soundIndex, const SFloatPair& point, int mode)
{
  if (layer != nullptr) {
    layer->PlaySoundByIndex(soundIndex, point, mode);
  }
}

// Does no range check itself; CVoiceOverMessage tests the entry against the level bank before
// calling.
void CLayerGame::PlayVoiceOver(int entry)
{
  GetLevelSoundBank().PlayEntry(entry);
}

void CLayerGame::SendMenuText(const char* text, bool mode)
{
  CPlayerViewTable* table = GetPlayerViewTable();
  // Player 0 is included, so the local player gets the text by the same route as the others.
  for (int i = 0; i < table->GetCount(); ++i) {
    CMenuTextMessage::GetInstance().Write(table->GetAt(i)->hostToPlayer, text, mode);
  }
}
