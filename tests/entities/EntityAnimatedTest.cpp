/*
 * Checks how an animated entity normalises its facing and frame, when it starts a sequence over,
 * how it lets go of its creator, how it keeps its render effects and how its state crosses the
 * network. The network tests that need a copy share RoundTrip, which writes an entity into one
 * packet, moves the raw bytes into a second and dispatches that, so the copy is built from bytes
 * alone. Render effects are locals of the test that an entity merely points to, so each test takes
 * them out again before they end.
 */
#include "kit/entities/EntityTestSupport.h"

#include "kernel/effects/SimpleOverlayEffect.h"
#include "kernel/map/ModelRenderEffect.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

using namespace EntityTest;

constexpr float kTwoPi = CEntityAnimated::kTwoPi;

class AnimatedEntity : public EntityModels
{
};

TEST_F(AnimatedEntity, FacingFrameAndOpacityEdgeCases)
{
  std::unique_ptr<CEntityAnimated> walker(NewEntity("walker", kWalker));
  // Angles wrap into a single turn that starts at 0: -0.5 comes back as two pi less 0.5, and 7.0,
  // which is past a full turn, as about 0.717.
  walker->SetFacingAngle(-0.5f);
  EXPECT_FLOAT_EQ(walker->GetFacing(), kTwoPi - 0.5f);
  walker->SetFacingAngle(7.0f);
  EXPECT_FLOAT_EQ(walker->GetFacing(), 7.0f - kTwoPi);

  ASSERT_TRUE(walker->SetSequence("Walk"));
  // Frames wrap by the length of the sequence. "Walk" has 8 frames, so -1 becomes 7 and index 8
  // becomes 0.
  walker->SetCurrentFrame(-1.0f);
  EXPECT_FLOAT_EQ(walker->GetCurrentFrame(), 7.0f);
  EXPECT_EQ(walker->GetCurrentFrameIndex(), 7);
  walker->SetFrameIndex(8);
  EXPECT_EQ(walker->GetCurrentFrameIndex(), 0);
  // NaN stays NaN through wrapping arithmetic, so it needs an answer of its own: frame 0.
  walker->SetCurrentFrame(std::nanf(""));
  EXPECT_FLOAT_EQ(walker->GetCurrentFrame(), 0.0f);
  ASSERT_TRUE(walker->SetSequence("Idle"));
  walker->SetCurrentFrame(-1.0f);
  EXPECT_FLOAT_EQ(walker->GetCurrentFrame(), 0.0f);

  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  ASSERT_TRUE(crate->SetSequence("Die"));
  // "Die" has ten frames. A fraction of 1 stops at 9.99, just short of the end, so the index is 9;
  // a full 10 would wrap to frame 0. Read back, 9.99 / 10 gives 0.999.
  crate->SetFrameFraction(1.0f);
  EXPECT_NEAR(crate->GetCurrentFrame(), 9.99f, 1e-5f);
  EXPECT_EQ(crate->GetCurrentFrameIndex(), 9);
  EXPECT_NEAR(crate->GetFrameFraction(), 0.999f, 1e-6f);

  // The threshold of visibility lies between these two opacities. Nothing else changes between the
  // calls, so the opacity alone turns the answer.
  crate->SetOpacity(0.35f);
  EXPECT_FALSE(crate->IsVisibleTo(nullptr));
  crate->SetOpacity(0.36f);
  EXPECT_TRUE(crate->IsVisibleTo(nullptr));
}

TEST_F(AnimatedEntity, SequenceAndModelChanges)
{
  std::unique_ptr<CEntityAnimated> walker(NewEntity("walker", kWalker));
  EXPECT_STREQ(walker->GetCurrentSequenceName(), "Idle");
  ASSERT_TRUE(walker->SetSequence("Walk"));
  walker->SetCurrentFrame(3.5f);
  // The current sequence in any case keeps its frame.
  EXPECT_TRUE(walker->SetSequence("wALK"));
  EXPECT_FLOAT_EQ(walker->GetCurrentFrame(), 3.5f);
  // An unknown name is refused and leaves the current sequence in place.
  EXPECT_FALSE(walker->SetSequence("Swim"));
  EXPECT_STREQ(walker->GetCurrentSequenceName(), "Walk");
  // The same model again still starts over.
  walker->SetFacingAngle(1.0f);
  // SetModel does not compare with the model already set: sequence, frame and facing all return to
  // their starting values.
  walker->SetModel(kWalker);
  EXPECT_STREQ(walker->GetCurrentSequenceName(), "Idle");
  EXPECT_FLOAT_EQ(walker->GetCurrentFrame(), 0.0f);
  EXPECT_FLOAT_EQ(walker->GetFacing(), 0.0f);
  // Data sets the facing through its callback, which keeps the value given.
  walker->SetPropertyFromText("Facing Angle", "-0.5", nullptr);
  EXPECT_FLOAT_EQ(walker->GetFacing(), kTwoPi - 0.5f);
  EXPECT_FLOAT_EQ(walker->GetStartFacing(), -0.5f);
}

