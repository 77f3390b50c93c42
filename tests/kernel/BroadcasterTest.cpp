/*
 * Checks the order in which a broadcaster tells its listeners, how entries are added and removed,
 * even in the middle of a broadcast, and how the list is rebuilt after a load. The first tests use
 * plain listeners that write to a shared log. The later ones save a scene of one host and several
 * listeners and read it back: weak references join again at the end of the read, late listeners in
 * AfterLoad, and both must land in their saved places. That saved order applies until the listed
 * listeners are back or the list is first told something.
 */
#include "kernel/Broadcaster.h"

#include "kit/core/ObjectTestHelpers.h"

#include "core/ListenerHost.h"
#include "core/PropertyBuilder.h"
#include "core/WeakRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An object that keeps listeners, as layer parts, AIs and items do.
class CBroadcasterTestHost : public CPersistentObject, public CListenerHost
{
  DECLARE_PERSISTENT(CBroadcasterTestHost)
public:
  // The pointer member itself is handed over, so that the broadcaster can be created when the
  // first listener joins.
  void AddListener(CPersistentObject* listener) override { CBroadcaster::AddListenerTo(m_broadcaster, listener); }
  void RemoveListener(CPersistentObject* listener) override
  {
    // There is no broadcaster until someone has joined, and leaving then does nothing.
    if (CBroadcaster* broadcaster = m_broadcaster.Get()) {
      broadcaster->RemoveListener(listener);
    }
  }
  CBroadcaster* Listeners() const { return m_broadcaster.Get(); }

private:
  TObjectPtr<CBroadcaster> m_broadcaster;
};
IMPLEMENT_PERSISTENT(CBroadcasterTestHost, 1.0f, CPersistentObject)
void CBroadcasterTestHost::DeclareProperties(CPropertyBuilder<CBroadcasterTestHost>& p)
{
  // The broadcaster is saved as part of the host, which is how the order of the listeners gets
  // into the file.
  p.Object("Broadcaster", &CBroadcasterTestHost::m_broadcaster, CBroadcaster::GetStaticClassInfo());
}

// Listens through a weak reference: joins again when the read resolves it.
class CBroadcasterTestWeakListener : public CPersistentObject
{
  DECLARE_PERSISTENT(CBroadcasterTestWeakListener)
public:
  // The reference is built with its owner because setting or resolving it enrols that owner with
  // the host, with no call to AddListener here.
  TWeakRef<CBroadcasterTestHost> m_heard{this};
};
IMPLEMENT_PERSISTENT(CBroadcasterTestWeakListener, 1.0f, CPersistentObject)
void CBroadcasterTestWeakListener::DeclareProperties(CPropertyBuilder<CBroadcasterTestWeakListener>& p)
{
  p.WeakRef("Heard", &CBroadcasterTestWeakListener::m_heard, CBroadcasterTestHost::GetStaticClassInfo());
}

// Listens "Times" times through a plain reference and joins again in its
// after-load pass, as the live state does with its team and selections.
class CBroadcasterTestLateListener : public CPersistentObject
{
  DECLARE_PERSISTENT(CBroadcasterTestLateListener)
public:
  // One call to Leave removes one entry, so a listener that joined m_times times has to leave as
  // often, or the host would keep a pointer to a destroyed object.
  ~CBroadcasterTestLateListener() override
  {
    for (int i = 0; i < m_times; ++i) {
      Leave();
    }
  }
  void Join()
  {
    if (CBroadcasterTestHost* host = m_heard.Get()) {
      host->AddListener(this);
    }
  }
  void Leave()
  {
    if (CBroadcasterTestHost* host = m_heard.Get()) {
      host->RemoveListener(this);
    }
  }
  void AfterLoad() override
  {
    // By this pass m_heard has been resolved. A plain reference does not enrol its owner, hence
    // the explicit joins.
    CPersistentObject::AfterLoad();
    for (int i = 0; i < m_times; ++i) {
      Join();
    }
  }
  TObjectRef<CBroadcasterTestHost> m_heard;
  // Has to equal the number of joins made, since both the destructor and AfterLoad count by it.
  std::int32_t m_times = 0;
};
IMPLEMENT_PERSISTENT(CBroadcasterTestLateListener, 1.0f, CPersistentObject)
void CBroadcasterTestLateListener::DeclareProperties(CPropertyBuilder<CBroadcasterTestLateListener>& p)
{
  p.ObjectRef("Heard", &CBroadcasterTestLateListener::m_heard, CBroadcasterTestHost::GetStaticClassInfo());
  p.Int("Times", &CBroadcasterTestLateListener::m_times, 0);
}

