#pragma once
// CInventoryDetailRenderer: what an item definition's "Display/Detail
// Renderer" holds: it draws an item's detail view and gives the item's line
// for inventory lists (a CStatsInventoryItem). A line that is new belongs to
// the caller; the shared record of the category "NOT AN ITEM" (an item that
// gets no line of its own) is never handed on or deleted.

#include "core/PersistentObject.h"

#include <string>

class CFont;
class CFrameInterface;
class CInventory;
class CInventoryItem;
class CStatsInventoryItem;

class CInventoryDetailRenderer : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventoryDetailRenderer)
public:
  // Draws the item's detail view with its top-left corner at (x, y); the
  // base draws nothing.
  virtual void Render(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory);
  // The item's line, the shared hidden record, or none (the base).
  virtual CStatsInventoryItem* GetDetailText(const CInventoryItem* item, const CInventory* inventory);

  // Where the engine's renderers centre their line in the detail view.
  static constexpr int kTextOffsetX = 93;
  static constexpr int kTextOffsetY = 107;

protected:
  // The shared record of items without a line.
  static CStatsInventoryItem* HiddenRecord();
  // A new line of the colours 0 "Red" to 3 "Blue".
  static CStatsInventoryItem* NewRecord(int category, const std::string& label, int labelColor,
                                        const std::string& quantity, int quantityColor);
  // The name of the item's definition entry without its folders.
  static std::string ItemName(const CInventoryItem* item);
  // The font of that name, loaded on first use; the first font when the
  // table has no such name.
  static CFont* FontNamed(const char* name);
  // One line centred on (x, y); nothing without a target or a font.
  static void DrawCentred(CFrameInterface* target, CFont* font, int x, int y, const std::string& text);
};
