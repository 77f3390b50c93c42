#pragma once
// A named list shown flat in a list box: the root -1 holds every entry, the
// header row (key -1) shows the list's title, every other key is an entry's
// index and has no children. Every list box embeds one for the named list it
// is given; an adapter without a list shows nothing.

#include "core/ListSource.h"

class CNamedListAdapter : public CListSource
{
public:
  explicit CNamedListAdapter(CNamedList* list = nullptr) : m_list(list) {}

  void SetNamedList(CNamedList* list) { m_list = list; }

  int GetRoot() const override { return -1; }
  int GetParent(int) const override { return -1; }
  // Key -1: the list's title; an entry: its name; any other key: null.
  const char* GetName(int key) const override;
  // Key -1: the number of entries; entries have none.
  int GetChildCount(int key) const override;
  // The children of -1 are the entries themselves; -1 for anything else.
  int GetChild(int key, int index) const override;
  const CNamedList* GetNamedList() const override { return m_list; }
  // The list's own test of the entry; false for a key it does not have,
  // true for -1 (no selection).
  bool IsSelectable(int key) const override;

private:
  bool IsEntry(int key) const;

  CNamedList* m_list;
};
