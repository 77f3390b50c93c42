#pragma once
// CItemDiscovery: the game's record of the item kinds discovered so far, as
// the items side asks it: the form a definition takes once it and the kinds
// that replace it ("Discovery/Overridden By") have been discovered. The live
// game state answers it from a folder above this one.

class CItemDiscovery
{
public:
  // False when the definition is not discovered; else the newest discovered
  // form along its chain of replacements.
  virtual bool GetDiscoveredItem(int definition, int& discovered) const = 0;

protected:
  ~CItemDiscovery() = default;
};

// The definition's discovered form; the definition itself for 0 (none),
// without a record, or when it is not discovered.
inline int MapToDiscoveredItem(const CItemDiscovery* discovery, int definition)
{
  int discovered = definition;
  if (definition == 0 || discovery == nullptr || !discovery->GetDiscoveredItem(definition, discovered)) {
    return definition;
  }
  return discovered;
}
