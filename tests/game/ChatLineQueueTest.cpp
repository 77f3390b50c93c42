// The chat lines a player sent in one step, kept without allocation: a full
// queue drops further lines, a line is cut to the chat length, and the room
// is reused after the relay clears it.

#include "game/players/ChatLineQueue.h"

#include <gtest/gtest.h>

#include <string>

TEST(ChatLineQueueTest, KeepsLinesInOrderUpToItsCapacity)
{
  CChatLineQueue queue;
  EXPECT_TRUE(queue.IsEmpty());
  for (std::size_t i = 0; i < CChatLineQueue::kCapacity; ++i) {
    EXPECT_TRUE(queue.Add("line " + std::to_string(i)));
  }
  EXPECT_FALSE(queue.Add("one too many"));
  ASSERT_EQ(queue.GetCount(), CChatLineQueue::kCapacity);
  for (std::size_t i = 0; i < CChatLineQueue::kCapacity; ++i) {
    EXPECT_STREQ(queue.GetAt(i), ("line " + std::to_string(i)).c_str());
  }
  EXPECT_STREQ(queue.GetAt(CChatLineQueue::kCapacity), "");
}

TEST(ChatLineQueueTest, CutsALineToTheChatLength)
{
  CChatLineQueue queue;
  const std::string longLine(kMaxChatLength + 40, 'x');
  ASSERT_TRUE(queue.Add(longLine));
  EXPECT_EQ(std::string(queue.GetAt(0)), longLine.substr(0, kMaxChatLength));
}

TEST(ChatLineQueueTest, ClearingMakesRoomForTheNextStepsLines)
{
  CChatLineQueue queue;
  for (std::size_t i = 0; i < CChatLineQueue::kCapacity; ++i) {
    queue.Add("a much longer first line than the next one");
  }
  queue.Clear();
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_STREQ(queue.GetAt(0), "");
  ASSERT_TRUE(queue.Add("short"));
  EXPECT_STREQ(queue.GetAt(0), "short");
}