// One file: the host, then its listeners.
class CBroadcasterTestScene : public CPersistentObject
{
  DECLARE_PERSISTENT(CBroadcasterTestScene)
public:
  CBroadcasterTestHost* Host() const { return m_host.Get(); }
  std::uint32_t Count() const { return m_listeners.GetCount(); }
  CPersistentObject* Listener(std::uint32_t index) const { return m_listeners[index].GetObject(); }
  // Grows the array by one element through its property descriptor, then puts the new listener in
  // that last element. The index of a listener is therefore the order of the Add calls, which
  // ListenerOrder relies on.
  template <class T> T* Add()
  {
    auto* listener = new T;
    static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Listener Object"))
        ->AppendElement(PropertyTarget(this));
    m_listeners[m_listeners.GetCount() - 1].Reset(listener);
    return listener;
  }
  void MakeHost() { m_host.Reset(new CBroadcasterTestHost); }

private:
  // Declared before the listeners and so destroyed after them: the destructor of a late listener
  // still calls into the host.
  TObjectPtr<CBroadcasterTestHost> m_host;
  TArray<CObjectPtrBase> m_listeners;
};
IMPLEMENT_PERSISTENT(CBroadcasterTestScene, 1.0f, CPersistentObject)
void CBroadcasterTestScene::DeclareProperties(CPropertyBuilder<CBroadcasterTestScene>& p)
{
  p.Object("Host", &CBroadcasterTestScene::m_host, CBroadcasterTestHost::GetStaticClassInfo());
  p.Array("Listener Object", &CBroadcasterTestScene::m_listeners, ObjectElement("Listener Object", nullptr));
}

