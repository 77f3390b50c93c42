/*
 * Checks how an inventory item keeps the objects that want to hear of its deletion. The list of
 * listeners is created with the first one and dropped with the last, so an item nobody listens to
 * has a null broadcaster. The list is also a stored property, so it affects the class's schema
 * signature and appears in saved text, yet resetting, copying properties or cloning must leave
 * each item with its own listeners. A recording listener supplies the evidence for the
 * notification tests.
 */
#include "items/InventoryItem.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/Property.h"
#include "kernel/Broadcaster.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records each notification in two lists that grow together, so heard[i] and senders[i] belong to
// the same call.
class CItemListener : public CPersistentObject
{
public:
  // The listener is never saved or created by name here, so it has no class information to give.
  CClassInfo* GetClassInfo() const override { return nullptr; }
  void Notify(CPersistentObject* sender, const char* text) override
  {
    heard.push_back(text);
    // Kept as an address to compare: the sender is being deleted when "Delete" arrives and must
    // not be used through this pointer later.
    senders.push_back(sender);
  }
  std::vector<std::string> heard;
  std::vector<CPersistentObject*> senders;
};

TEST(InventoryItemListenerTest, ADeletedItemTellsItsListeners)
{
  CItemListener first;
  CItemListener second;
  auto item = std::make_unique<CInventoryItem>();
  // Taken before the reset, which clears the smart pointer; afterwards it serves only for
  // comparison.
  CInventoryItem* address = item.get();
  item->AddListener(&first);
  item->AddListener(&second);
  item.reset();
  // Comparing the whole list also shows that the message came exactly once.
  EXPECT_EQ(first.heard, std::vector<std::string>{"Delete"});
  EXPECT_EQ(second.heard, std::vector<std::string>{"Delete"});
  EXPECT_EQ(first.senders[0], address);
}

TEST(InventoryItemListenerTest, TheListGoesWithTheLastListener)
{
  CItemListener listener;
  CInventoryItem item;
  // No list exists until a listener is added, so code that uses the broadcaster has to allow for
  // null.
  EXPECT_EQ(item.GetBroadcaster(), nullptr);
  item.AddListener(&listener);
  ASSERT_NE(item.GetBroadcaster(), nullptr);
  item.RemoveListener(&listener);
  EXPECT_EQ(item.GetBroadcaster(), nullptr);
  item.RemoveListener(&listener); // not listed: nothing happens
}

// The listener list is the item's third stored property, so it counts in the
// schema signature of every item class (version + 47 x own properties + 51 x
// the base's signature), which binary object files are checked against.
TEST(InventoryItemListenerTest, TheListenersAreTheThirdStoredProperty)
{
  CClassInfo* info = CClassRegistry::Get().FindClass("CInventoryItem");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (std::uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
    const CProperty* property = info->GetProperty(i);
    const char* group = property->GetGroup();
    // The group goes in front of the name, as in "Debug/Broadcaster", so moving a property to
    // another group fails the test too.
    names.push_back(group != nullptr ? std::string(group) + "/" + property->GetName() : property->GetName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Definition Index", "Debug/Current Delay", "Debug/Broadcaster"}));
  // 2 + 47 x 3 = 143. A fourth property would make it 190, and binary files stored with the old
  // signature would no longer match.
  EXPECT_FLOAT_EQ(info->GetVersion(), 2.0f + 47.0f * 3.0f);
  CClassInfo* counted = CClassRegistry::Get().FindClass("CCountInventoryItem");
  ASSERT_NE(counted, nullptr);
  // The derived class also has version 2 and three properties of its own, 143, to which its base
  // adds 51 x 143 = 7293: 7436 in all. A change to the base therefore changes this value as well.
  EXPECT_FLOAT_EQ(counted->GetVersion(), 2.0f + 47.0f * 3.0f + 51.0f * (2.0f + 47.0f * 3.0f));
}

// An item without listeners stores an empty list and reads back, in the text
// form and in the binary form that checks the schema signature.
TEST(InventoryItemListenerTest, AnItemStoresItsEmptyListAndReadsBack)
{
  CInventoryItem item;
  item.ResetProperties();
  // A value to recognise after reading, exact in binary; GetReuseDelay returns this current delay.
  item.SetCurrentDelay(0.25f);
  const std::string text = ObjectToText(&item);
  // The key is written even though the item has no list, and reading it back must not create one.
  EXPECT_NE(text.find("Broadcaster="), std::string::npos) << text;
  CInventoryItem fromText;
  ObjectFromText(&fromText, text);
  EXPECT_FLOAT_EQ(fromText.GetReuseDelay(), 0.25f);
  EXPECT_EQ(fromText.GetBroadcaster(), nullptr);
  CInventoryItem fromBinary;
  ASSERT_TRUE(ObjectFromBinary(&fromBinary, ObjectToBinary(&item)));
  EXPECT_FLOAT_EQ(fromBinary.GetReuseDelay(), 0.25f);
  EXPECT_EQ(fromBinary.GetBroadcaster(), nullptr);
}

TEST(InventoryItemListenerTest, AResetOrACopyOfPropertiesKeepsTheItemsOwnListeners)
{
  CItemListener listener;
  CItemListener otherListener;
  CInventoryItem item;
  CInventoryItem other;
  item.AddListener(&listener);
  other.AddListener(&otherListener);
  // The broadcaster is a stored property, so a plain reset would clear it and a plain copy would
  // bring in the other item's listener; neither may happen.
  item.ResetProperties();
  item.CopyPropertiesFrom(other);
  ASSERT_NE(item.GetBroadcaster(), nullptr);
  ASSERT_EQ(item.GetBroadcaster()->GetCount(), 1u);
  EXPECT_EQ(item.GetBroadcaster()->GetListener(0), &listener);
  item.RemoveListener(&listener);
  other.RemoveListener(&otherListener);
}

TEST(InventoryItemListenerTest, CopiesStartWithoutListeners)
{
  CItemListener listener;
  CInventoryItem item;
  item.AddListener(&listener);
  std::unique_ptr<CPersistentObject> copy(item.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(static_cast<CInventoryItem*>(copy.get())->GetBroadcaster(), nullptr);
  // Deletes the clone while the listener is still attached to the original, so a list shared
  // between them would show up as a "Delete" heard here.
  copy.reset();
  EXPECT_TRUE(listener.heard.empty()) << "the copy's end is not the item's";
  item.RemoveListener(&listener);
}
} // namespace
