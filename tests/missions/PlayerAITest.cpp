// The player AI's order queue: orders in sequence, inserted orders, clearing
// from inside an order, stuns that refuse orders, and the behaviour wrapper.

#include "ai/control/PlayerAI.h"

#include "ai/combat/ShootWeaponAI.h"
#include "ai/combat/StunAI.h"
#include "ai/flow/BehaviorAI.h"
#include "entities/EntityBehaviorWait.h"
#include "entities/EntityWalking.h"
#include "items/Process.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/CanInterruptMessage.h"
#include "kernel/messages/EnablePlayerMessage.h"
#include "kernel/messages/QueryAITypeMessage.h"
#include "kernel/messages/StunMessage.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using TCalls = std::vector<std::string>;

// A game that holds the live game state, so that the player AI reaches it.
class CSaveDataGame : public CKitGame
{
public:
  // Hands out the address of this game's own member, so the tests that issue orders through
  // m_game.saveData work on the same state that the code under test gets from the game.
  CLiveState* GetSaveData() override { return &saveData; }
  COrvaneSaveData saveData;
};

// An order that clears its player AI's queue from its own Update and counts
// its deletion.
class CClearingOrder : public CMessageSpyAI
{
public:
  // The counter belongs to the test and must outlive the order, since the destructor writes
  // through the pointer.
  explicit CClearingOrder(CPlayerAI* player, int* deleted) : m_player(player), m_deleted(deleted) {}
  ~CClearingOrder() override { ++*m_deleted; }
  void Update(CLayerPart* owner, float step) override
  {
    // The base records "Update" first. The clearing then happens while this order's own Update is
    // still on the call stack, so the queue may only set the order aside here. Deleting it at once
    // would destroy the object whose method is running.
    CMessageSpyAI::Update(owner, step);
    m_player->ClearOrders(owner);
  }

private:
  CPlayerAI* m_player;
  int* m_deleted;
};

// Answers the question whether the member may be interrupted.
class CBusyAI : public CMessageSpyAI
{
public:
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override
  {
    // The type check is what makes the cast valid. Returning true ends the matter for this
    // message, and everything else goes to the spy's own handling.
    if (message.GetType() == CCanInterruptMessage::TypeId()) {
      static_cast<CCanInterruptMessage&>(message).SetAnswer(interruptible);
      return true;
    }
    return CMessageSpyAI::HandleMessage(owner, message);
  }
  // Starts as a refusal; a test sets it to true to let orders through again.
  bool interruptible = false;
};

// One member on a layer, with the player AI under test and a spy beside it. The member's AIs are
// reached by raw pointers only to look at them: nothing here deletes them, and TearDown just drops
// the layer.
class PlayerAITest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
    m_member = new CEntityWalking;
    m_member->ResetProperties();
    m_member->SetName("Member");
    m_member->SetPosition(100.0f, 100.0f);
    m_member->SetFlags(LayerPartActive | LayerPartVisible);
    // The qualified call is needed because CKitLayer has its own AddPart taking a name and a
    // position, which hides the base's version for a part that already exists.
    ASSERT_TRUE(m_layer->CLayer::AddPart(m_member));
    m_player = new CPlayerAI;
    m_player->ResetProperties();
    m_idle = new CMessageSpyAI;
    // The idle AI is no order. It gets its turn only while the queue is empty, which is how the
    // tests see that the orders have run out.
    m_player->SetCurrentAI(m_idle);
    m_member->AddAI(m_player);
    // The member's own listener: hears what reaches the member.
    m_memberSpy = new CMessageSpyAI;
    m_member->AddAI(m_memberSpy);
    // Drops whatever the set-up made the idle AI record, because the tests compare its whole list
    // of calls.
    m_idle->calls.clear();
  }

  // The layer goes while m_game, its context, still exists. The raw pointers below must not be
  // used after this.
  void TearDown() override { m_layer.reset(); }

  CMessageSpyAI* Order()
  {
    auto* order = new CMessageSpyAI;
    return order;
  }
  // Reports the current order as finished, by way of the member and not the player AI directly.
  // The member's spy therefore hears this message too, and it counts in the "AI Done" totals.
  void Done()
  {
    CAIMessage done(CLayerPart::GetAIDoneType());
    m_member->HandleMessage(done);
  }
  void Step() { m_member->Update(kFrameStep); }
  // How often the member was told its process is done (its orders went).
  long ProcessDoneCount() const
  {
    // Counts since the spy's messages were last cleared, so a test that wants the effect of one
    // call must clear them first.
    return std::count(m_memberSpy->messages.begin(), m_memberSpy->messages.end(), "CProcessDoneMessage");
  }

  CSaveDataGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  CEntityWalking* m_member = nullptr;
  CPlayerAI* m_player = nullptr;
  CMessageSpyAI* m_idle = nullptr;
  CMessageSpyAI* m_memberSpy = nullptr;
};

