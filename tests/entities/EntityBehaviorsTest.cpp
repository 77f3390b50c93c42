/*
 * Runs the ready-made entity behaviours against a crate and checks the frame, sequence, play
 * ratio, opacity or flags they leave on it. Some are called directly through Begin, Update and
 * End; others go onto the crate's stack or into a queue, where it matters how many finish within a
 * single step. An Update that returns false means the behaviour is done. Steps are mostly
 * kFrameStep, which moves a sequence of 30 frames per second by exactly one frame, so step counts
 * can be read as frame counts.
 */
#include "kit/entities/EntityTestSupport.h"
#include "kit/entities/KitUpdateStep.h"

#include "entities/BehaviorActivity.h"
#include "entities/EntityBehaviorClearFlags.h"
#include "entities/EntityBehaviorExecuteAction.h"
#include "entities/EntityBehaviorFade.h"
#include "entities/EntityBehaviorMarkForDeletion.h"
#include "entities/EntityBehaviorPlaySequenceLooped.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityBehaviorQueue.h"
#include "entities/EntityBehaviorRestartMap.h"
#include "entities/EntityBehaviorSetCurFrame.h"
#include "entities/EntityBehaviorSetPlayRatio.h"
#include "entities/EntityBehaviorWait.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace EntityTest;

class Behaviors : public EntityModels
{
protected:
  // The base SetUp has to come first, because the crate is built from one of the models it
  // prepares.
  void SetUp() override
  {
    EntityModels::SetUp();
    m_crate.reset(NewEntity("crate", kCrate));
  }
  CEntityAnimated& Crate() { return *m_crate; }

  // Empty once StateBehaviours has passed the crate to a layer; Crate() must not be called after
  // that.
  std::unique_ptr<CEntityAnimated> m_crate;
};

// 10 frames at 30 per second, one frame a step: frames 1 to 9 with their
// triggers, then the end without triggers and "Idle" at frame 0.
TEST_F(Behaviors, PlayOnceForwardsThenIdle)
{
  CEntityAnimated& crate = Crate();
  // An unusual ratio, so that the 0 set by Begin and the 0.7 put back by End can be told apart.
  crate.SetPlayRatio(0.7f);
  std::unique_ptr<CEntityBehavior> play(CreatePlaySequenceOnceBehavior(&crate, "Die", 1.0f, "Idle", 0.0f));
  ASSERT_NE(play, nullptr);
  Log().clear();
  ASSERT_TRUE(play->Begin(&crate));
  // Begin itself fires the trigger of frame 0; the updates only add those of the frames they
  // reach.
  EXPECT_EQ(Log(), (std::vector<std::string>{"trigger 0"}));
  EXPECT_FLOAT_EQ(crate.GetPlayRatio(), 0.0f);
  for (int frame = 1; frame <= 9; ++frame) {
    Log().clear();
    ASSERT_TRUE(play->Update(kFrameStep, &crate)) << frame;
    EXPECT_NEAR(crate.GetCurrentFrame(), static_cast<float>(frame), 1e-4f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"trigger " + std::to_string(frame)}));
  }
  Log().clear();
  EXPECT_FALSE(play->Update(kFrameStep, &crate));
  EXPECT_TRUE(Log().empty());
  EXPECT_STREQ(crate.GetCurrentSequenceName(), "Idle");
  EXPECT_FLOAT_EQ(crate.GetCurrentFrame(), 0.0f);
  play->End(&crate);
  EXPECT_FLOAT_EQ(crate.GetPlayRatio(), 0.7f);
  // A sequence the model does not have gives no behaviour at all, so callers must check for null.
  EXPECT_EQ(CreatePlaySequenceOnceBehavior(&crate, "Swim", 1.0f, "Idle", 0.0f), nullptr);
}

TEST_F(Behaviors, PlayOnceBackwardsRunsItsPassDownToZero)
{
  CEntityAnimated& crate = Crate();
  std::unique_ptr<CEntityBehavior> play(CreatePlaySequenceOnceBehavior(&crate, "Die", -1.0f, nullptr, 0.0f));
  Log().clear();
  ASSERT_TRUE(play->Begin(&crate));
  // Backwards play starts just below the frame count of 10. Nine steps bring 9.99 down to 0.99;
  // the tenth would pass 0, so it stops at frame 0 and returns false, which is why the loop counts
  // 9.
  EXPECT_NEAR(crate.GetCurrentFrame(), 9.99f, 1e-5f);
  int steps = 0;
  while (play->Update(kFrameStep, &crate)) {
    ++steps;
  }
  EXPECT_EQ(steps, 9);
  // The step that reaches 0 still runs its pass, down to frame 0.
  EXPECT_EQ(Log().back(), "trigger 0");
  EXPECT_FLOAT_EQ(crate.GetCurrentFrame(), 0.0f);
}

