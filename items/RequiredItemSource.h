#pragma once
// CRequiredItemSource: an AI that asks its owner to carry an item kind
// before it can do its work (the pick-up task). A process with no item of
// its own in "Required Item In Inventory" takes the item its first such
// activity asks for.

class CRequiredItemSource
{
public:
  // The entry of the item-definition table; 0 when it asks for none.
  virtual int GetRequiredItem() const = 0;

protected:
  ~CRequiredItemSource() = default;
};
