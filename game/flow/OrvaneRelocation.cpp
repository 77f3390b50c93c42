// Relocation: scripted actions move characters to other maps. The moves are
// queued (one record a part) and carried out together by the update step,
// so that a map is loaded once and every moved character is placed at once.

#include "game/Orvane.h"

#include "game/messages/LoadMapMessage.h"
#include "game/messages/SwitchMapMessage.h"
#include "game/players/GamePlayerRecord.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"

// Collects map moves for characters, applies them in one pass and switches players between maps.
// QueueRelocation fills m_relocations; ApplyRelocations, called from Update before the layer
// game's own step, drains it, telling a remote selector first, then finding the map, moving the
// part, placing it and jumping the view. SetPlayerLayer changes a player's map directly. Both
// paths clear a remote view's ready flag before they send.
void COrvane::QueueRelocation(const char* mapName, const char* spawnName, const SIntPair& offset, CLayerPart* part,
                              bool makeActive)
{
  if (part == nullptr) {
    m_relocations.Clear();
    return;
  }
  SRelocation record;
  record.part = part;
  record.offset = offset;
  record.mapName = mapName != nullptr ? mapName : "";
  record.spawnName = spawnName != nullptr ? spawnName : "";
  record.makeActive = makeActive ? 1 : 0;
  m_relocations.Queue(record);
}

void COrvane::TellRemoteSelector(const SRelocation& record)
{
  const int player = GetOrvaneSaveData().GetSelections().FindSelectingPlayer(record.part);
  // Player 0 gets no message, nor does anyone when no player selects the part.
  if (player <= 0) {
    return;
  }
  CPlayerViewRecord* view = GetPlayerViewTable()->GetAt(player);
  if (view == nullptr) {
    return;
  }
  // While this is 0, SendMissionTime skips the player.
  view->ready = 0;
  CLoadMapMessage::GetInstance().Write(view->hostToPlayer, record.mapName.c_str());
  if (record.makeActive == 1) {
    CSwitchMapMessage::GetInstance().Write(view->hostToPlayer, record.mapName.c_str());
  }
  if (CNetSession* session = GetNetSession()) {
    session->SendPacket(view->hostToPlayer, view->networkId);
  }
}

// Adds a newly loaded map to the game at once, so a second record naming it finds it instead of
// loading it again. Null when the load fails.
CLayer* COrvane::FindOrLoadMap(const char* name)
{
  if (CLayer* layer = FindLayerByFileName(name)) {
    return layer;
  }
  CLayer* layer = LoadLayer(name, nullptr);
  if (layer != nullptr) {
    AddLayer(layer);
    PreloadMap(layer);
  }
  return layer;
}

void COrvane::ApplyRelocations()
{
  if (m_relocations.GetRecords().empty()) {
    return;
  }
  // The queue is empty before any part moves, so a move queued during this pass waits for the next
  // call.
  const std::vector<SRelocation> records = m_relocations.TakeAll();
  std::vector<CLayerPart*> moved;
  std::vector<std::string> spawnNames;
  std::vector<SFloatPair> offsets;
  std::vector<CLayer*> maps;
  for (const SRelocation& record : records) {
    TellRemoteSelector(record);
    CLayer* target = FindOrLoadMap(record.mapName.c_str());
    if (target == nullptr) {
      // A map that cannot be loaded leaves the part where it stands.
      continue;
    }
    RemovePartFromLayer(record.part, record.part->GetLayer());
    // The four lists grow together and share an index: if the second of three records fails to
    // load, index 1 holds the third.
    moved.push_back(record.part);
    spawnNames.push_back(record.spawnName);
    offsets.push_back(SFloatPair{static_cast<float>(record.offset.x), static_cast<float>(record.offset.y)});
    maps.push_back(target);
  }
  for (std::size_t i = 0; i < moved.size(); ++i) {
    moved[i]->SetPosition(0.0f, 0.0f);
    AddPartToLayer(moved[i], maps[i]);
    moved[i]->OnEnterLayer(maps[i]);
  }
  PlaceTeam(moved, spawnNames, offsets, maps);
  // Views jump only after placing, so they go to the part's final position. Player 0 counts here,
  // unlike in TellRemoteSelector.
  for (CLayerPart* part : moved) {
    const int player = GetOrvaneSaveData().GetSelections().FindSelectingPlayer(part);
    if (player >= 0) {
      m_players.JumpPlayerViewTo(part, player);
    }
  }
}

void COrvane::SetPlayerLayer(CLayer* layer, int player)
{
  // While a new game is pending or a map is starting, only the layer game's switch runs and no
  // message goes out.
  if (m_pendingNewGame || m_startingMap) {
    CLayerGame::SetPlayerLayer(layer, player);
    return;
  }
  CPlayerViewTable* table = GetPlayerViewTable();
  // A negative player means everyone: with three views, the calls are for 0, 1 and 2.
  if (player < 0) {
    for (int each = 0; each < table->GetCount(); ++each) {
      SetPlayerLayer(layer, each);
    }
    return;
  }
  CPlayerViewRecord* view = table->GetAt(player);
  if (view == nullptr) {
    return;
  }
  if (player != 0 && layer != nullptr) {
    view->ready = 0;
    CSwitchMapMessage::GetInstance().Write(view->hostToPlayer, layer->GetPartialFileName());
    if (CNetSession* session = GetNetSession()) {
      session->SendPacket(view->hostToPlayer, view->networkId);
    }
  }
  // This reset and the layer game's switch also apply to player 0 and to a null layer.
  if (CGamePlayerRecord* record = GetPlayers().GetPlayerTable()->GetGameRecord(player)) {
    record->minimapMarkersSentLayer = -1;
  }
  CLayerGame::SetPlayerLayer(layer, player);
}
