#pragma once
// CRelocationQueue: the moves to other maps that scripted actions asked for
// and the update step has not carried out yet, one record a part. The queue
// listens to every queued part: a part deleted while it waits takes its
// record with it, where a bare pointer would be moved after it was freed.

#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>
#include <string>
#include <vector>

class CLayerPart;

class CRelocationQueue : public CPersistentObject
{
  DECLARE_PERSISTENT(CRelocationQueue)
public:
  struct SRelocation {
    CLayerPart* part = nullptr;
    SIntPair offset;
    std::string mapName;
    std::string spawnName;
    std::uint8_t makeActive = 0;
  };

  CRelocationQueue() = default;
  ~CRelocationQueue() override;
  CRelocationQueue(const CRelocationQueue&) = delete;
  CRelocationQueue& operator=(const CRelocationQueue&) = delete;

  // "Delete" from a queued part drops its record.
  void Notify(CPersistentObject* sender, const char* text) override;

  // Appends the record, or replaces the part's earlier one in its place.
  void Queue(const SRelocation& record);
  // Stops listening to every queued part and empties the queue.
  void Clear();
  // Hands the records over in order and empties the queue; the caller moves
  // the parts before anything else runs.
  std::vector<SRelocation> TakeAll();
  const std::vector<SRelocation>& GetRecords() const { return m_records; }

private:
  std::vector<SRelocation> m_records;
};
