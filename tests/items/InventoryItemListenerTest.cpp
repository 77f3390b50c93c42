#include "items/InventoryItem.h"

#include "kernel/Broadcaster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class CItemListener : public CPersistentObject
{
public:
  CClassInfo* GetClassInfo() const override { return nullptr; }
  void Notify(CPersistentObject* sender, const char* text) override
  {
    heard.push_back(text);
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
  CInventoryItem* address = item.get();
  item->AddListener(&first);
  item->AddListener(&second);
  item.reset();
  EXPECT_EQ(first.heard, std::vector<std::string>{"Delete"});
  EXPECT_EQ(second.heard, std::vector<std::string>{"Delete"});
  EXPECT_EQ(first.senders[0], address);
}

TEST(InventoryItemListenerTest, TheListGoesWithTheLastListener)
{
  CItemListener listener;
  CInventoryItem item;
  EXPECT_EQ(item.GetBroadcaster(), nullptr);
  item.AddListener(&listener);
  ASSERT_NE(item.GetBroadcaster(), nullptr);
  item.RemoveListener(&listener);
  EXPECT_EQ(item.GetBroadcaster(), nullptr);
  item.RemoveListener(&listener); // not listed: nothing happens
}

TEST(InventoryItemListenerTest, CopiesStartWithoutListeners)
{
  CItemListener listener;
  CInventoryItem item;
  item.AddListener(&listener);
  std::unique_ptr<CPersistentObject> copy(item.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(static_cast<CInventoryItem*>(copy.get())->GetBroadcaster(), nullptr);
  copy.reset();
  EXPECT_TRUE(listener.heard.empty()) << "the copy's end is not the item's";
  item.RemoveListener(&listener);
}
} // namespace
