#pragma once
// CBroadcaster: the listeners of one object. Whoever owns it broadcasts a
// text ("Died", "Delete", ...) to every listener's Notify; listeners join and
// leave by themselves. The owner deletes the broadcaster once it is empty.
//
// The listeners are registered as the array "Listener" of references, so the
// class keeps its place in the object files, but a listener list is a link of
// the running game: nobody joins it by being read, each listener joins again
// by itself (its weak reference resolved at the end of the read, or its
// owner's after-load pass). What the file listed is kept only as the order to
// join in: a listener that joins again takes its place in that order, so the
// listeners are told in the same order as before the save (and a loaded game
// saved again lists them as the first save did). That order is dropped once
// every listed listener joined or the list is first told something.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

#include <cstdint>
#include <vector>

class CBroadcaster : public CPersistentObject
{
  DECLARE_PERSISTENT(CBroadcaster)
public:
  CBroadcaster() = default;
  ~CBroadcaster() override;

  // Appends; an object added twice is listed twice. After a read, a listener
  // the file listed goes to its place in the file's order instead.
  void AddListener(CPersistentObject* listener);
  // Removes the first occurrence, keeping the order of the rest.
  void RemoveListener(CPersistentObject* listener);
  // Every listener's Notify(sender, text), the last added first. A listener
  // may leave (or make others leave) while it is told.
  void Broadcast(CPersistentObject* sender, const char* text);

  // An owner's list is made on its first listener and deleted once its last
  // one leaves, so most objects carry none. While the owner broadcasts through
  // it, an emptied list stays: it must not be freed under the broadcast.
  static void AddListenerTo(TObjectPtr<CBroadcaster>& list, CPersistentObject* listener);
  static void RemoveListenerFrom(TObjectPtr<CBroadcaster>& list, CPersistentObject* listener, bool broadcasting);

  std::uint32_t GetCount() const { return m_listeners.GetCount(); }
  CPersistentObject* GetListener(std::uint32_t index) const { return m_listeners[index].GetObject(); }
  bool HasListener(const CPersistentObject* listener) const;
  // True while listeners a file listed have yet to join again.
  bool IsRejoining() const { return !m_rejoined.empty(); }

private:
  class CListenerArrayProperty;
  static constexpr std::uint32_t kUnlisted = UINT32_MAX;
  static CListenerArrayProperty& ListenerDescriptor();

  // The file's listeners were read into m_listedOrder: the live ones so far
  // come after them.
  void StartRejoining();
  void StopRejoining();
  // The place in the file's order of the first listed occurrence of the
  // listener that did not join yet, now marked joined; kUnlisted for none.
  std::uint32_t TakeListedPlace(const CPersistentObject* listener);
  // Where a listener of that place goes among the live ones.
  std::uint32_t InsertionIndexFor(std::uint32_t place) const;

  TArray<CObjectRefBase> m_listeners;
  // While rejoining: the listeners the file listed, in its order (filled by
  // the end of the read, never told anything), which of them joined again,
  // and the place in that order of each live listener.
  TArray<CObjectRefBase> m_listedOrder;
  std::vector<bool> m_rejoined;
  std::vector<std::uint32_t> m_places;
  // Every listed entry before it joined again or names nothing.
  std::uint32_t m_firstWaiting = 0;
};
