#include "ui/JListBox.h"

#include "core/NamedList.h"

#include <algorithm>

namespace
{
// Last-child bits are one 32-bit set: deeper rows keep no bit of their own.
constexpr int kLevelsWithBits = 32;
} // namespace

CJListBox::CJListBox(CJWindow* /*parent*/, CNamedList* list, int /*widthUnits*/, int sortMode) : m_sortMode(sortMode)
{
  SetDataSource(list);
}

CJListBox::CJListBox(CJWindow* /*parent*/, CListSource* source, int /*widthUnits*/, int sortMode) : m_sortMode(sortMode)
{
  SetListSource(source, false);
}

void CJListBox::SetDataSource(CNamedList* list)
{
  m_adapter.SetNamedList(list);
  SetListSource(&m_adapter, false);
}

void CJListBox::SetListSource(CListSource* source, bool expandRoot)
{
  const int rememberedKey = GetSelectedKey();
  m_source = source;
  m_selection = -1;
  m_rows.clear();
  if (source != nullptr) {
    if (expandRoot) {
      SRow root;
      root.key = source->GetRoot();
      root.hasChildren = true;
      root.parentKey = root.key;
      root.lastChildBits = 1;
      m_rows.push_back(root);
      Expand(0);
    } else {
      AddRows(source->GetRoot(), 0, 0, 0);
    }
  }
  // A key inside a closed folder is not looked for: that needs the folders
  // opened from the top (ExpandTo), which comes with the window toolkit.
  const bool reselect = rememberedKey != -1 && rememberedKey < GetRowCount();
  SelectIndex(reselect ? FindRow(rememberedKey) : -1, true);
}

void CJListBox::AddRows(int parentKey, int level, int position, std::uint32_t inheritedBits)
{
  const int count = std::max(0, m_source->GetChildCount(parentKey));
  std::vector<SRow> run(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    SRow& row = run[static_cast<std::size_t>(i)];
    row.key = m_source->GetChild(parentKey, i);
    row.hasChildren = m_source->GetChildCount(row.key) > 0;
    row.level = level;
    row.parentKey = parentKey;
    row.lastChildBits = inheritedBits;
  }
  if (m_sortMode == 1) {
    std::stable_sort(run.begin(), run.end(), [this](const SRow& a, const SRow& b) {
      return CompareNamesNoCase(m_source->GetName(a.key), m_source->GetName(b.key)) < 0;
    });
  }
  if (!run.empty() && level < kLevelsWithBits) {
    run.back().lastChildBits |= 1u << level;
  }
  m_rows.insert(m_rows.begin() + position, run.begin(), run.end());
  if (m_selection >= position) {
    m_selection += count; // the selected entry stays selected below the new rows
  }
}

void CJListBox::Expand(int row)
{
  if (!IsRow(row) || m_rows[static_cast<std::size_t>(row)].open || !m_rows[static_cast<std::size_t>(row)].hasChildren) {
    return;
  }
  SRow& opened = m_rows[static_cast<std::size_t>(row)];
  opened.open = true;
  AddRows(opened.key, opened.level + 1, row + 1, opened.lastChildBits);
}

void CJListBox::Collapse(int row)
{
  if (!IsRow(row) || !m_rows[static_cast<std::size_t>(row)].open) {
    return;
  }
  m_rows[static_cast<std::size_t>(row)].open = false;
  const int key = m_rows[static_cast<std::size_t>(row)].key;
  const auto next = static_cast<std::size_t>(row) + 1;
  while (next < m_rows.size() && m_rows[next].parentKey == key) {
    Collapse(static_cast<int>(next));
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(next));
    // A selection inside the folder moves to the folder; one below follows its row.
    if (m_selection == static_cast<int>(next)) {
      m_selection = row;
    } else if (m_selection > static_cast<int>(next)) {
      --m_selection;
    }
  }
}

void CJListBox::SelectIndex(int row, bool /*silent*/)
{
  if (!IsRow(row)) {
    row = -1;
  }
  // The source judges the entry, which the row's key names.
  if (m_source != nullptr && !m_source->IsSelectable(GetItemKey(row))) {
    return;
  }
  m_selection = row;
}

int CJListBox::GetSelectedKey() const
{
  return GetItemKey(m_selection);
}

const char* CJListBox::GetSelectedText() const
{
  return IsRow(m_selection) ? GetRowText(m_selection) : nullptr;
}

int CJListBox::GetItemKey(int row) const
{
  return IsRow(row) ? m_rows[static_cast<std::size_t>(row)].key : -1;
}

const char* CJListBox::GetRowText(int row) const
{
  return IsRow(row) && m_source != nullptr ? m_source->GetName(m_rows[static_cast<std::size_t>(row)].key) : nullptr;
}

int CJListBox::FindRow(int key) const
{
  const auto found = std::find_if(m_rows.begin(), m_rows.end(), [key](const SRow& row) { return row.key == key; });
  return found != m_rows.end() ? static_cast<int>(found - m_rows.begin()) : -1;
}
