/*
 * Checks that message type names map to stable numeric ids without regard to case, and that
 * CAIMessage compares its type by such a name and keeps a handled flag.
 */
#include "ai/AIMessage.h"
#include "ai/MessageTypeRegistry.h"
#include "world/LayerPart.h"

#include <gtest/gtest.h>

namespace
{
TEST(MessageTypeRegistryTest, NamesAreFoundWithoutRegardToCaseAndUnknownOnesAppended)
{
  const std::uint32_t id = CMessageTypeRegistry::GetTypeId("Test Message Alpha");
  EXPECT_EQ(CMessageTypeRegistry::GetTypeId("test message ALPHA"), id);
  const std::uint32_t next = CMessageTypeRegistry::GetTypeId("Test Message Beta");
  // Ids are handed out in sequence, so this holds only if "Test Message Beta" was not registered
  // earlier in the run.
  EXPECT_EQ(next, id + 1);
  EXPECT_STREQ(CMessageTypeRegistry::GetTypeName(id), "Test Message Alpha");
  // An id that was never given out yields null, not an empty name.
  EXPECT_EQ(CMessageTypeRegistry::GetTypeName(0xFFFFFFFFu), nullptr);
}

TEST(MessageTypeRegistryTest, TheLayerPartTypesAreRegisteredAtStartUp)
{
  EXPECT_STREQ(CMessageTypeRegistry::GetTypeName(CLayerPart::GetAIDoneType()), "AI Done");
  EXPECT_STREQ(CMessageTypeRegistry::GetTypeName(CLayerPart::GetAIBeingDeactivatedType()), "AI Being Deactivated");
}

TEST(AIMessageTest, IsTypeComparesWithTheRegisteredName)
{
  CAIMessage message("Stop Animation");
  EXPECT_TRUE(CAIMessage::IsType(message, "STOP ANIMATION"));
  EXPECT_FALSE(CAIMessage::IsType(message, "Start Animation"));
  EXPECT_FALSE(message.IsHandled());
  message.SetHandled(true);
  EXPECT_TRUE(message.IsHandled());
}
} // namespace
