#pragma once
// Relocation, as one role of the game object: scripted actions move
// characters to other maps. The moves are queued (one record a part) and
// carried out together by the update step, so that a map is loaded once and
// every moved character is placed at once. COrvane owns it and keeps the
// update step's virtual ApplyRelocations, which tests replace.

#include "core/ScalarProperties.h"
#include "game/flow/RelocationQueue.h"

#include <vector>

class CLayer;
class CLayerPart;
class COrvane;

class COrvaneRelocations
{
public:
  using SRelocation = CRelocationQueue::SRelocation;

  explicit COrvaneRelocations(COrvane& game) : m_game(game) {}
  COrvaneRelocations(const COrvaneRelocations&) = delete;
  COrvaneRelocations& operator=(const COrvaneRelocations&) = delete;

  // Adds the part's record or replaces its earlier one; a null part empties
  // the queue first.
  void Queue(const char* mapName, const char* spawnName, const SIntPair& offset, CLayerPart* part, bool makeActive);
  const std::vector<SRelocation>& GetQueue() const { return m_queue.GetRecords(); }
  // Carries out the queued records, in order, and empties the queue: the
  // maps loaded, the parts moved and placed, the views of their selectors
  // jumped.
  void Apply();

private:
  void TellRemoteSelector(const SRelocation& record);
  CLayer* FindOrLoadMap(const char* name);

  COrvane& m_game;
  CRelocationQueue m_queue;
};