TEST_F(PlayerAITest, TwoOrdersRunInTurnThenTheMemberIsDoneAndIdles)
{
  CMessageSpyAI* first = Order();
  CMessageSpyAI* second = Order();
  // The second argument says whether to insert: false appends behind the orders already queued,
  // true puts the order in front of the running one.
  ASSERT_TRUE(m_player->QueueOrder(first, false));
  ASSERT_TRUE(m_player->QueueOrder(second, false));
  Step();
  EXPECT_EQ(first->calls, (TCalls{"Begin", "Update"}));
  EXPECT_TRUE(second->calls.empty()) << "only the first order begins";
  EXPECT_TRUE(m_idle->calls.empty());

  Done();
  // The next order begins within the done message itself, with no update in between; its first
  // Update follows in the next Step.
  EXPECT_EQ(second->calls, (TCalls{"Begin"}));
  EXPECT_EQ(m_player->GetCurrentOrder(), second);
  EXPECT_EQ(ProcessDoneCount(), 0);
  Step();
  EXPECT_EQ(second->calls, (TCalls{"Begin", "Update"}));
  EXPECT_EQ(first->calls, (TCalls{"Begin", "Update"})) << "a finished order is not updated";

  // From here the spy's counts cover the last Done alone.
  m_memberSpy->messages.clear();
  Done();
  EXPECT_EQ(m_player->GetOrderCount(), 0u);
  // The first order finished before the previous Step and still counts here, so a finished order
  // stays with the queue until the queue ends. The delay of one update starts only then.
  EXPECT_EQ(m_player->GetPendingDeletionCount(), 2u) << "both wait one update for their deletion";
  EXPECT_EQ(std::count(m_memberSpy->messages.begin(), m_memberSpy->messages.end(), "AI Done"), 2)
      << "the order's and the queue's own";
  EXPECT_EQ(ProcessDoneCount(), 1) << "the orders went: the live state took the move marker away";
  EXPECT_EQ(m_idle->calls, (TCalls{"Begin"}));
  Step();
  EXPECT_EQ(m_player->GetPendingDeletionCount(), 0u);
  EXPECT_EQ(m_idle->calls, (TCalls{"Begin", "Update"}));
}

TEST_F(PlayerAITest, AnInsertedOrderRunsFirstThenTheInterruptedOneBeginsAgain)
{
  CMessageSpyAI* running = Order();
  m_player->QueueOrder(running, false);
  Step();
  CMessageSpyAI* inserted = Order();
  ASSERT_TRUE(m_player->QueueOrder(inserted, true));
  // Unlike an order that follows a finished one, an inserted order is not begun at once. Its Begin
  // is left for the next update.
  EXPECT_TRUE(m_player->WillCallBegin());
  Step();
  EXPECT_EQ(inserted->calls, (TCalls{"Begin", "Update"}));
  EXPECT_EQ(running->calls, (TCalls{"Begin", "Update"})) << "interrupted, not updated";
  Done();
  EXPECT_EQ(running->calls, (TCalls{"Begin", "Update", "Begin"})) << "begins again from the start";
  EXPECT_EQ(m_player->GetCurrentOrder(), running);
}

TEST_F(PlayerAITest, AnInsertedOrderDoesNotRunTheFinishedOrdersAgain)
{
  CMessageSpyAI* finished = Order();
  CMessageSpyAI* running = Order();
  m_player->QueueOrder(finished, false);
  m_player->QueueOrder(running, false);
  Step();
  Done();
  ASSERT_EQ(m_player->GetCurrentOrder(), running);
  CMessageSpyAI* inserted = Order();
  m_player->QueueOrder(inserted, true);
  Step();
  EXPECT_EQ(inserted->calls, (TCalls{"Begin", "Update"}));
  EXPECT_EQ(m_player->GetOrderCount(), 2u) << "the finished order left the queue";
  Done();
  EXPECT_EQ(m_player->GetCurrentOrder(), running);
  // One Begin came from each Done. There is no Update between them because the only Step in that
  // time went to the inserted order.
  EXPECT_EQ(running->calls, (TCalls{"Begin", "Begin"}));
}