TEST_F(AnimatedEntity, CreatorLinkEndsWhenTheCreatorGoes)
{
  std::unique_ptr<CEntityAnimated> shot(NewEntity("shot", kBare));
  auto* gun = NewEntity("gun", kBare);
  shot->SetCreatedBy(gun);
  EXPECT_EQ(shot->GetCreatedBy(), gun);
  // The link must not outlive the creator, or GetCreatedBy would return a dangling pointer.
  delete gun;
  EXPECT_EQ(shot->GetCreatedBy(), nullptr);
  std::unique_ptr<CEntityAnimated> other(NewEntity("other", kBare));
  shot->SetCreatedBy(other.get());
  // The "Died" broadcast ends the link as well, although the creator still exists. Afterwards the
  // creator has no broadcaster either.
  other->Broadcast("Died");
  EXPECT_EQ(shot->GetCreatedBy(), nullptr);
  EXPECT_EQ(other->GetBroadcaster(), nullptr);
}

TEST_F(AnimatedEntity, RenderEffectListTakesSameClassEntriesAndKeepsEmptySlots)
{
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  CModelRenderEffect first;
  CModelRenderEffect second;
  CSimpleOverlayEffect overlay;
  crate->AddRenderEffect(&first);
  crate->AddRenderEffect(&overlay);
  // The second model effect takes over slot 0 from the first because they share a class, so the
  // order is second, overlay. The replaced effect is no longer in the list, and searching onwards
  // from it finds nothing.
  crate->AddRenderEffect(&second);
  EXPECT_EQ(crate->GetRenderEffectSlotCount(), 2u);
  EXPECT_EQ(crate->FindFirstRenderEffect(nullptr), &second);
  EXPECT_EQ(crate->FindNextRenderEffect(&second, nullptr), &overlay);
  EXPECT_EQ(crate->FindPrevRenderEffect(&overlay, nullptr), &second);
  EXPECT_EQ(crate->FindNextRenderEffect(&first, nullptr), nullptr);
  // Removal empties slot 0 without closing the gap, so the count stays 2 and the overlay keeps
  // slot 1. Searches step over the empty slot, and the next model effect fills it again.
  crate->RemoveRenderEffect(&second);
  EXPECT_EQ(crate->GetRenderEffectSlotCount(), 2u);
  EXPECT_EQ(crate->FindFirstRenderEffect(CModelRenderEffect::GetStaticClassInfo()), nullptr);
  crate->AddRenderEffect(&first);
  EXPECT_EQ(crate->FindLastRenderEffect(nullptr), &overlay);
  EXPECT_EQ(crate->FindFirstRenderEffect(nullptr), &first);
  crate->RemoveRenderEffect(&first);
  crate->RemoveRenderEffect(&overlay);
}

// --- Network state ---

struct SNetPackets {
  CNetPacket packet;
  SNetPackets()
  {
    // Both ends of a round trip register through this constructor and so agree on the message
    // numbers. DamagedStatesAreRejected also relies on 1 being the animated entity's create
    // message, so take care when changing the order.
    CEntityBase::RegisterNetMessage(packet);
    CEntityAnimated::RegisterNetMessage(packet);
    CModelRenderEffect::RegisterNetMessages(packet);
    CSimpleOverlayEffect::RegisterNetMessage(packet);
  }
};

std::unique_ptr<CEntityAnimated> RoundTrip(CEntityAnimated& entity, std::vector<std::uint8_t>* bytes = nullptr)
{
  SNetPackets host;
  // The checks in this helper are EXPECT because the fatal ASSERT forms compile only in functions
  // that return void. Callers test the result for null instead.
  EXPECT_TRUE(entity.WriteNetState(host.packet, true));
  if (bytes != nullptr) {
    *bytes = host.packet.GetBytes();
  }
  SNetPackets player;
  player.packet.SetBytes(host.packet.GetData(), host.packet.GetLength());
  EXPECT_TRUE(player.packet.ReadAndDispatch(0));
  EXPECT_FALSE(player.packet.HasUnread());
  // Ownership of the created part passes to the caller. The result is null if nothing was created
  // or the part is of another class.
  return std::unique_ptr<CEntityAnimated>(dynamic_cast<CEntityAnimated*>(TakeLastCreatedPart()));
}

