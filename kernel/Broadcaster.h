#pragma once
// CBroadcaster: the listeners of one object. Whoever owns it broadcasts a
// text ("Died", "Delete", ...) to every listener's Notify; listeners join and
// leave by themselves. The owner deletes the broadcaster once it is empty.
//
// The listeners are registered as the array "Listener" of references, so the
// class keeps its place in the object files, but a listener list is a link of
// the running game: what a file holds there is read and dropped, and each
// listener joins again when its own reference is resolved after the read.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>

class CBroadcaster : public CPersistentObject
{
  DECLARE_PERSISTENT(CBroadcaster)
public:
  CBroadcaster() = default;

  // Appends; an object added twice is listed twice.
  void AddListener(CPersistentObject* listener);
  // Removes the first occurrence, keeping the order of the rest.
  void RemoveListener(CPersistentObject* listener);
  // Every listener's Notify(sender, text), the last added first. A listener
  // may leave (or make others leave) while it is told.
  void Broadcast(CPersistentObject* sender, const char* text);

  std::uint32_t GetCount() const { return m_listeners.GetCount(); }
  CPersistentObject* GetListener(std::uint32_t index) const { return m_listeners[index].GetObject(); }
  bool HasListener(const CPersistentObject* listener) const;

private:
  TArray<CObjectRefBase> m_listeners;
};