TEST_F(PlayerAITest, ClearOrdersFromInsideTheCurrentOrderDeletesItAtTheNextUpdate)
{
  int deleted = 0;
  m_player->QueueOrder(new CClearingOrder(m_player, &deleted), false);
  Step();
  EXPECT_EQ(deleted, 0) << "still running when it asked";
  EXPECT_EQ(m_player->GetOrderCount(), 0u);
  EXPECT_EQ(m_player->GetPendingDeletionCount(), 1u);
  EXPECT_EQ(ProcessDoneCount(), 1);
  Step();
  EXPECT_EQ(deleted, 1);
  // Clearing does not begin the idle AI, whereas a queue that runs out does. The single entry also
  // shows that it was not updated in the Step in which the order cleared the queue.
  EXPECT_EQ(m_idle->calls, (TCalls{"Update"})) << "the queue is empty: the idle AI runs";
}

TEST_F(PlayerAITest, AStunRefusesOrdersUntilTheMemberIsEnabledAgain)
{
  CMessageSpyAI* order = Order();
  m_player->QueueOrder(order, false);
  Step();
  // The last two arguments come back from the queued stun as ShowsEffect and GetTimeToStun.
  CStunMessage stun(nullptr, 0, true, 2.5f);
  EXPECT_TRUE(m_member->HandleMessage(stun));
  EXPECT_TRUE(m_player->IsStunned());
  EXPECT_FALSE(m_player->AcceptsOrders());
  // The count is still 1, but the order is another one: the stun has taken the place of the order
  // that was running.
  ASSERT_EQ(m_player->GetOrderCount(), 1u);
  auto* stunAI = dynamic_cast<CStunAI*>(m_player->GetOrder(0));
  ASSERT_NE(stunAI, nullptr);
  EXPECT_FLOAT_EQ(stunAI->GetTimeToStun(), 2.5f);
  EXPECT_TRUE(stunAI->ShowsEffect());
  EXPECT_TRUE(m_player->WillCallBegin());

  // A refused order stays with the caller, so the test holds it in a unique_ptr. It is released
  // only for the call that is expected to accept it.
  std::unique_ptr<CMessageSpyAI> refused(Order());
  EXPECT_FALSE(m_player->QueueOrder(refused.get(), false));
  EXPECT_FALSE(m_player->QueueOrderNode(nullptr, false));
  CEnablePlayerMessage enable(true);
  m_member->HandleMessage(enable);
  EXPECT_TRUE(m_player->QueueOrder(refused.release(), false));
}

TEST_F(PlayerAITest, AStunWhileOrdersAreRefusedDropsTheQueueAndQueuesNothing)
{
  m_player->QueueOrder(Order(), false);
  // The second argument is whether orders are accepted, the third whether the queue is dropped as
  // well.
  m_player->SetAcceptOrders(m_member, false, false);
  EXPECT_EQ(m_player->GetOrderCount(), 1u) << "kept without the drop flag";
  CStunMessage stun(nullptr, 0, true, 2.0f);
  m_member->HandleMessage(stun);
  EXPECT_EQ(m_player->GetOrderCount(), 0u);
  // The one object waiting is the dropped order. A stun queued as usual would have shown in the
  // order count above.
  EXPECT_EQ(m_player->GetPendingDeletionCount(), 1u);
  Step();
  EXPECT_EQ(m_player->GetPendingDeletionCount(), 0u);
}

TEST_F(PlayerAITest, RefusingOrdersWithTheDropFlagClearsTheQueue)
{
  m_player->QueueOrder(Order(), false);
  m_player->SetAcceptOrders(m_member, false, true);
  EXPECT_EQ(m_player->GetOrderCount(), 0u);
  EXPECT_FALSE(m_player->AcceptsOrders());
}

TEST_F(PlayerAITest, AIDoneWithoutACurrentOrderIsNotHandled)
{
  CAIMessage done(CLayerPart::GetAIDoneType());
  // Sent to the player AI directly, so that the result is its own answer and not that of another
  // AI on the member.
  EXPECT_FALSE(m_player->HandleMessage(m_member, done));
}

TEST_F(PlayerAITest, TheQueueDoesNotAnswerATypeQueryItself)
{
  CQueryAITypeMessage query(CPlayerAI::GetStaticClassInfo());
  EXPECT_FALSE(m_player->HandleMessage(m_member, query));
  EXPECT_EQ(m_member->FindAI(CPlayerAI::GetStaticClassInfo(), false), m_player) << "found by its class";
}

