#include "kernel/Broadcaster.h"

#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"

// The listener array: written from the live list like any array of
// references, read into the order to join in (see the class comment).
class CBroadcaster::CListenerArrayProperty : public CArrayProperty
{
public:
  CListenerArrayProperty(const CFieldAccess& live, const CFieldAccess& listed)
      : CArrayProperty("Listener", live, kSize, ObjectRefElement("Listener", nullptr), true, 1, nullptr),
        m_listed("Listener", listed, kSize, ObjectRefElement("Listener", nullptr), true, 1, nullptr)
  {
  }
  CProperty* Clone() const override { return new CListenerArrayProperty(*this); }
  void SetDefault(void* object) override
  {
    CArrayProperty::SetDefault(object);
    Owner(object).StopRejoining();
  }
  void ParseText(void* object, const char* text, CTextObjectFile* file) override
  {
    Owner(object).StopRejoining();
    if (file == nullptr) {
      return;
    }
    m_listed.ParseText(object, text, file);
    Owner(object).StartRejoining();
  }
  // The count is checked against the bytes left, so a damaged count never
  // makes the reader take the properties that follow for IDs.
  bool ReadBinary(void* object, CTextObjectFile& file) override
  {
    Owner(object).StopRejoining();
    if (!m_listed.ReadBinary(object, file)) {
      Owner(object).StopRejoining();
      return false;
    }
    Owner(object).StartRejoining();
    return true;
  }
  // The order to join in, which the file fills.
  CArrayProperty& Listed() { return m_listed; }

private:
  static constexpr std::uint32_t kSize = sizeof(TArray<CObjectRefBase>);
  static CBroadcaster& Owner(void* object)
  {
    return *static_cast<CBroadcaster*>(static_cast<CPersistentObject*>(object));
  }
  CArrayProperty m_listed;
};

IMPLEMENT_PERSISTENT(CBroadcaster, 1.0f, CPersistentObject)

CBroadcaster::CListenerArrayProperty& CBroadcaster::ListenerDescriptor()
{
  static auto* descriptor = static_cast<CListenerArrayProperty*>(GetStaticClassInfo()->FindProperty("Listener"));
  return *descriptor;
}

void CBroadcaster::DeclareProperties(CPropertyBuilder<CBroadcaster>& p)
{
  p.AddDescriptor(new CListenerArrayProperty(CFieldAccess::Of(&CBroadcaster::m_listeners),
                                             CFieldAccess::Of(&CBroadcaster::m_listedOrder)));
}

CBroadcaster::~CBroadcaster()
{
  // References of the listed order may still wait for the end of a read.
  StopRejoining();
}

void CBroadcaster::AddListener(CPersistentObject* listener)
{
  const std::uint32_t place = IsRejoining() ? TakeListedPlace(listener) : kUnlisted;
  const std::uint32_t index = place == kUnlisted ? m_listeners.GetCount() : InsertionIndexFor(place);
  ListenerDescriptor().Resize(PropertyTarget(this), m_listeners.GetCount() + 1, static_cast<int>(index));
  m_listeners[index].Set(listener);
  if (!IsRejoining()) {
    return;
  }
  m_places.insert(m_places.begin() + index, place);
  if (m_firstWaiting >= m_listedOrder.GetCount()) {
    StopRejoining();
  }
}

void CBroadcaster::RemoveListener(CPersistentObject* listener)
{
  for (std::uint32_t i = 0; i < m_listeners.GetCount(); ++i) {
    if (m_listeners[i].GetObject() == listener) {
      ListenerDescriptor().RemoveElement(PropertyTarget(this), i);
      if (IsRejoining()) {
        m_places.erase(m_places.begin() + i);
      }
      return;
    }
  }
}

void CBroadcaster::AddListenerTo(TObjectPtr<CBroadcaster>& list, CPersistentObject* listener)
{
  if (!list) {
    list.Reset(new CBroadcaster);
  }
  list.Get()->AddListener(listener);
}

void CBroadcaster::RemoveListenerFrom(TObjectPtr<CBroadcaster>& list, CPersistentObject* listener, bool broadcasting)
{
  CBroadcaster* broadcaster = list.Get();
  if (broadcaster == nullptr) {
    return;
  }
  broadcaster->RemoveListener(listener);
  if (broadcaster->GetCount() == 0 && !broadcasting) {
    list.Reset();
  }
}

void CBroadcaster::Broadcast(CPersistentObject* sender, const char* text)
{
  // The list is in use: listeners that join from now on are new links.
  StopRejoining();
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

// --- Joining again after a read ---

void CBroadcaster::StartRejoining()
{
  if (m_listedOrder.GetCount() == 0) {
    StopRejoining();
    return;
  }
  m_rejoined.assign(m_listedOrder.GetCount(), false);
  m_places.assign(m_listeners.GetCount(), kUnlisted);
  m_firstWaiting = 0;
}

void CBroadcaster::StopRejoining()
{
  ListenerDescriptor().Listed().Resize(PropertyTarget(this), 0);
  m_rejoined.clear();
  m_places.clear();
  m_firstWaiting = 0;
}

std::uint32_t CBroadcaster::TakeListedPlace(const CPersistentObject* listener)
{
  std::uint32_t place = kUnlisted;
  for (std::uint32_t i = m_firstWaiting; i < m_listedOrder.GetCount(); ++i) {
    if (!m_rejoined[i] && m_listedOrder[i].GetObject() == listener) {
      m_rejoined[i] = true;
      place = i;
      break;
    }
  }
  // Listed entries the file named nothing by (or named an object that was
  // not read) never join: they keep no one waiting.
  while (m_firstWaiting < m_listedOrder.GetCount() &&
         (m_rejoined[m_firstWaiting] || m_listedOrder[m_firstWaiting].GetObject() == nullptr)) {
    ++m_firstWaiting;
  }
  return place;
}

std::uint32_t CBroadcaster::InsertionIndexFor(std::uint32_t place) const
{
  std::uint32_t index = 0;
  while (index < m_places.size() && m_places[index] < place) {
    ++index;
  }
  return index;
}
