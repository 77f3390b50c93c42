/*
 * Serves a flat list in which -1 is the root and each row is a direct child, turning positions
 * into keys and finding names by key through one linear search.
 */
#include "frontend/lists/FlatListSource.h"

std::vector<int> CFlatListSource::GetKeys() const
{
  std::vector<int> keys;
  keys.reserve(m_rows.size());
  for (const SRow& row : m_rows) {
    keys.push_back(row.key);
  }
  return keys;
}

const char* CFlatListSource::GetName(int key) const
{
  const int row = FindRow(key);
  return row >= 0 ? m_rows[static_cast<std::size_t>(row)].text.c_str() : nullptr;
}

int CFlatListSource::GetChild(int key, int index) const
{
  if (key != -1 || index < 0 || index >= GetCount()) {
    return -1;
  }
  return m_rows[static_cast<std::size_t>(index)].key;
}

int CFlatListSource::FindRow(int key) const
{
  if (key == -1) {
    return -1;
  }
  // If two rows share a key, the earlier one is found.
  for (std::size_t row = 0; row < m_rows.size(); ++row) {
    if (m_rows[row].key == key) {
      return static_cast<int>(row);
    }
  }
  return -1;
}