TEST_F(PlayerAITest, ABehaviourOrderEndsWithAIDoneWhenTheBehaviourFinishes)
{
  auto* wait = new CEntityBehaviorWait;
  wait->ResetProperties();
  wait->SetPropertyFromText("Num Seconds", "0.1", nullptr);
  // A behaviour is not an AI, so the queue wraps it in a CBehaviorAI, which stands in the queue as
  // the order.
  ASSERT_TRUE(m_player->QueueOrderNode(wait, false));
  auto* wrapper = dynamic_cast<CBehaviorAI*>(m_player->GetOrder(0));
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->GetBehavior(), wait);
  // The limit of 10 updates keeps a wait that does not end from hanging the test; the count below
  // then fails instead.
  for (int i = 0; i < 10 && m_player->GetOrderCount() > 0; ++i) {
    Step();
  }
  EXPECT_EQ(m_player->GetOrderCount(), 0u) << "the wait ended and the queue ran out";
  EXPECT_FALSE(m_idle->calls.empty());
}

TEST_F(PlayerAITest, EnteringAnotherLayerForgetsTheOrders)
{
  m_player->QueueOrder(Order(), false);
  m_player->OnEnterLayer(m_member, m_layer.get());
  EXPECT_EQ(m_player->GetOrderCount(), 0u);
}

TEST_F(PlayerAITest, AnIssuedOrderIsAimedAtTheClickedPartUnlessTheMemberMayNotBeInterrupted)
{
  CLayerPart* crate = m_layer->AddPart("Crate", 200.0f, 100.0f);
  CProcess use;
  use.AddActivity(Order());
  EXPECT_TRUE(m_game.saveData.GetOrders().IssueOrder(m_member, &use, crate, -1, false, false));
  ASSERT_EQ(m_player->GetOrderCount(), 1u);
  EXPECT_EQ(m_player->GetOrder(0)->GetTrigger(), crate);
  EXPECT_NE(m_player->GetOrder(0), use.CloneActivity(-1)) << "a clone; the process keeps its template";

  auto* busy = new CBusyAI;
  m_member->AddAI(busy);
  // True does not mean that an order was queued. The member's refusal also gives true, and only
  // the count tells the two apart.
  EXPECT_TRUE(m_game.saveData.GetOrders().IssueOrder(m_member, &use, crate, -1, false, false))
      << "refused, nothing done";
  EXPECT_EQ(m_player->GetOrderCount(), 1u);
  busy->interruptible = true;
  // The last argument true appends, taking the count from 1 to 2. With false, a new order replaces
  // those queued.
  EXPECT_TRUE(m_game.saveData.GetOrders().IssueOrder(m_member, &use, crate, -1, false, true));
  EXPECT_EQ(m_player->GetOrderCount(), 2u) << "appended to the order already queued";
}

TEST_F(PlayerAITest, AShotMeetsTheShootingOrderAlreadyQueuedAndAnEmptyProcessGivesNoOrder)
{
  CLayerPart* crate = m_layer->AddPart("Crate", 200.0f, 100.0f);
  auto* queuedShot = new CShootWeaponAI;
  queuedShot->ResetProperties();
  ASSERT_TRUE(m_player->QueueOrder(queuedShot, false));
  CProcess shoot;
  auto* shotTemplate = new CShootWeaponAI;
  shotTemplate->ResetProperties();
  shoot.AddActivity(shotTemplate);
  EXPECT_TRUE(m_game.saveData.GetOrders().IssueOrder(m_member, &shoot, crate, -1, false, false));
  ASSERT_EQ(m_player->GetOrderCount(), 1u) << "the queued order takes the shot";
  // The same object is still queued, so the process's template was not cloned into a second
  // shooting order.
  EXPECT_EQ(m_player->GetOrder(0), queuedShot);

  // Another process replaces the orders; one without activities gives none.
  CProcess use;
  use.AddActivity(Order());
  EXPECT_TRUE(m_game.saveData.GetOrders().IssueOrder(m_member, &use, crate, -1, false, false));
  ASSERT_EQ(m_player->GetOrderCount(), 1u);
  EXPECT_NE(m_player->GetOrder(0), queuedShot);
  const CProcess empty;
  // False is returned for want of an activity, yet the member has already lost its orders by then.
  // A caller cannot take false to mean that nothing changed.
  EXPECT_FALSE(m_game.saveData.GetOrders().IssueOrder(m_member, &empty, crate, -1, false, false));
  EXPECT_EQ(m_player->GetOrderCount(), 0u) << "the orders were cleared first";

  // A part without a player AI takes no order but the process still counts as done.
  EXPECT_TRUE(m_game.saveData.GetOrders().IssueOrder(crate, &use, m_member, -1, false, false));
  // The two calls differ for a part without a player AI: queueing reports the failure, issuing
  // does not.
  EXPECT_FALSE(m_game.saveData.GetOrders().QueueOrder(crate, Order(), false));
}

} // namespace
