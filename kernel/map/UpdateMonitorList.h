#pragma once
// CUpdateMonitorList: the parts that keep an area of the map updated. The
// list listens to every monitored part, so an entry goes when its part is
// deleted or leaves scope.
//
// Every particle joins the list when it is spawned and leaves it when it
// dies, thousands a second on a busy map, so neither may cost a walk of the
// list: a part's entry is found through an index by part, and each entry
// knows its slot. The index follows the list's own changes; when the object
// model replaces the entries (reset, copy, load) it is rebuilt at its next
// use.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CArrayProperty;
class CLayerPart;
class CUpdateMonitorInfo;

class CUpdateMonitorList : public CPersistentObject
{
  DECLARE_PERSISTENT(CUpdateMonitorList)
public:
  ~CUpdateMonitorList() override;

  // Slots emptied inside a batch count until the batch ends.
  std::uint32_t GetCount() const { return m_monitors.GetCount(); }
  // The entry in the slot; none for a slot emptied by a damaged file or
  // inside a batch.
  CUpdateMonitorInfo* GetAt(std::uint32_t index) const;
  // The index of the part's entry; -1 when it has none.
  int Find(const CLayerPart* part) const;
  // The index of the part's entry, appended (and listening) when it had none.
  int Add(CLayerPart* part, std::uint32_t halfWidth, std::uint32_t halfHeight);
  // Removes and deletes the part's entry and stops listening; nothing without one.
  void Remove(CLayerPart* part);
  // Removes and deletes every entry and stops listening to their parts.
  void RemoveAll();
  // Inside a batch (a layer's update of its parts) a removed entry leaves its
  // slot empty; the batch's end closes the empty slots in one pass, keeping
  // the order of the rest. So the parts that die in a step leave the list
  // without each moving every later entry, and once the batch has ended the
  // list is what removing them one by one would have left.
  void BeginBatch() { ++m_batchDepth; }
  void EndBatch();
  void Notify(CPersistentObject* sender, const char* text) override;
  // Loaded entries listen to their parts once the references are resolved.
  void AfterLoad() override;
  void ResetProperties() override;
  void CopyPropertiesFrom(const CPersistentObject& other) override;

private:
  static CArrayProperty& MonitorArrayDescriptor();
  void RemoveAt(std::uint32_t index);
  void CloseEmptiedSlots();
  void StopListeningToAll();
  // The first entry of the part; none when it has none.
  CUpdateMonitorInfo* EntryOf(const CLayerPart* part) const;
  void RebuildIndexIfStale() const;
  int IndexOfEntry(const CUpdateMonitorInfo* info) const;

  TArray<TObjectPtr<CUpdateMonitorInfo>> m_monitors;
  // The first entry of each monitored part. Mutable: a const search may
  // rebuild it.
  mutable std::unordered_map<const CLayerPart*, CUpdateMonitorInfo*> m_entryByPart;
  mutable bool m_indexStale = false;
  // Only a damaged file lists a part twice; then a removal rebuilds the index
  // so that the part's next entry takes the place of the removed one.
  mutable bool m_mayListTwice = false;
  int m_batchDepth = 0;
  // The slots emptied inside the open batch.
  std::vector<std::uint32_t> m_emptiedSlots;
};
