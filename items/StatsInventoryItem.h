#pragma once
// CStatsInventoryItem: the two lines an item's detail view shows, its label
// and its quantity, each with a colour. A record of the category "NOT AN
// ITEM" means there is nothing to show. Stored files may still name the class
// "CQopStatsInventoryItem".

#include "core/PersistentObject.h"
#include "core/RefString.h"

#include <cstdint>

class CStatsInventoryItem : public CPersistentObject
{
  DECLARE_PERSISTENT(CStatsInventoryItem)
public:
  enum ECategory : std::int32_t { CategoryGeneralItem = 0, CategoryWeaponOrAmmo = 1, CategoryNotAnItem = 2 };
  enum EColor : std::int32_t { ColorRed = 0, ColorYellow = 1, ColorGreen = 2, ColorBlue = 3 };

  CStatsInventoryItem() = default;

  int GetCategory() const { return m_category; }
  void SetCategory(int category) { m_category = category; }
  const char* GetLabelText() const { return m_labelText.GetText(); }
  void SetLabelText(const char* text) { m_labelText = text; }
  int GetLabelColor() const { return m_labelColor; }
  void SetLabelColor(int color) { m_labelColor = color; }
  const char* GetQuantityText() const { return m_quantityText.GetText(); }
  void SetQuantityText(const char* text) { m_quantityText = text; }
  int GetQuantityColor() const { return m_quantityColor; }
  void SetQuantityColor(int color) { m_quantityColor = color; }

  // The shared record of renderers that have nothing to show.
  static const CStatsInventoryItem& NotAnItem();

private:
  std::int32_t m_category = CategoryNotAnItem;
  CRefString m_labelText;
  std::int32_t m_labelColor = ColorRed;
  CRefString m_quantityText;
  std::int32_t m_quantityColor = ColorRed;
};
