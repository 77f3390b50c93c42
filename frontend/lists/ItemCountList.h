#pragma once
// CItemCountList: the items of one inventory type that a strip or a column
// shows: one entry per item kind (its definition index) with a count, kept
// sorted by definition, and the entry shown as the type's current item. It
// also draws cells and columns of its items, so the in-game strip and the
// team-selection screen look the same.

#include "core/ScalarProperties.h"

#include <cstdint>
#include <string>
#include <vector>

class CFont;
class CFrame;
class CFrameInterface;
class CInventoryItemDefinition;
class COrvaneInventoryItemDefinition;

class CItemCountList
{
public:
  struct SEntry {
    // -1 shows no count (a second item of the kind, or one not counted).
    std::int32_t count = 0;
    std::int32_t definition = 0;
    std::uint8_t present = 0;
  };

  // The icon size and spacing are read where the owner keeps them (the
  // custom rules or a screen definition), so a changed layout shows at once.
  CItemCountList(int inventoryType, const SIntPair* iconSize, const std::int32_t* iconSpacing);

  // A kind already listed loses its count (-1); a new one is added in
  // definition order. A current entry of -1 or past the end becomes 0.
  void Set(int definition, int count);
  void Clear();
  bool IsTypeOf(const CInventoryItemDefinition* definition) const;
  // The game item definition of the table entry, loaded on first use; null
  // for -1 and for a definition of another class.
  static COrvaneInventoryItemDefinition* GetEntryDefinition(int definition);

  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  const SEntry& GetEntry(int entry) const { return m_entries[static_cast<std::size_t>(entry)]; }
  SEntry& GetEntry(int entry) { return m_entries[static_cast<std::size_t>(entry)]; }
  // The entry of the definition; -1 when the list has none.
  int FindEntry(int definition) const;
  // The current entry's definition; 0 without a current entry.
  int GetCurrentDefinition() const;
  int GetCurrent() const { return m_current; }
  void SetCurrent(int entry) { m_current = entry; }
  bool IsSelected() const { return m_selected != 0; }
  void SetSelected(bool selected) { m_selected = selected ? 1 : 0; }
  int GetInventoryType() const { return m_inventoryType; }
  void ClearPresentFlags();
  // Drops the entries without the present flag; a current entry past the end
  // goes back to the last one (-1 when none is left).
  void RemoveUnflagged();

  SIntPair GetIconSize() const { return m_iconSize != nullptr ? *m_iconSize : SIntPair{0, 0}; }
  int GetIconSpacing() const { return m_iconSpacing != nullptr ? *m_iconSpacing : 0; }

  // One item centred on (cx, cy): the backgrounds given, the definition's
  // icon, then its count (nothing for -1) at the cell's lower left.
  void DrawEntry(CFrameInterface* frame, int cx, int cy, CFrame* selectedBackground, CFrame* moreIndicator,
                 int definition, int count, CFont* font) const;
  // The cell with its top left at (x, y): black, the item frame, then the
  // entry (its selected background only for the chosen current entry).
  void DrawCell(CFrameInterface* frame, int entry, int x, int y, CFrame* itemFrame, CFrame* selectedBackground,
                CFrame* moreIndicator, CFont* font) const;
  // Every entry as a cell, upwards from the bottom cell at (x, y); an empty
  // list shows the translucent empty cell.
  void DrawColumn(CFrameInterface* frame, int x, int y, CFrame* itemFrame, CFrame* selectedBackground,
                  CFrame* moreIndicator, CFont* font) const;
  // The translucent cell of a type without items.
  void DrawEmptyCell(CFrameInterface* frame, int x, int y) const;

  // The text under an item: the count through the definition's "Display/Count
  // Format String" (at 1 or more) or its "Display/Empty String" (at 0). A
  // format that takes anything but one integer is not used as one: the count
  // shows with "%d", the empty text as it stands.
  static std::string FormatCount(const COrvaneInventoryItemDefinition& definition, int count);

private:
  std::vector<SEntry> m_entries;
  int m_current = -1;
  std::uint8_t m_selected = 0;
  std::int32_t m_inventoryType = 0;
  const SIntPair* m_iconSize = nullptr;
  const std::int32_t* m_iconSpacing = nullptr;
};

// Draws the picture with its bitmap centred on (cx, cy), whatever its offsets.
void DrawFrameCentred(CFrameInterface* target, CFrame* image, int cx, int cy);
