#include "kernel/Broadcaster.h"

#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"

namespace
{
// The listener array: written like any array of references, emptied as soon
// as it was read (see the class comment).
class CListenerArrayProperty : public CArrayProperty
{
public:
  CListenerArrayProperty(const CFieldAccess& access, std::uint32_t size)
      : CArrayProperty("Listener", access, size, ObjectRefElement("Listener", nullptr), true, 1, nullptr)
  {
  }
  CProperty* Clone() const override { return new CListenerArrayProperty(*this); }
  void ParseText(void* object, const char* text, CTextObjectFile* file) override
  {
    CArrayProperty::ParseText(object, text, file);
    Resize(object, 0);
  }
  // The count and the object IDs are passed over: nothing of them is kept,
  // and a damaged count must not make the reader take the bytes of the
  // properties that follow for IDs.
  bool ReadBinary(void* object, CTextObjectFile& file) override
  {
    Resize(object, 0);
    std::int32_t count = 0;
    if (!file.ReadInt32(count) || count < 0) {
      return false;
    }
    const std::int64_t left = std::int64_t(file.GetSize()) - file.Tell();
    const std::int64_t bytes = std::int64_t(count) * 4;
    return bytes <= left && file.SeekRelative(static_cast<std::int32_t>(bytes));
  }
};

CArrayProperty& ListenerDescriptor()
{
  static auto* descriptor = static_cast<CArrayProperty*>(CBroadcaster::GetStaticClassInfo()->FindProperty("Listener"));
  return *descriptor;
}
} // namespace

IMPLEMENT_PERSISTENT(CBroadcaster, 1.0f, CPersistentObject)

void CBroadcaster::DeclareProperties(CPropertyBuilder<CBroadcaster>& p)
{
  p.AddDescriptor(
      new CListenerArrayProperty(CFieldAccess::Of(&CBroadcaster::m_listeners), sizeof(TArray<CObjectRefBase>)));
}

void CBroadcaster::AddListener(CPersistentObject* listener)
{
  auto* slot = static_cast<CObjectRefBase*>(ListenerDescriptor().AppendElement(PropertyTarget(this)));
  slot->Set(listener);
}

void CBroadcaster::RemoveListener(CPersistentObject* listener)
{
  for (std::uint32_t i = 0; i < m_listeners.GetCount(); ++i) {
    if (m_listeners[i].GetObject() == listener) {
      ListenerDescriptor().RemoveElement(PropertyTarget(this), i);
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
    if (CPersistentObject* listener = m_listeners[i].GetObject()) {
      listener->Notify(sender, text);
    }
  }
}

bool CBroadcaster::HasListener(const CPersistentObject* listener) const
{
  for (std::uint32_t i = 0; i < m_listeners.GetCount(); ++i) {
    if (m_listeners[i].GetObject() == listener) {
      return true;
    }
  }
  return false;
}
