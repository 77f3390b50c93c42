/*
 * Checks the two concrete render effects through their shared base: that they are registered and
 * can be created by name, that a received effect waits in a single slot until it is taken, and
 * that CHueChangeEffect sends, files and paints nothing of its own. The slot is global state
 * behind SetReceivedRenderEffect and TakeReceivedRenderEffect, so the test that parks effects also
 * takes the last one and deletes it. The drawing test blits one frame over equal backgrounds, with
 * effects off and on, and compares the resulting bytes.
 */
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/kernel/EffectListEntity.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Frame.h"
#include "kernel/FrameDrawItem.h"
#include "kernel/SortedPartList.h"
#include "kernel/effects/HueChangeEffect.h"
#include "kernel/effects/SimpleOverlayEffect.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Signatures: version + 47 x own properties + 51 x the base's signature.
TEST(RenderEffect, ClassesAndTheirSignatures)
{
  struct SClassCase {
    const char* name;
    bool isAbstract;
    float signature;
  };
  // By the rule above, 52 is 1 + 51 x 1 with no property of its own, and 193 is 1 + 47 x 3 + 51 x
  // 1, so a property added to a class changes its number here.
  const SClassCase cases[] = {
      {"CRenderEffect", true, 1.0f}, {"CHueChangeEffect", false, 52.0f}, {"CSimpleOverlayEffect", false, 193.0f}};
  for (const SClassCase& classCase : cases) {
    SCOPED_TRACE(classCase.name);
    CClassInfo* info = CClassRegistry::Get().FindClass(classCase.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->IsAbstract(), classCase.isAbstract);
    EXPECT_FLOAT_EQ(info->GetVersion(), classCase.signature);
    if (!classCase.isAbstract) {
      CPersistentObject* object = info->Create();
      EXPECT_NE(dynamic_cast<CRenderEffect*>(object), nullptr);
      // Create hands over a new object, which the caller deletes through the CPersistentObject
      // base.
      delete object;
    }
  }
}

TEST(RenderEffect, ReceivedEffectIsHandedOverOnce)
{
  EXPECT_EQ(TakeReceivedRenderEffect(), nullptr);
  auto* parked = new CHueChangeEffect();
  SetReceivedRenderEffect(parked);
  CRenderEffect* taken = TakeReceivedRenderEffect();
  EXPECT_EQ(taken, parked);
  EXPECT_EQ(TakeReceivedRenderEffect(), nullptr);
  delete taken;

  // An effect parked and never taken is deleted by the next one (the leak
  // check of the sanitized run sees it otherwise).
  SetReceivedRenderEffect(new CHueChangeEffect());
  auto* replacement = new CHueChangeEffect();
  SetReceivedRenderEffect(replacement);
  taken = TakeReceivedRenderEffect();
  EXPECT_EQ(taken, replacement);
  delete taken;
}

TEST(HueChangeEffect, WritesNothingAndAnswersThatItWroteNothing)
{
  CNetPacket packet;
  CSimpleOverlayEffect::RegisterNetMessage(packet);
  CHueChangeEffect effect;
  for (bool withType : {false, true}) {
    EXPECT_FALSE(effect.WriteNetState(packet, withType));
  }
  EXPECT_TRUE(packet.GetBytes().empty());
  EXPECT_TRUE(effect.ReadNetState(packet));
}

TEST(HueChangeEffect, AddsNoItemsAndChangesNoPixel)
{
  CFrame image;
  GraphicsTest::MakePackedSprite16(image, 24, 16, 7);
  // With these offsets the 24 x 16 frame placed at (20, 30) covers (8, 14) to (32, 30), wholly
  // inside the 48 x 40 target.
  image.SetOffsets(-12, -16);
  CFrame background;
  background.Create(48, 40, 16);
  GraphicsTest::FillRandom(background, 3);

  CHueChangeEffect effect;
  CEffectListEntity entity;
  entity.AddEffect(&effect);
  CSortedPartList ground;
  CSortedPartList sorted;
  effect.AddDrawItems(entity, &ground, &sorted, CRect(0, 0, 640, 480), 1, SDrawOffset{});
  EXPECT_EQ(ground.GetCount() + sorted.GetCount(), 0u);

  // The same item drawn over the same background, with the effect wrapping
  // the blit and without.
  auto drawn = [&](bool withEffect) {
    CFrame target;
    target.Create(48, 40, 16);
    std::memcpy(target.GetPixelData(), background.GetPixelData(), 48 * 40 * 2);
    CFrameDrawItem item;
    item.SetImage(&image, CRect(-12, -16, 12, 0));
    item.SetBlitter(&TransparentMaskBlitter());
    item.SetPosition(20, 30);
    item.SetOpacity(0.5f);
    item.SetOwner(&entity);
    item.SetEffects(withEffect);
    item.Draw(&target);
    return std::string(reinterpret_cast<const char*>(target.GetPixelData()), 48 * 40 * 2);
  };
  const std::string plain = drawn(false);
  // The blit must change some pixel, or the comparison below would hold even if neither call had
  // drawn.
  EXPECT_NE(plain, std::string(reinterpret_cast<const char*>(background.GetPixelData()), 48 * 40 * 2));
  EXPECT_EQ(drawn(true), plain);
}

} // namespace