namespace
{
// Writes "name:text" to a log shared by the listeners of a test, which makes the order between
// them visible. It has no class info, so it is of use just in tests that save nothing.
class CListener : public CPersistentObject
{
public:
  CListener(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
  CClassInfo* GetClassInfo() const override { return nullptr; }
  void Notify(CPersistentObject*, const char* text) override
  {
    m_log.push_back(m_name + ":" + text);
    // The list shrinks while Broadcast is still walking it. The other listener is removed before
    // this one, so two entries are gone when the call returns.
    if (m_leaveFrom != nullptr) {
      m_leaveFrom->RemoveListener(m_alsoRemove);
      m_leaveFrom->RemoveListener(this);
    }
  }
  std::vector<std::string>& m_log;
  std::string m_name;
  CBroadcaster* m_leaveFrom = nullptr;
  CPersistentObject* m_alsoRemove = nullptr;
};

TEST(BroadcasterTest, TheLastAddedHearsFirstAndRemovalKeepsTheOrder)
{
  std::vector<std::string> log;
  CBroadcaster broadcaster;
  CListener a(log, "a");
  CListener b(log, "b");
  CListener c(log, "c");
  broadcaster.AddListener(&a);
  broadcaster.AddListener(&b);
  broadcaster.AddListener(&c);
  broadcaster.RemoveListener(&b);
  // The list is a, c after the removal and is walked from its end.
  broadcaster.Broadcast(nullptr, "Died");
  EXPECT_EQ(log, (std::vector<std::string>{"c:Died", "a:Died"}));
}

TEST(BroadcasterTest, ListenersLeavingWhileToldNeverMakeItReadPastTheList)
{
  std::vector<std::string> log;
  CBroadcaster broadcaster;
  CListener a(log, "a");
  CListener b(log, "b");
  CListener c(log, "c");
  broadcaster.AddListener(&a);
  broadcaster.AddListener(&b);
  broadcaster.AddListener(&c);
  // c leaves and takes b with it.
  c.m_leaveFrom = &broadcaster;
  c.m_alsoRemove = &b;
  // c is told at index 2 and cuts the list to a alone. The walk must go on at index 0, without
  // touching the entry that b had or telling b.
  broadcaster.Broadcast(nullptr, "Delete");
  EXPECT_EQ(log, (std::vector<std::string>{"c:Delete", "a:Delete"}));
  EXPECT_EQ(broadcaster.GetCount(), 1u);
}

TEST(BroadcasterTest, AnObjectAddedTwiceIsToldTwiceAndLeavesOnce)
{
  std::vector<std::string> log;
  CBroadcaster broadcaster;
  CListener a(log, "a");
  CListener b(log, "b");
  // The list becomes a, b, a. Removing a takes out the entry nearest the front and leaves b, a,
  // which is told as a, then b.
  broadcaster.AddListener(&a);
  broadcaster.AddListener(&b);
  broadcaster.AddListener(&a);
  broadcaster.Broadcast(nullptr, "Died");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Died", "b:Died", "a:Died"}));
  broadcaster.RemoveListener(&a);
  log.clear();
  broadcaster.Broadcast(nullptr, "Died");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Died", "b:Died"})) << "the second entry stays";
  CListener stranger(log, "stranger");
  // Removing an object that is not listed leaves the list as it was.
  broadcaster.RemoveListener(&stranger);
  EXPECT_EQ(broadcaster.GetCount(), 2u);
}

TEST(BroadcasterTest, ListenersReadFromAFileAreDropped)
{
  // A listener list is a link of the running game: each listener joins again
  // through its own reference, so what a file holds there must not count.
  CBroadcaster saved;
  CBroadcaster other;
  saved.AddListener(&other);
  const std::string text = ObjectToText(&saved, true);
  // The entry has to be in the text, or the empty lists below would prove nothing about the
  // reading.
  EXPECT_NE(text.find("Listener="), std::string::npos) << text;
  CBroadcaster loaded;
  ObjectFromText(&loaded, text, true);
  EXPECT_EQ(loaded.GetCount(), 0u);
  CBroadcaster fromBinary;
  EXPECT_TRUE(ObjectFromBinary(&fromBinary, ObjectToBinary(&saved, true), true));
  EXPECT_EQ(fromBinary.GetCount(), 0u);
}

// The host's listeners, by the index of each in the scene's listener objects.
std::vector<int> ListenerOrder(const CBroadcasterTestScene& scene)
{
  std::vector<int> order;
  const CBroadcaster* listeners = scene.Host()->Listeners();
  // A host that nobody has joined has no broadcaster and gives an empty order.
  for (std::uint32_t i = 0; listeners != nullptr && i < listeners->GetCount(); ++i) {
    // Stays -1 for a listener that the scene does not hold, so a stray entry shows up in the
    // comparison.
    int index = -1;
    for (std::uint32_t j = 0; j < scene.Count(); ++j) {
      if (scene.Listener(j) == listeners->GetListener(i)) {
        index = static_cast<int>(j);
      }
    }
    order.push_back(index);
  }
  return order;
}

// A late listener joined twice with a weak one between them, then another
// weak one: the late joins come back only in the after-load pass.
void BuildInterleavedListeners(CBroadcasterTestScene& scene)
{
  scene.MakeHost();
  CBroadcasterTestHost* host = scene.Host();
  auto* late = scene.Add<CBroadcasterTestLateListener>();
  auto* first = scene.Add<CBroadcasterTestWeakListener>();
  auto* second = scene.Add<CBroadcasterTestWeakListener>();
  late->m_heard.Set(host);
  // Matches the two calls to Join below. The joins happen in the order late, first, late, second,
  // which gives the indices 0, 1, 0, 2.
  late->m_times = 2;
  late->Join();
  first->m_heard.Set(host);
  late->Join();
  second->m_heard.Set(host);
}

TEST(BroadcasterTest, ListenersJoiningAgainAfterAReadTakeTheirSavedOrder)
{
  // Text and binary are read by different helpers, and both must restore the same order.
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    CBroadcasterTestScene saved;
    BuildInterleavedListeners(saved);
    ASSERT_EQ(ListenerOrder(saved), (std::vector<int>{0, 1, 0, 2}));
    const std::string file = binary ? ObjectToBinary(&saved, true) : ObjectToText(&saved, true);

    CBroadcasterTestScene loaded;
    if (binary) {
      ASSERT_TRUE(ObjectFromBinary(&loaded, file, true));
    } else {
      ObjectFromText(&loaded, file, true);
    }
    ASSERT_NE(loaded.Host(), nullptr);
    EXPECT_EQ(ListenerOrder(loaded), (std::vector<int>{1, 2})) << "the weak references joined at the read's end";
    // Two of the four saved entries are still awaited, both of them from the late listener.
    EXPECT_TRUE(loaded.Host()->Listeners()->IsRejoining());
    // The call on the scene reaches the late listener, which joins twice. Its entries go back to
    // places 0 and 2 around the weak listener, not to the end.
    loaded.AfterLoad();
    EXPECT_EQ(ListenerOrder(loaded), (std::vector<int>{0, 1, 0, 2}));
    EXPECT_FALSE(loaded.Host()->Listeners()->IsRejoining()) << "every listed listener is back";
    // Saving the loaded scene must give the very same bytes, so neither the order nor the
    // references have drifted.
    EXPECT_EQ(binary ? ObjectToBinary(&loaded, true) : ObjectToText(&loaded, true), file);

    // Joins from now on are new links: they go to the end.
    auto* late = static_cast<CBroadcasterTestLateListener*>(loaded.Listener(0));
    // Leaving takes the first entry of 0, 1, 0, 2 and gives 1, 0, 2; joining then appends and
    // gives 1, 0, 2, 0. The listener still has two entries, as m_times says.
    late->Leave();
    late->Join();
    EXPECT_EQ(ListenerOrder(loaded), (std::vector<int>{1, 0, 2, 0}));
  }
}

TEST(BroadcasterTest, TheSavedOrderEndsWhenTheListIsFirstTold)
{
  CBroadcasterTestScene saved;
  BuildInterleavedListeners(saved);
  CBroadcasterTestScene loaded;
  ObjectFromText(&loaded, ObjectToText(&saved, true), true);
  // A notice before the late listener came back: the list is in use, and the
  // late joins are new links.
  loaded.Host()->Listeners()->Broadcast(loaded.Host(), "Noise");
  EXPECT_FALSE(loaded.Host()->Listeners()->IsRejoining());
  loaded.AfterLoad();
  // The weak listeners were in place before the notice; the two late joins follow them instead of
  // returning to places 0 and 2.
  EXPECT_EQ(ListenerOrder(loaded), (std::vector<int>{1, 2, 0, 0}));
}

TEST(BroadcasterTest, ListedListenersThatWereNotReadKeepNoOneWaiting)
{
  CBroadcasterTestScene saved;
  BuildInterleavedListeners(saved);
  std::string text = ObjectToText(&saved, true);
  // The late listener's entries in the host's list name an object the file
  // does not hold.
  const std::string tag = " (CBroadcasterTestLateListener)";
  // An id is "0x" and eight digits, ten characters, and stands directly before the tag.
  const std::size_t idLength = std::string("0x00000000").size();
  int replaced = 0;
  // The new id is as long as the old one, so the position of the tag stays valid and the search
  // can go on one character further.
  for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
    text.replace(at - idLength, idLength, "0x00FFFFFF");
    ++replaced;
  }
  // Two hits, one for each time the late listener joined.
  ASSERT_EQ(replaced, 2) << text;
  CBroadcasterTestScene loaded;
  ObjectFromText(&loaded, text, true);
  EXPECT_EQ(ListenerOrder(loaded), (std::vector<int>{1, 2}));
  // An entry whose object cannot be found is not waited for, so the saved order is finished when
  // the read ends. The late listener's own joins then count as new and go to the end.
  EXPECT_FALSE(loaded.Host()->Listeners()->IsRejoining());
  loaded.AfterLoad();
  EXPECT_EQ(ListenerOrder(loaded), (std::vector<int>{1, 2, 0, 0}));
}
} // namespace
