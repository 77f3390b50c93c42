#pragma once
// CPlayerListHolder: the player characters, in order. The holder listens to
// each of them and drops one that is deleted; a character that only leaves
// the view ("Leaving Scope") stays listed.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CEntityAnimated;
class CLayerPart;

class CPlayerListHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CPlayerListHolder)
public:
  CPlayerListHolder() = default;
  ~CPlayerListHolder() override;

  void Notify(CPersistentObject* sender, const char* text) override;

  // Listens to the character and appends it.
  void AddPart(CLayerPart* character);
  // Stops listening to character i and removes it; nothing past the count.
  void RemoveAt(std::uint32_t index);
  int IndexOf(const CLayerPart* character) const;
  // Null past the count.
  CLayerPart* GetAt(std::uint32_t index) const;
  // Makes the character the first (the lead), swapping it with the first;
  // nothing when it is not listed.
  void MoveToFront(const CLayerPart* character);
  std::uint32_t GetCount() const { return m_players.GetCount(); }
  // Stops listening to every character and empties the list.
  void Clear();
  // After a read: the object model filled the references; listen to each.
  void ListenToAll();

private:
  static CArrayProperty& PlayerArrayDescriptor();

  TArray<TObjectRef<CEntityAnimated>> m_players;
};
