/*
 * Checks how a broadcaster keeps its listeners and tells them a text: the newest entry first, with
 * listeners able to leave during the telling. The listeners write to a log shared within a test,
 * so the order of notification can be compared as a list. The last test shows that a written list
 * does not come back on loading.
 */
#include "kernel/Broadcaster.h"

#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Logs what it hears as "name:text". With m_leaveFrom set, it takes m_alsoRemove and then itself
// off that broadcaster from inside the notification, so the list shrinks while it is being walked.
class CListener : public CPersistentObject
{
public:
  CListener(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
  CClassInfo* GetClassInfo() const override { return nullptr; }
  void Notify(CPersistentObject*, const char* text) override
  {
    m_log.push_back(m_name + ":" + text);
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
  // c is told first, at index 2. Removing b and itself leaves a alone at index 0, so a loop that
  // simply went on to index 1 would read past the end.
  c.m_alsoRemove = &b;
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
  broadcaster.AddListener(&a);
  broadcaster.AddListener(&b);
  broadcaster.AddListener(&a);
  broadcaster.Broadcast(nullptr, "Died");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Died", "b:Died", "a:Died"}));
  // Takes off one entry, the earlier of the two: the list is then b, a, and telling it from the
  // end gives a before b.
  broadcaster.RemoveListener(&a);
  log.clear();
  broadcaster.Broadcast(nullptr, "Died");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Died", "b:Died"})) << "the second entry stays";
  CListener stranger(log, "stranger");
  broadcaster.RemoveListener(&stranger);
  EXPECT_EQ(broadcaster.GetCount(), 2u);
}

TEST(BroadcasterTest, ListenersReadFromAFileAreDropped)
{
  // A listener list is a link of the running game: each listener joins again
  // through its own reference, so what a file holds there must not count.
  CBroadcaster saved;
  CBroadcaster other;
  // A broadcaster serves as the listener here because CListener has no class info to be saved
  // with.
  saved.AddListener(&other);
  const std::string text = ObjectToText(&saved, true);
  // The entry really is in the saved text, so the count of 0 below comes from the reading side.
  EXPECT_NE(text.find("Listener="), std::string::npos) << text;
  CBroadcaster loaded;
  ObjectFromText(&loaded, text, true);
  EXPECT_EQ(loaded.GetCount(), 0u);
  CBroadcaster fromBinary;
  EXPECT_TRUE(ObjectFromBinary(&fromBinary, ObjectToBinary(&saved, true), true));
  EXPECT_EQ(fromBinary.GetCount(), 0u);
}
} // namespace
