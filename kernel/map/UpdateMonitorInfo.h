#pragma once
// CUpdateMonitorInfo: one part that keeps the parts around it updated even
// when no player sees them. A half size of 0 keeps only the part itself
// updated, wherever it is.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CLayerPart;

class CUpdateMonitorInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CUpdateMonitorInfo)
public:
  CLayerPart* GetPart() const;
  void SetPart(CLayerPart* part);
  std::uint32_t GetHalfWidth() const { return m_halfWidth; }
  std::uint32_t GetHalfHeight() const { return m_halfHeight; }
  void SetHalfSize(std::uint32_t halfWidth, std::uint32_t halfHeight)
  {
    m_halfWidth = halfWidth;
    m_halfHeight = halfHeight;
  }
  bool IsAlwaysUpdated() const { return m_halfWidth == 0 || m_halfHeight == 0; }
  // The entry's slot in its list, kept by the list (not saved): a part's
  // entry is removed without a search.
  std::uint32_t GetSlot() const { return m_slot; }
  void SetSlot(std::uint32_t slot) { m_slot = slot; }

private:
  TObjectRef<CLayerPart> m_part;
  std::uint32_t m_halfWidth = 0;
  std::uint32_t m_halfHeight = 0;
  std::uint32_t m_slot = 0;
};
