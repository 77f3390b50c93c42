#include "scripting/Broadcaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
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
  c.m_alsoRemove = &b;
  broadcaster.Broadcast(nullptr, "Delete");
  EXPECT_EQ(log, (std::vector<std::string>{"c:Delete", "a:Delete"}));
  EXPECT_EQ(broadcaster.GetCount(), 1u);
}
} // namespace
