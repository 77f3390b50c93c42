/*
 * Tests an effect that plays one sequence of a model over an entity. The cases choose a model and
 * then a sequence, restart the effect, step it by seconds and read back the frame, or have it add
 * draw items for an entity to a ground list and a sorted list. The last case sends the effect's
 * state through a packet and expects damaged or short records to be refused.
 */
#include "kit/graphics/ModelTestSupport.h"

#include "entities/EntityAnimated.h"
#include "kernel/EntityBase.h"
#include "kernel/FrameDrawItem.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/ModelRenderEffect.h"

#include <gtest/gtest.h>

namespace
{

using namespace ModelTest;

TEST(ModelRenderEffect, Signature)
{
  EXPECT_FLOAT_EQ(CModelRenderEffect::GetStaticClassInfo()->GetVersion(), 287.0f);
}

TEST_F(ModelTableFiles, RenderEffectPlaysOnceAndStops)
{
  CModelRenderEffect effect;
  effect.ResetProperties();
  effect.SetPropertyFromText("Model", "Walker", nullptr);
  effect.SetPropertyFromText("Sequence", "Walk", nullptr);
  EXPECT_EQ(effect.GetSequenceIndex(), 1);
  // Setting the model puts the sequence back to 0, even when the model is the same one, so the
  // sequence has to be chosen again afterwards.
  effect.SetPropertyFromText("Model", "Walker", nullptr);
  EXPECT_EQ(effect.GetSequenceIndex(), 0);
  effect.SetPropertyFromText("Sequence", "Walk", nullptr);
  effect.Restart();
  // A quarter second reaches frame 3, which is 12 frames a second. Another 0.1 s would give 4.2,
  // past the end, and the frame becomes -1 instead of wrapping round.
  effect.Update(0.25f);
  EXPECT_FLOAT_EQ(effect.GetCurFrame(), 3.0f);
  EXPECT_EQ(effect.GetCurFrameInt(), 3);
  effect.Update(0.1f);
  EXPECT_FLOAT_EQ(effect.GetCurFrame(), -1.0f);
  EXPECT_EQ(effect.GetCurFrameInt(), -1);
}

TEST_F(ModelTableFiles, EffectWithoutAModelNeitherAdvancesNorDraws)
{
  CModelRenderEffect effect;
  effect.ResetProperties();
  effect.Restart();
  effect.Update(1.0f);
  EXPECT_FLOAT_EQ(effect.GetCurFrame(), 0.0f);
  CEntityAnimated entity;
  entity.SetPosition(20.0f, 20.0f);
  CSortedPartList ground;
  CSortedPartList sorted;
  effect.AddDrawItems(entity, &ground, &sorted, CRect(0, 0, 640, 480), 0, SDrawOffset{});
  EXPECT_EQ(sorted.GetCount(), 0u);
  // The lists are still empty here, so the one item counted below comes from the second call
  // alone.
  effect.SetModel(1);
  effect.AddDrawItems(entity, &ground, &sorted, CRect(0, 0, 640, 480), 0, SDrawOffset{});
  ASSERT_EQ(sorted.GetCount(), 1u);
  EXPECT_EQ(sorted.GetAt(0)->GetOwner(), &entity);
  EXPECT_EQ(ground.GetCount(), 0u);
}

// A shield's shimmer over a figure standing still: the figure's play ratio
// is 0, yet the effect is drawn as opaque as the figure.
TEST_F(ModelTableFiles, EffectOverAStandingEntityIsDrawnAsOpaqueAsTheEntity)
{
  CModelRenderEffect effect;
  effect.ResetProperties();
  effect.SetPropertyFromText("Model", "Walker", nullptr);
  effect.SetPropertyFromText("Sequence", "Walk", nullptr);
  effect.Restart();
  CEntityAnimated entity;
  entity.SetPosition(20.0f, 20.0f);
  ASSERT_EQ(entity.GetPlayRatio(), 0.0f);
  CSortedPartList ground;
  CSortedPartList sorted;
  effect.AddDrawItems(entity, &ground, &sorted, CRect(0, 0, 640, 480), 0, SDrawOffset{});
  ASSERT_EQ(sorted.GetCount(), 1u);
  auto* item = dynamic_cast<CFrameDrawItem*>(sorted.GetAt(0));
  ASSERT_NE(item, nullptr);
  EXPECT_FLOAT_EQ(item->GetOpacity(), entity.GetOpacity());
  // Equal opacities alone would also pass if both were 0.
  EXPECT_GT(item->GetOpacity(), 0.0f);
}

TEST_F(ModelTableFiles, NetworkRecordIsTwentyBytesAndChecked)
{
  CModelRenderEffect effect;
  effect.ResetProperties();
  effect.SetModel(1);
  effect.m_sequence = 2;
  effect.Restart();
  effect.SetAngle(1.5f);
  CNetPacket packet;
  CModelRenderEffect::RegisterNetMessages(packet);
  effect.WriteNetState(packet, true);
  // One byte of message type precedes the record of five 32-bit values: 1 + 20 = 21. The type is
  // read first, so that Receive starts at the record.
  ASSERT_EQ(packet.GetBytes().size(), 21u);
  EXPECT_EQ(packet.ReadMessageType(), &CModelRenderEffect::GetNetMessage());
  ASSERT_TRUE(CModelRenderEffect::GetNetMessage().Receive(packet, 0));
  // The caller owns the effect it takes here and deletes it below.
  CRenderEffect* received = TakeReceivedRenderEffect();
  ASSERT_NE(received, nullptr);
  auto* copy = dynamic_cast<CModelRenderEffect*>(received);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetModelIndex(), 1);
  EXPECT_EQ(copy->GetSequenceIndex(), 2);
  EXPECT_FLOAT_EQ(copy->GetCurFrame(), 0.0f);
  EXPECT_FLOAT_EQ(copy->GetAngle(), 1.5f);
  delete received;

  // The first two rows carry a bad model index, the last two a bad sequence for model 1, whose
  // sequence 2 was accepted above. 0xFFFFFFFF is -1 when read as signed.
  const std::uint32_t bad[][5] = {{2, 0, 0, 0, 0}, {0xFFFFFFFF, 0, 0, 0, 0}, {1, 3, 0, 0, 0}, {1, 0xFFFFFFFF, 0, 0, 0}};
  for (const auto& record : bad) {
    CNetPacket damaged;
    for (std::uint32_t value : record) {
      damaged.WriteInt(value);
    }
    CModelRenderEffect target;
    EXPECT_FALSE(target.ReadNetState(damaged));
    EXPECT_EQ(target.GetModelIndex(), 0);
  }
  CNetPacket shortPacket;
  // Only 4 of the 20 bytes are present, though the model index itself is valid.
  shortPacket.WriteInt(1);
  CModelRenderEffect target;
  EXPECT_FALSE(target.ReadNetState(shortPacket));
}

} // namespace
