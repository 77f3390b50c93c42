/*
 * Checks the kit that the AI tests stand on: a layer that builds and files parts, a game object
 * with its clock and debug channel, an action and an AI that record what reaches them, and seeded
 * random generators. Each test starts from the world that the base fixture builds. The action
 * keeps its runs in one static list shared by its instances and clones, while each spy AI keeps
 * lists of its own.
 */
#include "kit/ai/KitWorld.h"

#include "core/GameApplication.h"
#include "core/ObjectPointerList.h"
#include "kernel/messages/AIMessage.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

class FixtureKitTest : public Kit::CKitWorld
{
};

TEST_F(FixtureKitTest, TheLayerFilesRealPartsCentredWhereAsked)
{
  CFreeRangePoly* door = m_layer->AddPart("Door", 100.0f, 60.0f);
  SFloatPair centre{};
  door->GetCenter(centre);
  EXPECT_FLOAT_EQ(centre.x, 100.0f);
  EXPECT_FLOAT_EQ(centre.y, 60.0f);
  EXPECT_EQ(door->GetLayer(), m_layer.get());
  CObjectPointerList found;
  // The query goes through the layer and not the returned pointer, so it shows that the part was
  // really filed and is active.
  m_layer->QueryParts(found, nullptr, ShapeKindShape, LayerPartActive, 0, 0);
  ASSERT_EQ(found.GetCount(), 1u);
}

TEST_F(FixtureKitTest, TheGameClockAndTheDebugChannelBelongToTheTest)
{
  ASSERT_EQ(GetLayerGame(), &m_game);
  m_game.SetGameTime(12.5);
  m_game.AdvanceGameTime(0.5);
  EXPECT_FLOAT_EQ(GetLayerGame()->GetGameTime(), 13.0f);
  // The percent signs must arrive unchanged: the text is not a format string.
  SendDebugMessage("50% of %s");
  EXPECT_EQ(m_game.debugMessages, std::vector<std::string>{"50% of %s"});
}

TEST_F(FixtureKitTest, TheRecordingActionRecordsItsContextAndAnswersAsScripted)
{
  CFreeRangePoly* trigger = m_layer->AddPart("Trigger", 10.0f, 10.0f);
  CFreeRangePoly* instigator = m_layer->AddPart("Instigator", 20.0f, 10.0f);
  CRecordingTestAction action("open", false);
  // Scripted answers are used up first, one for each run; after that the action gives the answer
  // from its constructor, here false.
  action.ScriptResults({true});
  EXPECT_TRUE(CAction::RunForObject(&action, m_layer.get(), trigger, nullptr, instigator, nullptr));
  EXPECT_FALSE(CAction::RunForObject(&action, m_layer.get(), trigger, nullptr, instigator, nullptr));
  std::unique_ptr<CPersistentObject> clone(action.Clone());
  auto* copy = dynamic_cast<CRecordingTestAction*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(CAction::RunForObject(copy, nullptr, nullptr, nullptr, nullptr, nullptr)) << "clones keep the answer";
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"open", "open", "open"}));
  const CRecordingTestAction::SRun& first = CRecordingTestAction::Runs().front();
  EXPECT_EQ(first.layer, m_layer.get());
  EXPECT_EQ(first.triggerPart, trigger);
  EXPECT_EQ(first.instigator, instigator);
}

TEST_F(FixtureKitTest, TheSpyAIWritesDownMessagesAndHandlesTheNamedOnes)
{
  CFreeRangePoly* part = m_layer->AddPart("Spied", 10.0f, 10.0f);
  // The handled name is matched without regard to case, while the message is recorded as it was
  // sent.
  auto* spy = new CMessageSpyAI("open door");
  part->AddAI(spy);
  CAIMessage open("Open Door");
  CAIMessage close("Close Door");
  EXPECT_TRUE(part->HandleMessage(open));
  EXPECT_TRUE(open.IsHandled());
  EXPECT_FALSE(part->HandleMessage(close));
  EXPECT_EQ(spy->messages, (std::vector<std::string>{"Open Door", "Close Door"}));
  EXPECT_EQ(spy->calls, std::vector<std::string>{"Begin"}) << "added to an Active part";
}

TEST_F(FixtureKitTest, SeededGeneratorsRepeatTheirSequence)
{
  const std::uint32_t first = GetSharedRandom().RandomInt(1000);
  // Seeding again restarts the sequence, so the next draw equals the first one only because the
  // fixture seeded the generators and nothing drew before this test.
  Kit::SeedSharedGenerators();
  EXPECT_EQ(GetSharedRandom().RandomInt(1000), first);
  CRandom a = Kit::MakeSeededRandom(7);
  CRandom b = Kit::MakeSeededRandom(7);
  EXPECT_EQ(a.Next(), b.Next());
}

} // namespace
