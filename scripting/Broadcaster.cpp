#include "scripting/Broadcaster.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CBroadcaster, 1.0f, CPersistentObject)

void CBroadcaster::DeclareProperties(CPropertyBuilder<CBroadcaster>&) {}

void CBroadcaster::AddListener(CPersistentObject* listener)
{
  m_listeners.Append(listener);
}

void CBroadcaster::RemoveListener(CPersistentObject* listener)
{
  for (std::uint32_t i = 0; i < m_listeners.GetCount(); ++i) {
    if (m_listeners.GetAt(i) == listener) {
      m_listeners.RemoveAt(i);
      return;
    }
  }
}

void CBroadcaster::Broadcast(CPersistentObject* sender, const char* text)
{
  // Listeners that leave while they are told shrink the list under the loop:
  // each index is bounded by the current count, so none is read past the end.
  for (std::uint32_t i = m_listeners.GetCount(); i-- > 0;) {
    if (i >= m_listeners.GetCount()) {
      i = m_listeners.GetCount();
      continue;
    }
    GetListener(i)->Notify(sender, text);
  }
}

bool CBroadcaster::HasListener(const CPersistentObject* listener) const
{
  for (std::uint32_t i = 0; i < m_listeners.GetCount(); ++i) {
    if (m_listeners.GetAt(i) == listener) {
      return true;
    }
  }
  return false;
}
