#pragma once
// CBroadcaster: the listeners of one object. Whoever owns it broadcasts a
// text ("Died", "Delete", ...) to every listener's Notify; listeners join and
// leave by themselves. The owner deletes the broadcaster once it is empty.

#include "core/PersistentObject.h"
#include "core/PtrList.h"

#include <cstdint>

class CBroadcaster : public CPersistentObject
{
  DECLARE_PERSISTENT(CBroadcaster)
public:
  CBroadcaster() = default;

  void AddListener(CPersistentObject* listener);
  // Removes the first occurrence, keeping the order of the rest.
  void RemoveListener(CPersistentObject* listener);
  // Every listener's Notify(sender, text), the last added first. A listener
  // may leave (or make others leave) while it is told.
  void Broadcast(CPersistentObject* sender, const char* text);

  std::uint32_t GetCount() const { return m_listeners.GetCount(); }
  CPersistentObject* GetListener(std::uint32_t index) const
  {
    return static_cast<CPersistentObject*>(m_listeners.GetAt(index));
  }
  bool HasListener(const CPersistentObject* listener) const;

private:
  CPtrList m_listeners;
};