TEST_F(AnimatedEntity, StatesRoundTripWithNoneOneOrTwoEffects)
{
  std::unique_ptr<CEntityAnimated> walker(NewEntity("walker", kWalker, 40.0f, 50.0f));
  ASSERT_TRUE(walker->SetSequence("Walk"));
  walker->SetFacingAngle(1.0f);
  walker->SetFrameIndex(5);
  walker->SetOpacity(0.5f);
  CModelRenderEffect model;
  model.ResetProperties();
  model.SetModel(kCrate);
  CSimpleOverlayEffect overlay;
  overlay.ResetProperties();
  overlay.SetCurrentFrame(3);
  // The effects add up over the rounds: none, then the model effect, then the overlay behind it.
  for (int effects = 0; effects <= 2; ++effects) {
    SCOPED_TRACE(effects);
    if (effects == 1) {
      walker->AddRenderEffect(&model);
    }
    if (effects == 2) {
      walker->AddRenderEffect(&overlay);
    }
    std::unique_ptr<CEntityAnimated> copy = RoundTrip(*walker);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetCurrentSequenceName(), "Walk");
    // The facing travels as one byte, so the copy holds the nearest step and not exactly 1.0. The
    // opacity is rounded in the same way: 0.5 x 255 = 127.5 becomes 128.
    const int facingByte = static_cast<int>(std::lround(1.0f * CEntityAnimated::kFacingToByte));
    EXPECT_FLOAT_EQ(copy->GetFacing(), static_cast<float>(facingByte) * CEntityAnimated::kByteToFacing);
    EXPECT_EQ(copy->GetCurrentFrameIndex(), 5);
    EXPECT_FLOAT_EQ(copy->GetOpacity(), 128.0f / 255.0f);
    EXPECT_EQ(copy->GetRenderEffectSlotCount(), static_cast<std::uint32_t>(effects));
    if (effects == 2) {
      auto* received = dynamic_cast<CSimpleOverlayEffect*>(copy->FindLastRenderEffect(nullptr));
      ASSERT_NE(received, nullptr);
      EXPECT_EQ(received->GetCurrentFrame(), 3);
    }
  }
  walker->RemoveRenderEffect(&model);
  walker->RemoveRenderEffect(&overlay);
}

TEST_F(AnimatedEntity, FacingAndFrameBytesOnlyForSequencesThatNeedThem)
{
  std::vector<std::uint8_t> walking;
  std::vector<std::uint8_t> standing;
  std::vector<std::uint8_t> still;
  std::unique_ptr<CEntityAnimated> walker(NewEntity("walker", kWalker));
  ASSERT_TRUE(walker->SetSequence("Walk"));
  RoundTrip(*walker, &walking);
  ASSERT_TRUE(walker->SetSequence("Idle"));
  RoundTrip(*walker, &standing);
  // The crate stays on its starting sequence; its ten-frame "Die" would not do for the case that
  // needs neither byte.
  std::unique_ptr<CEntityAnimated> crate(NewEntity("crate", kCrate));
  RoundTrip(*crate, &still);
  // 8 rotations of 8 frames: facing and frame; 8 rotations of 1: facing; 1
  // of 1: neither.
  EXPECT_EQ(walking.size(), standing.size() + 1);
  EXPECT_EQ(standing.size(), still.size() + 1);
}

TEST_F(AnimatedEntity, DamagedStatesAreRejected)
{
  std::unique_ptr<CEntityAnimated> walker(NewEntity("walker", kWalker));
  ASSERT_TRUE(walker->SetSequence("Walk"));
  CModelRenderEffect model;
  model.ResetProperties();
  walker->AddRenderEffect(&model);
  SNetPackets host;
  walker->WriteNetState(host.packet, true);
  // The bytes are copied out, so the effect can leave the walker before the damaged versions are
  // made.
  const std::vector<std::uint8_t> bytes = host.packet.GetBytes();
  walker->RemoveRenderEffect(&model);
  struct SCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<SCase> cases;
  // Cuts run from one byte to one short of the whole, leaving out the empty packet and the intact
  // one.
  for (std::size_t length = 1; length < bytes.size(); ++length) {
    cases.push_back({"cut short", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length)});
  }
  // The effect takes the last 21 bytes, its message number and 20 more. The byte before them is
  // the effect count, now 200 with nothing behind it.
  std::vector<std::uint8_t> tooMany(bytes.begin(), bytes.end() - 21);
  tooMany.back() = 200;
  cases.push_back({"a count beyond the bytes left", tooMany});
  std::vector<std::uint8_t> notAnEffect(bytes.begin(), bytes.end() - 20);
  notAnEffect.back() = 1; // the animated entity's own create message
  // The first byte of the state is its message number, which is already in place, so the body is
  // appended from the second byte on.
  notAnEffect.insert(notAnEffect.end(), bytes.begin() + 1, bytes.end());
  cases.push_back({"a message that is no effect", notAnEffect});
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SNetPackets player;
    player.packet.SetBytes(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(player.packet.ReadAndDispatch(0));
    // A part that was begun must not be handed over, or the next reader would take it for a
    // finished one.
    EXPECT_EQ(TakeLastCreatedPart(), nullptr);
  }
}

} // namespace