TEST_F(Behaviors, PlayOnceDoneFrames)
{
  struct SCase {
    float doneFrame;
    float expected;
  };
  // A negative done frame means the end of the done sequence, just below its frame count: 7.99 for
  // "Short". The value 12 lies past that end and becomes 0, while 3 is in range and is used as it
  // is.
  for (const SCase& c : {SCase{-1.0f, 7.99f}, SCase{12.0f, 0.0f}, SCase{3.0f, 3.0f}}) {
    SCOPED_TRACE(c.doneFrame);
    CEntityAnimated& crate = Crate();
    std::unique_ptr<CEntityBehavior> play(CreatePlaySequenceOnceBehavior(&crate, "Die", 100.0f, "Short", c.doneFrame));
    ASSERT_TRUE(play->Begin(&crate));
    // At speed 100, one second covers 3000 frames, so a single update runs past the end of "Die"
    // and switches to the done sequence.
    EXPECT_FALSE(play->Update(1.0f, &crate));
    EXPECT_STREQ(crate.GetCurrentSequenceName(), "Short");
    EXPECT_NEAR(crate.GetCurrentFrame(), c.expected, 1e-5f);
  }
}

TEST_F(Behaviors, LoopedAtTheEndOfACycle)
{
  struct SCase {
    const char* name;
    std::uint32_t flags;
    bool running;
    float frame;
    std::uint32_t flagsAfter;
  };
  using L = CEntityBehaviorPlaySequenceLooped;
  // Each case starts at frame 9.5 of 10 and would reach 10.5. Wrapping gives 0.5; ping-pong
  // reflects the excess of 0.5 back to 9.5 and sets the backwards flag. A stop request leaves the
  // frame at 9.5 and clears the flags. Without the playing flag the frame holds, yet the behaviour
  // stays alive and returns true.
  const SCase cases[] = {
      {"wraps", L::LoopPlaying, true, 0.5f, L::LoopPlaying},
      {"ping-pong turns back", L::LoopPlaying | L::LoopPingPong, true, 9.5f,
       L::LoopPlaying | L::LoopPingPong | L::LoopBackwards},
      {"a stop request ends it", L::LoopPlaying | L::LoopStopping, false, 9.5f, 0},
      {"not playing holds still", 0, true, 9.5f, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityAnimated& crate = Crate();
    ASSERT_TRUE(crate.SetSequence("Die"));
    crate.SetCurrentFrame(9.5f);
    // Begin is not called, so the sequence and frame set above on the crate are what Update works
    // on.
    L looped;
    looped.ResetProperties();
    looped.SetLoopFlags(c.flags);
    // 30 frames per second for 1/30 s: one frame.
    EXPECT_EQ(looped.Update(kFrameStep, &crate), c.running);
    EXPECT_NEAR(crate.GetCurrentFrame(), c.frame, 1e-4f);
    EXPECT_EQ(looped.GetLoopFlags(), c.flagsAfter);
  }
}

TEST_F(Behaviors, LoopedStopThenStartCancelsTheStop)
{
  CEntityAnimated& crate = Crate();
  CEntityBehaviorPlaySequenceLooped looped;
  looped.ResetProperties();
  looped.SetSequenceName("Die");
  EXPECT_TRUE(looped.Begin(&crate));
  EXPECT_TRUE(looped.HandleMessage(&crate, CAIMessage("Stop Animation")));
  EXPECT_TRUE(looped.HandleMessage(&crate, CAIMessage("Start Animation")));
  // A message the behaviour does not know is reported as not handled.
  EXPECT_FALSE(looped.HandleMessage(&crate, CAIMessage("AI Done")));
  // 25 frames pass the end of the 10-frame cycle twice. Had the stop request survived, the update
  // at the first of these ends would have returned false.
  for (int step = 0; step < 25; ++step) {
    EXPECT_TRUE(looped.Update(kFrameStep, &crate));
  }
}

TEST_F(Behaviors, InstantBehavioursLeaveTheStackInTheirStep)
{
  CEntityAnimated& crate = Crate();
  CEntityBehaviorStack& stack = crate.GetBehaviorStack();
  auto* frame = new CEntityBehaviorSetCurFrame();
  frame->SetFrameIndex(3);
  crate.SetSequence("Die");
  // Pushed first and so lowest: "after" begins only when both instant behaviours above it have
  // gone. Its begin in the log after one update shows that all three were handled in that step.
  stack.Push(&crate, new CLoggingBehavior("after", true, 5), 0);
  stack.PushPlain(CreateSetPlayRatioBehavior(0.0f));
  stack.PushPlain(frame);
  // Set to 1 so that the change to 0 made by the stacked behaviour is visible.
  crate.SetPlayRatio(1.0f);
  Log().clear();
  stack.Update(kFrameStep, &crate);
  EXPECT_EQ(crate.GetCurrentFrameIndex(), 3);
  EXPECT_FLOAT_EQ(crate.GetPlayRatio(), 0.0f);
  EXPECT_EQ(Log(), (std::vector<std::string>{"after begin"}));
  EXPECT_EQ(stack.GetCount(), 1u);
  stack.Clear(&crate);
}

TEST_F(Behaviors, StateBehaviours)
{
  // On a layer of the game: the restart request goes to the game it runs in.
  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  // The layer takes the crate over. The fixture's pointer is released only after AddPart has
  // succeeded; until then the fixture still deletes it.
  ASSERT_TRUE(layer.AddPart(m_crate.get()));
  CEntityAnimated& crate = *m_crate.release();
  CEntityBehaviorStack& stack = crate.GetBehaviorStack();
  // No bit set: nothing changes and the behaviour is gone.
  stack.Push(&crate, new CEntityBehaviorClearFlags(), 0);
  const std::uint32_t flags = crate.GetFlags();
  stack.Update(kFrameStep, &crate);
  EXPECT_EQ(crate.GetFlags(), flags);
  EXPECT_EQ(stack.GetCount(), 0u);
  // Inactive: what lies below waits.
  auto* clear = new CEntityBehaviorClearFlags();
  // This mask makes the behaviour switch off the very flag that keeps the crate's stack running.
  clear->SetMask(LayerPartActive);
  stack.Push(&crate, new CLoggingBehavior("below"), 0);
  stack.PushPlain(clear);
  Log().clear();
  crate.Update(kFrameStep);
  EXPECT_EQ(crate.GetFlags() & LayerPartActive, 0u);
  // "below" needs only one update, so if the inactive crate still ran its stack, this call would
  // add its update, end and deletion to the log.
  crate.Update(kFrameStep);
  EXPECT_EQ(Log(), (std::vector<std::string>{"below begin"}));
  stack.Clear(&crate);
  // An action behaviour without action ends at the next update; two
  // restart requests in one step are one request.
  stack.Push(&crate, new CEntityBehaviorExecuteAction(), 0);
  // The crate stays inactive from here on, so the stack is stepped directly instead of through the
  // crate.
  stack.Update(kFrameStep, &crate);
  EXPECT_EQ(stack.GetCount(), 1u);
  stack.Update(kFrameStep, &crate);
  EXPECT_EQ(stack.GetCount(), 0u);
  stack.Push(&crate, new CEntityBehaviorRestartMap(), 0);
  stack.PushPlain(new CEntityBehaviorRestartMap());
  stack.Update(kFrameStep, &crate);
  stack.Update(kFrameStep, &crate);
  EXPECT_TRUE(game.IsRestartMapRequested());
  stack.Clear(&crate);
}

TEST_F(Behaviors, WaitAndFade)
{
  CEntityAnimated& crate = Crate();
  // A wait of 1 s at 0.25 s steps on a stack: begun in the first step,
  // updated four times, ended in the sixth.
  CEntityBehaviorStack& stack = crate.GetBehaviorStack();
  stack.Push(&crate, CreateWaitBehavior(1.0f), 0);
  int steps = 0;
  // The limit of 10 keeps a wait that never ends from hanging the test.
  while (stack.GetCount() > 0 && steps < 10) {
    stack.Update(0.25f, &crate);
    ++steps;
  }
  EXPECT_EQ(steps, 6);

  struct SCase {
    int direction;
    float seconds;
    float step;
    std::vector<float> opacities;
  };
  // The opacity follows the elapsed share of the time, not the opacity before the fade: from 0.3,
  // the first quarter of a fade in gives 0.25. Two steps of 0.55 s make 1.1 s, which is held at
  // the full 1.0, or at 0.0 when fading out. With a duration of 0 the first update ends at once
  // and leaves 0.3 untouched.
  const SCase cases[] = {
      {TransitionIn, 1.0f, 0.25f, {0.25f, 0.5f, 0.75f, 1.0f}},
      {TransitionOut, 1.0f, 0.25f, {0.75f, 0.5f, 0.25f, 0.0f}},
      {TransitionIn, 1.0f, 0.55f, {0.55f, 1.0f}},
      {TransitionOut, 1.0f, 0.55f, {0.45f, 0.0f}},
      {TransitionIn, 0.0f, 0.25f, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    CEntityBehaviorFade fade;
    fade.ResetProperties();
    fade.SetDirection(c.direction);
    fade.SetNumSeconds(c.seconds);
    crate.SetOpacity(0.3f);
    for (float expected : c.opacities) {
      EXPECT_TRUE(fade.Update(c.step, &crate));
      EXPECT_NEAR(crate.GetOpacity(), expected, 1e-6f);
    }
    // Reaching the final opacity still returns true; the behaviour ends in the step after it.
    EXPECT_FALSE(fade.Update(c.step, &crate));
    if (c.opacities.empty()) {
      EXPECT_FLOAT_EQ(crate.GetOpacity(), 0.3f);
    }
  }
}

TEST_F(Behaviors, QueueRunsInstantBehavioursInOneStepAndSkipsEmptySlots)
{
  CEntityAnimated& crate = Crate();
  CEntityBehaviorQueue queue;
  queue.ResetProperties();
  // An empty queue counts as finished at once.
  EXPECT_FALSE(queue.Update(kFrameStep, &crate));
  queue.Add(new CLoggingBehavior("one"));
  queue.Add(nullptr);
  queue.Add(new CLoggingBehavior("refuses", false));
  queue.Add(new CLoggingBehavior("two", true, 2));
  Log().clear();
  // The queue moves on within a step as long as behaviours finish: "one" and "refuses" need a
  // single update, and the null slot is passed over. "two" needs a second update and so ends the
  // step. Unlike the stack, the queue updates a behaviour whose Begin returned false, and no end
  // entries appear in the log.
  EXPECT_TRUE(queue.Begin(&crate));
  EXPECT_TRUE(queue.Update(kFrameStep, &crate));
  EXPECT_EQ(Log(), (std::vector<std::string>{"one begin", "one update", "refuses begin", "refuses update", "two begin",
                                             "two update"}));
  EXPECT_FALSE(queue.Update(kFrameStep, &crate));
  EXPECT_TRUE(queue.IsDone());
}

// Play-then-delete: one activity whose queue is a play-once of the sequence
// ("Idle" after it, last frame) and a mark-for-deletion; in the step the
// sequence ends the entity dies and "AI Done" goes out.
TEST_F(Behaviors, PlaySequenceThenDelete)
{
  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  CEntityAnimated* crate = NewEntity("crate", kCrate);
  ASSERT_TRUE(layer.AddPart(crate));
  ASSERT_TRUE(crate->PlaySequenceThenDelete("Die", 1.0f));
  auto* activity = dynamic_cast<CBehaviorActivity*>(crate->GetAI(0));
  ASSERT_NE(activity, nullptr);
  CEntityBehaviorQueue& queue = activity->GetQueue();
  ASSERT_EQ(queue.GetCount(), 2u);
  EXPECT_NE(dynamic_cast<CEntityBehaviorPlaySequenceOnce*>(queue.GetBehavior(0)), nullptr);
  EXPECT_NE(dynamic_cast<CEntityBehaviorMarkForDeletion*>(queue.GetBehavior(1)), nullptr);
  struct CDoneAI : CAIBase {
    bool HandleMessage(CLayerPart*, CAIMessage& message) override
    {
      done += CAIMessage::IsType(message, "AI Done") ? 1 : 0;
      // Returns false so that the message does not count as handled here; the listener only counts
      // it.
      return false;
    }
    int done = 0;
  };
  auto* listener = new CDoneAI();
  crate->AddAI(listener);
  int steps = 0;
  while ((crate->GetFlags() & LayerPartMarkedForDeletion) == 0 && steps < 20) {
    crate->Update(kFrameStep);
    ++steps;
  }
  // The ten frames of "Die" take ten steps. The deletion mark falls in the tenth as well, because
  // the queue starts its next behaviour in the step in which the previous one finishes.
  EXPECT_EQ(steps, 10);
  // Marking for deletion only sets a flag on the crate, so the crate and its listener can still be
  // read here.
  EXPECT_EQ(listener->done, 1);
  EXPECT_STREQ(crate->GetCurrentSequenceName(), "Idle");
  // The queue never ends its behaviours: the play ratio stays at 0.
  EXPECT_FLOAT_EQ(crate->GetPlayRatio(), 0.0f);
  // Without the sequence it dies at once as a plain part.
  CEntityAnimated* other = NewEntity("other", kCrate, 300.0f, 300.0f);
  ASSERT_TRUE(layer.AddPart(other));
  EXPECT_FALSE(other->PlaySequenceThenDelete("Swim", 1.0f));
  EXPECT_NE(other->GetFlags() & LayerPartMarkedForDeletion, 0u);
}

} // namespace
