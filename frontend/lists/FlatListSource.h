#pragma once
// CFlatListSource: rows of a list box, each a key with its text, in the
// order given; no folders. The keys need not be positions: the network
// screens list sessions by their place in the enumeration and missions by
// their index in the mission table.

#include "core/ListSource.h"

#include <string>
#include <vector>

class CFlatListSource : public CListSource
{
public:
  void Clear() { m_rows.clear(); }
  void Add(int key, const char* text) { m_rows.push_back(SRow{key, text != nullptr ? text : ""}); }
  int GetCount() const { return static_cast<int>(m_rows.size()); }
  bool HasKey(int key) const { return FindRow(key) >= 0; }
  // The keys in row order.
  std::vector<int> GetKeys() const;

  int GetRoot() const override { return -1; }
  int GetParent(int) const override { return -1; }
  // Null for a key the rows do not hold (and for the root).
  const char* GetName(int key) const override;
  int GetChildCount(int key) const override { return key == -1 ? GetCount() : 0; }
  int GetChild(int key, int index) const override;

private:
  struct SRow {
    int key;
    std::string text;
  };
  int FindRow(int key) const;

  std::vector<SRow> m_rows;
};
