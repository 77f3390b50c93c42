#pragma once
// What a list box shows: a tree of keys with a root, parents, children and
// display names. Keys are 32-bit values, -1 for none; an item's key is its
// index in the underlying named list.

class CNamedList;

class CListSource
{
public:
  virtual ~CListSource() = default;

  virtual int GetRoot() const = 0;
  // The key of the entry whose child the key is.
  virtual int GetParent(int key) const = 0;
  // The text to show; null for a key the source does not have.
  virtual const char* GetName(int key) const = 0;
  virtual int GetChildCount(int key) const = 0;
  // The key of the child at the index; -1 when there is none.
  virtual int GetChild(int key, int index) const = 0;
  // The list behind the keys; null when there is none.
  virtual const CNamedList* GetNamedList() const { return nullptr; }
  // Whether the row (or the key) may be selected.
  virtual bool IsSelectable(int) const { return true; }
};
