/*
 * Checks TWeakRef, which names an object without owning it and joins that object's listener list
 * to learn when it goes. CWatchNode plays both parts: as a target it keeps listeners and notifies
 * them, and as a holder it passes incoming notices to m_watched, which may then forget its target.
 * Direct use comes first, followed by the same guarantees after cloning and after reading from
 * text and binary.
 */
#include "kit/core/ObjectTestHelpers.h"

#include "core/ListenerHost.h"
#include "core/PropertyBuilder.h"
#include "core/WeakRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// A node that keeps listeners, names another node weakly and may own a child
// of any class; it tells its listeners "Delete" when it goes.
class CWatchNode : public CPersistentObject, public CListenerHost
{
  DECLARE_PERSISTENT(CWatchNode)
public:
  // The destructor body runs before the members are destroyed, so the listener list is still
  // intact while the notice goes out.
  ~CWatchNode() override { Tell("Delete"); }
  void AddListener(CPersistentObject* listener) override { listeners.push_back(listener); }
  void RemoveListener(CPersistentObject* listener) override
  {
    // Counts every call, even for a listener that isn't in the list, so a test can tell whether a
    // reference took itself off.
    ++removals;
    auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end()) {
      // Only one entry is removed; a listener that joined twice would still show up in
      // CountListener.
      listeners.erase(found);
    }
  }
  void Notify(CPersistentObject* sender, const char* text) override { m_watched.DropOnNotice(sender, text); }
  void Tell(const char* text)
  {
    // Goes through a copy because a listener may call RemoveListener while being notified, as a
    // weak reference does on "Leaving Scope". Erasing from the vector being walked would
    // invalidate the loop.
    const std::vector<CPersistentObject*> told = listeners;
    for (CPersistentObject* listener : told) {
      listener->Notify(this, text);
    }
  }
  std::size_t CountListener(const CPersistentObject* listener) const
  {
    return static_cast<std::size_t>(std::count(listeners.begin(), listeners.end(), listener));
  }

  std::vector<CPersistentObject*> listeners;
  int removals = 0;
  // The reference is given its holder, since that is the object which joins the target's list and
  // receives the notices.
  TWeakRef<CWatchNode> m_watched{this};
  // Declared after m_watched and therefore destroyed before it, so the "Delete" of an owned child
  // still finds a live reference.
  TObjectPtr<CPersistentObject> m_child;
};
IMPLEMENT_PERSISTENT(CWatchNode, 1.0f, CPersistentObject)
void CWatchNode::DeclareProperties(CPropertyBuilder<CWatchNode>& p)
{
  p.WeakRef("Watched", &CWatchNode::m_watched, CWatchNode::GetStaticClassInfo());
  p.Object("Child", &CWatchNode::m_child, nullptr);
}

// A class unrelated to the node, which a crafted file may name.
class CWatchStranger : public CPersistentObject, public CListenerHost
{
  DECLARE_PERSISTENT(CWatchStranger)
public:
  void AddListener(CPersistentObject*) override { ++joins; }
  void RemoveListener(CPersistentObject*) override {}
  int joins = 0;
};
IMPLEMENT_PERSISTENT(CWatchStranger, 1.0f, CPersistentObject)
void CWatchStranger::DeclareProperties(CPropertyBuilder<CWatchStranger>&) {}

namespace
{

TEST(WeakRefTest, SettingJoinsTheListAndClearingLeavesIt)
{
  CWatchNode holder;
  CWatchNode first;
  CWatchNode second;
  holder.m_watched.Set(&first);
  EXPECT_EQ(first.CountListener(&holder), 1u);
  EXPECT_TRUE(holder.m_watched.IsListening());
  holder.m_watched.Set(&first);
  EXPECT_EQ(first.CountListener(&holder), 1u) << "setting the same object again joins once";
  holder.m_watched.Set(&second);
  EXPECT_EQ(first.CountListener(&holder), 0u);
  EXPECT_EQ(second.CountListener(&holder), 1u);
  holder.m_watched.Clear();
  EXPECT_EQ(second.CountListener(&holder), 0u);
  EXPECT_EQ(holder.m_watched.Get(), nullptr);
}

TEST(WeakRefTest, ADeletedObjectIsForgottenWithoutLeavingItsList)
{
  CWatchNode holder;
  auto* target = new CWatchNode();
  holder.m_watched.Set(target);
  delete target;
  EXPECT_EQ(holder.m_watched.Get(), nullptr);
  EXPECT_FALSE(holder.m_watched.IsListening());
}

struct SNoticeCase {
  const char* text;
  bool fromTarget;
  bool forgotten;
  // Expected RemoveListener calls on the target. After "Delete" there are none, as the object is
  // going anyway; after "Leaving Scope" it lives on and must be left properly, which takes one.
  int removals;
};

TEST(WeakRefTest, NoticesFromTheNamedObject)
{
  // Notices are matched without case. Other texts, such as "Died", change nothing, and neither
  // does a notice from an object that isn't the named one.
  const SNoticeCase cases[] = {
      {"Delete", true, true, 0},        {"delete", true, true, 0}, {"Leaving Scope", true, true, 1},
      {"leaving scope", true, true, 1}, {"Died", true, false, 0},  {"Leaving Scope", false, false, 0},
  };
  for (const SNoticeCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.fromTarget ? " from the target" : " from another node"));
    CWatchNode holder;
    CWatchNode target;
    CWatchNode other;
    holder.m_watched.Set(&target);
    holder.Notify(c.fromTarget ? &target : &other, c.text);
    EXPECT_EQ(holder.m_watched.Get() == nullptr, c.forgotten);
    EXPECT_EQ(target.removals, c.removals);
    if (!c.forgotten) {
      EXPECT_EQ(target.CountListener(&holder), 1u);
    }
  }
}

