#pragma once
// The detail renderers of the engine's counted items: CCountInventoryDetailRenderer
// writes the count in its own "Format" and "Font"; the ammunition renderer
// hides rounds a held weapon fires (the weapon's line shows them); the
// mineral renderer writes kilograms and hides the ore and crystal deposits;
// the charger renderer writes the charge rate of any item.

#include "core/RefString.h"
#include "items/InventoryDetailRenderer.h"

#include <cstdint>

class CCountInventoryDetailRenderer : public CInventoryDetailRenderer
{
  DECLARE_PERSISTENT(CCountInventoryDetailRenderer)
public:
  CCountInventoryDetailRenderer();

  void Render(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory) override;
  CStatsInventoryItem* GetDetailText(const CInventoryItem* item, const CInventory* inventory) override;

  void SetFormat(const char* format) { m_format = format; }

private:
  // "Format" filled with the quantity; only its one integer placeholder is filled.
  std::string FormatCount(int quantity) const;

  CRefString m_format;
  std::int32_t m_font = 0;
};

class CAmmunitionInventoryDetailRenderer : public CInventoryDetailRenderer
{
  DECLARE_PERSISTENT(CAmmunitionInventoryDetailRenderer)
public:
  void Render(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory) override;
  CStatsInventoryItem* GetDetailText(const CInventoryItem* item, const CInventory* inventory) override;
};

class CMineralInventoryDetailRenderer : public CInventoryDetailRenderer
{
  DECLARE_PERSISTENT(CMineralInventoryDetailRenderer)
public:
  void Render(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory) override;
  CStatsInventoryItem* GetDetailText(const CInventoryItem* item, const CInventory* inventory) override;
};

class CChargerInventoryDetailRenderer : public CInventoryDetailRenderer
{
  DECLARE_PERSISTENT(CChargerInventoryDetailRenderer)
public:
  void Render(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory) override;
  CStatsInventoryItem* GetDetailText(const CInventoryItem* item, const CInventory* inventory) override;
};
