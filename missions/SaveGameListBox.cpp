/*
 * Shows the entries of a save table as sorted rows. The key of a row is an index into the table,
 * and the name, label and time are all found through it. SetTable reads the descriptions before it
 * attaches the table, because the comparator and the time column look only at descriptions already
 * loaded.
 */
#include "missions/SaveGameListBox.h"

#include "core/ListSource.h"
#include "graphics/Font.h"
#include "missions/SaveGameDescription.h"
#include "missions/SaveGameTable.h"
#include "ui/DrawClockTime.h"
#include "ui/JScrollBar.h"

namespace
{
// The list box's comparator over the table's entries; their descriptions
// were read before the sort (see the constructor).
int CompareSaveRows(void* /*context*/, const char* /*textA*/, const char* /*textB*/, const CListSource* source,
                    int keyA, int keyB)
{
  const auto* table = dynamic_cast<const CSaveGameTable*>(source != nullptr ? source->GetNamedList() : nullptr);
  if (table == nullptr) {
    // A source that is not a save table makes its rows equal, so the comparator states no order
    // for them.
    return 0;
  }
  return CompareSaveDescriptions(table->GetEntryName(keyA), table->GetLoadedDescription(keyA),
                                 table->GetEntryName(keyB), table->GetLoadedDescription(keyB));
}
} // namespace

CSaveGameListBox::CSaveGameListBox(CJWindow* parent, CSaveGameTable* table)
    : CJListBox(parent, static_cast<CNamedList*>(nullptr), kUnlimitedWidth, 1)
{
  // The base starts without a list so that the comparator is in place before SetTable hands over
  // rows to sort.
  SetComparator(CompareSaveRows);
  SetTable(table);
}

void CSaveGameListBox::SetTable(CSaveGameTable* table)
{
  m_table = table;
  if (m_table != nullptr) {
    for (int i = 0; i < m_table->GetEntryCount(); ++i) {
      // An entry not loaded by now would be compared as one without a description and rank below
      // the described ones.
      m_table->GetDescription(i);
    }
  }
  ClaimSortOrder(true);
  SetDataSource(m_table);
  // A key of the former table names another game in this one.
  SelectIndex(-1, true);
}

const char* CSaveGameListBox::GetSelectedName() const
{
  const int key = GetItemKey(GetSelection());
  return m_table != nullptr && key >= 0 && key < m_table->GetEntryCount() ? m_table->GetEntryName(key) : nullptr;
}

const char* CSaveGameListBox::GetRowText(int row) const
{
  const int key = GetItemKey(row);
  if (m_table == nullptr || key < 0 || key >= m_table->GetEntryCount()) {
    return nullptr;
  }
  return m_table->GetRowText(key);
}

void CSaveGameListBox::DrawRow(CFrameInterface* target, int x, int y, int dx, int dy, int row)
{
  CJListBox::DrawRow(target, x, y, dx, dy, row);
  const int key = GetItemKey(row);
  const CSaveGameDescription* description = m_table != nullptr ? m_table->GetLoadedDescription(key) : nullptr;
  const CFont* font = GetFont();
  if (description == nullptr || description->GetMissionTime() < 0.0f || font == nullptr) {
    return;
  }
  const int scrollBarWidth = GetScrollBar() != nullptr ? GetScrollBar()->GetWidth() : 0;
  // The widths of ":" and "22" stand for the separators and digit pairs, so the time column starts
  // at the same place whatever the time is.
  const int timeX = CSaveGameTable::GetTimeColumnX(GetWidth(), font->GetTextWidth(":", -1),
                                                   font->GetTextWidth("22", -1), x, scrollBarWidth);
  DrawClockTime(target, font, timeX, y, description->GetMissionTime());
}