TEST(WeakRefTest, AHolderThatGoesLeavesTheList)
{
  CWatchNode target;
  auto* holder = new CWatchNode();
  holder->m_watched.Set(&target);
  delete holder;
  EXPECT_TRUE(target.listeners.empty());
}

TEST(WeakRefTest, ACopyNamesTheSameObjectAndListensToIt)
{
  CWatchNode target;
  CWatchNode holder;
  holder.m_watched.Set(&target);
  TOwned<CPersistentObject> copy(holder.Clone());
  auto* node = dynamic_cast<CWatchNode*>(copy.get());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->m_watched.Get(), &target);
  // The copy has its own entry next to the original's; without it the copy would not hear of the
  // target's deletion and would keep a dangling pointer.
  EXPECT_EQ(target.CountListener(node), 1u);
  EXPECT_EQ(target.CountListener(&holder), 1u);
}

// A root naming its child weakly, written and read with object references.
void BuildWatchingRoot(CWatchNode& root)
{
  root.ResetProperties();
  auto* child = new CWatchNode();
  // m_child owns the child and m_watched only names it, so the written data holds both the object
  // and the reference to it.
  root.m_child.Reset(child);
  root.m_watched.Set(child);
}

TEST(WeakRefTest, AReferenceReadFromAFileJoinsTheListOnce)
{
  CWatchNode original;
  BuildWatchingRoot(original);
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    CWatchNode copy;
    // Read twice into the same object: the second read must not list it twice.
    for (int read = 0; read < 2; ++read) {
      if (binary) {
        ASSERT_TRUE(ObjectFromBinary(&copy, ObjectToBinary(&original, true), true));
      } else {
        ObjectFromText(&copy, ObjectToText(&original, true), true);
      }
    }
    // The child is fetched after the second read, as reading may have replaced the one from the
    // first.
    auto* child = dynamic_cast<CWatchNode*>(copy.m_child.GetObject());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(copy.m_watched.Get(), child);
    EXPECT_EQ(child->CountListener(&copy), 1u);
    // Resetting the owner deletes the child, whose destructor notifies the copy and so clears
    // m_watched.
    copy.m_child.Reset();
    EXPECT_EQ(copy.m_watched.Get(), nullptr) << "the child's deletion reached the reader";
  }
}

TEST(WeakRefTest, AReferenceToAnObjectOfAnotherClassIsDropped)
{
  // A crafted file: the weak reference names an object that is not a node.
  std::string text = "CWatchNode\r\n{\r\n\tObject ID=0x00000001\r\n\tWatched=0x00000002 (CWatchNode)\r\n"
                     "\tChild=CWatchStranger\r\n\t{\r\n\t\tObject ID=0x00000002\r\n\t}\r\n}\r\n";
  // The reference claims that object 2 is a CWatchNode, but the child with that ID is a
  // CWatchStranger. The real class of the object has to decide, not the one named in the text.
  CWatchNode node;
  ObjectFromText(&node, text, true);
  auto* stranger = dynamic_cast<CWatchStranger*>(node.m_child.GetObject());
  // The child itself is read normally; only the reference to it is dropped.
  ASSERT_NE(stranger, nullptr);
  EXPECT_EQ(node.m_watched.GetObject(), nullptr);
  // The object must be turned down before it is asked to add a listener, not joined and left
  // again.
  EXPECT_EQ(stranger->joins, 0);
}

} // namespace
