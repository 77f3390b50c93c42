// Relocation: scripted actions move characters to other maps. The moves are
// queued (one record a part) and carried out together by the update step,
// so that a map is loaded once and every moved character is placed at once.

#include "game/flow/OrvaneRelocations.h"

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

// Holds waiting map moves in m_queue and carries them out through the game object. Queue only
// records a move; Apply takes the whole batch, detaches the parts from their old layers, attaches
// them to the new ones, and then leaves placing to the squad role and the views to the players
// role.
void COrvaneRelocations::Queue(const char* mapName, const char* spawnName, const SIntPair& offset, CLayerPart* part,
                               bool makeActive)
{
  // A null part cancels every waiting move, and the other arguments are ignored.
  if (part == nullptr) {
    m_queue.Clear();
    return;
  }
  SRelocation record;
  record.part = part;
  record.offset = offset;
  record.mapName = mapName != nullptr ? mapName : "";
  record.spawnName = spawnName != nullptr ? spawnName : "";
  record.makeActive = makeActive ? 1 : 0;
  m_queue.Queue(record);
}

// Load and switch are written to the same buffer, load first, and leave in one packet. Without
// makeActive the player is only told to load the map.
void COrvaneRelocations::TellRemoteSelector(const SRelocation& record)
{
  const int player = m_game.GetOrvaneSaveData().GetSelections().FindSelectingPlayer(record.part);
  if (player <= 0) {
    return;
  }
  CPlayerViewRecord* view = m_game.GetPlayerViewTable()->GetAt(player);
  if (view == nullptr) {
    return;
  }
  view->ready = 0;
  CLoadMapMessage::GetInstance().Write(view->hostToPlayer, record.mapName.c_str());
  if (record.makeActive == 1) {
    CSwitchMapMessage::GetInstance().Write(view->hostToPlayer, record.mapName.c_str());
  }
  // Without a session the messages stay in the buffer and nothing is sent here.
  if (CNetSession* session = m_game.GetNetSession()) {
    session->SendPacket(view->hostToPlayer, view->networkId);
  }
}

CLayer* COrvaneRelocations::FindOrLoadMap(const char* name)
{
  if (CLayer* layer = m_game.FindLayerByFileName(name)) {
    return layer;
  }
  CLayer* layer = m_game.LoadLayer(name, nullptr);
  if (layer != nullptr) {
    // Once added, the layer can be found by file name, so characters bound for the same map share
    // one layer.
    m_game.AddLayer(layer);
    m_game.PreloadMap(layer);
  }
  return layer;
}

void COrvaneRelocations::Apply()
{
  if (m_queue.GetRecords().empty()) {
    return;
  }
  // TakeAll also stops the queue listening to the parts, so from here a deleted part would no
  // longer drop its record; the batch must be finished within this call.
  const std::vector<SRelocation> records = m_queue.TakeAll();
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
    m_game.RemovePartFromLayer(record.part, record.part->GetLayer());
    moved.push_back(record.part);
    spawnNames.push_back(record.spawnName);
    offsets.push_back(SFloatPair{static_cast<float>(record.offset.x), static_cast<float>(record.offset.y)});
    maps.push_back(target);
  }
  // Entering starts only after every part has left its old layer. Each position is zeroed before
  // the part joins the new layer, so no coordinates from the old map carry over.
  for (std::size_t i = 0; i < moved.size(); ++i) {
    moved[i]->SetPosition(0.0f, 0.0f);
    m_game.AddPartToLayer(moved[i], maps[i]);
    moved[i]->OnEnterLayer(maps[i]);
  }
  // Runs once for the whole batch, with every part already on its target map.
  m_game.GetRoles().GetSquad().PlaceTeam(moved, spawnNames, offsets, maps);
  for (CLayerPart* part : moved) {
    const int player = m_game.GetOrvaneSaveData().GetSelections().FindSelectingPlayer(part);
    if (player >= 0) {
      m_game.GetRoles().GetPlayers().JumpPlayerViewTo(part, player);
    }
  }
}
