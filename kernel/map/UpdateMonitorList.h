#pragma once
// CUpdateMonitorList: the parts that keep an area of the map updated. The
// list listens to every monitored part, so an entry goes when its part is
// deleted or leaves scope.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CArrayProperty;
class CLayerPart;
class CUpdateMonitorInfo;

class CUpdateMonitorList : public CPersistentObject
{
  DECLARE_PERSISTENT(CUpdateMonitorList)
public:
  ~CUpdateMonitorList() override;

  std::uint32_t GetCount() const { return m_monitors.GetCount(); }
  // The entry in the slot; none for a slot emptied by a damaged file.
  CUpdateMonitorInfo* GetAt(std::uint32_t index) const;
  // The index of the part's entry; -1 when it has none.
  int Find(const CLayerPart* part) const;
  // The index of the part's entry, appended (and listening) when it had none.
  int Add(CLayerPart* part, std::uint32_t halfWidth, std::uint32_t halfHeight);
  // Removes and deletes the part's entry and stops listening; nothing without one.
  void Remove(CLayerPart* part);
  // Removes and deletes every entry and stops listening to their parts.
  void RemoveAll();
  void Notify(CPersistentObject* sender, const char* text) override;
  // Loaded entries listen to their parts once the references are resolved.
  void AfterLoad() override;

private:
  static CArrayProperty& MonitorArrayDescriptor();
  void RemoveAt(std::uint32_t index);
  void StopListeningToAll();

  TArray<TObjectPtr<CUpdateMonitorInfo>> m_monitors;
};
