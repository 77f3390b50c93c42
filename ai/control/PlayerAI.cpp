/*
 * Runs a queue of order AIs one at a time, with an idle AI for when no order is current. Update
 * steps the current order; when a done message arrives, HandleMessage calls NextOrder, which moves
 * m_current on or, past the last order, drops the queue. An order can cause its own removal from
 * inside its own call, so dropped orders wait in m_pendingDeletion until a later Update deletes
 * them. A newly queued first order likewise begins in Update, through m_callBegin. m_enabled
 * decides whether new orders are taken and is cleared by a stun.
 */
#include "ai/control/PlayerAI.h"

#include "ai/combat/StunAI.h"
#include "ai/flow/BehaviorAI.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "entities/TeamMemberState.h"
#include "graphics/Polygon2D.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/live/LiveState.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/AIDoneMessage.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/EnablePlayerMessage.h"
#include "kernel/messages/StunMessage.h"

namespace
{
// A member's move state while crouching.
constexpr int kMoveStateCrouch = 0;

CArrayProperty& OrdersDescriptor()
{
  // Looked up by name once and then kept. The name must match the one in DeclareProperties,
  // because the result is used without a null check and the queue is resized through it.
  static auto* descriptor = static_cast<CArrayProperty*>(CPlayerAI::GetStaticClassInfo()->FindProperty("AIs"));
  return *descriptor;
}

void RemoveMoveMarker(CLayerPart* owner)
{
  if (dynamic_cast<CEntityCharacter*>(owner) == nullptr) {
    return;
  }
  CGameContext* game = owner->GetGameContext();
  auto* saveData = game != nullptr ? game->GetSaveData() : nullptr;
  if (saveData != nullptr) {
    saveData->RemoveMoveMarker(owner);
  }
}
} // namespace

IMPLEMENT_PERSISTENT(CPlayerAI, 2.0f, CLayerPartAI)

void CPlayerAI::DeclareProperties(CPropertyBuilder<CPlayerAI>& p)
{
  p.Array("AIs", &CPlayerAI::m_orders, ObjectElement("AI", CLayerPartAI::GetStaticClassInfo()));
  p.Unsigned("Debug/Current AI", &CPlayerAI::m_current, 0, 3);
  p.Object("Idle AI", &CPlayerAI::m_idleAI, CLayerPartAI::GetStaticClassInfo());
  p.Byte("Call Begin", &CPlayerAI::m_callBegin, 0, 0);
  p.Byte("Enabled", &CPlayerAI::m_enabled, 1);
}

CPlayerAI::~CPlayerAI()
{
  // Orders waiting here were released from their slots, so this list is their last owner.
  for (auto it = m_pendingDeletion.rbegin(); it != m_pendingDeletion.rend(); ++it) {
    delete *it;
  }
  m_pendingDeletion.clear();
}

CAIBase* CPlayerAI::GetOrder(std::uint32_t index) const
{
  // An index past the end gives null, so IsStunned can ask for order 0 of an empty queue.
  return index < m_orders.GetCount() ? m_orders[index].Get() : nullptr;
}

void CPlayerAI::AppendOrder(CAIBase* order)
{
  auto* slot = static_cast<TObjectPtr<CAIBase>*>(OrdersDescriptor().AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(order);
  }
}

void CPlayerAI::DropOrders(CLayerPart* owner)
{
  for (std::uint32_t i = 0; i < m_orders.GetCount(); ++i) {
    // Each order is released from its slot before the array shrinks, because it may be the one
    // whose code is running now. Update deletes it later.
    if (CPersistentObject* order = m_orders[i].Release()) {
      m_pendingDeletion.push_back(static_cast<CAIBase*>(order));
    }
  }
  OrdersDescriptor().Resize(PropertyTarget(this), 0);
  m_current = 0;
  RemoveMoveMarker(owner);
}

void CPlayerAI::BeginCurrentOrIdle(CLayerPart* owner)
{
  if (CAIBase* order = GetCurrentOrder()) {
    order->Begin(owner);
  } else if (CAIBase* idle = m_idleAI.Get()) {
    idle->Begin(owner);
  }
}

bool CPlayerAI::QueueOrder(CAIBase* order, bool insert)
{
  if (m_enabled == 0 || order == nullptr) {
    return false;
  }
  if (insert) {
    // The orders before the current one have finished; they would only run
    // again when the queue begins anew, so they leave now and the inserted
    // order stands first, where that begin starts.
    const std::uint32_t at = m_current < m_orders.GetCount() ? m_current : m_orders.GetCount();
    for (std::uint32_t i = 0; i < at; ++i) {
      m_pendingDeletion.push_back(static_cast<CAIBase*>(m_orders[i].Release()));
    }
    // Removing from the back keeps the indexes still to be removed from shifting.
    for (std::uint32_t i = at; i-- > 0;) {
      OrdersDescriptor().RemoveElement(PropertyTarget(this), i);
    }
    // An empty slot released a null pointer into the list above.
    std::erase(m_pendingDeletion, nullptr);
    OrdersDescriptor().Resize(PropertyTarget(this), m_orders.GetCount() + 1, 0);
    m_orders[0].Reset(order);
    m_current = 0;
    // The inserted order begins at the next Update. The order it pushed back is begun afresh by
    // NextOrder when its turn comes.
    m_callBegin = 1;
    return true;
  }
  AppendOrder(order);
  // Only a first order needs the deferred begin; later ones are begun by NextOrder.
  if (m_orders.GetCount() == 1) {
    m_callBegin = 1;
  }
  return true;
}

CAIBase* CPlayerAI::TakeOrder(std::uint32_t index)
{
  if (index >= m_orders.GetCount()) {
    return nullptr;
  }
  auto* order = static_cast<CAIBase*>(m_orders[index].Release());
  OrdersDescriptor().RemoveElement(PropertyTarget(this), index);
  // Taking an earlier order moves the rest down: with m_current at 2 and index 0 taken, the same
  // order now stands at 1. The caller owns the returned order.
  if (m_current > index) {
    --m_current;
  }
  return order;
}

bool CPlayerAI::QueueOrderNode(CEntityBehavior* behavior, bool insert)
{
  // Tested before the wrapper is made, since QueueOrder would refuse it and leave it without an
  // owner.
  if (m_enabled == 0) {
    return false;
  }
  auto* wrapper = new CBehaviorAI;
  wrapper->SetBehavior(behavior);
  QueueOrder(wrapper, insert);
  return true;
}

void CPlayerAI::ClearOrders(CLayerPart* owner)
{
  DropOrders(owner);
}

void CPlayerAI::SetAcceptOrders(CLayerPart* owner, bool enabled, bool drop)
{
  m_enabled = enabled ? 1 : 0;
  // Without drop, the orders already queued keep running while new ones are refused.
  if (!enabled && drop && m_orders.GetCount() > 0) {
    ClearOrders(owner);
  }
}

void CPlayerAI::SetCurrentAI(CAIBase* ai)
{
  m_idleAI.Reset(ai);
}

bool CPlayerAI::IsStunned() const
{
  // Slot 0 is where a stun message puts its AI, after emptying the queue.
  return dynamic_cast<CStunAI*>(GetOrder(0)) != nullptr;
}

bool CPlayerAI::Begin(CLayerPart* owner)
{
  m_current = 0;
  BeginCurrentOrIdle(owner);
  m_callBegin = 0;
  return true;
}

void CPlayerAI::Update(CLayerPart* owner, float step)
{
  while (!m_pendingDeletion.empty()) {
    // Taken off the list before it is deleted, because a destructor can reach back into this
    // object, as a stun AI's does with its enable message.
    CAIBase* ai = m_pendingDeletion.back();
    m_pendingDeletion.pop_back();
    delete ai;
  }
  // A stun AI that left the queue gives the member its orders back when it
  // goes; while another stun AI is the order, they stay refused.
  if (IsStunned()) {
    m_enabled = 0;
  }
  if (m_callBegin != 0) {
    Begin(owner);
  }
  if (CAIBase* order = GetCurrentOrder()) {
    order->Update(owner, step);
  } else if (CAIBase* idle = m_idleAI.Get()) {
    idle->Update(owner, step);
  }
}

void CPlayerAI::NextOrder(CLayerPart* owner)
{
  if (m_current >= m_orders.GetCount()) {
    if (CAIBase* idle = m_idleAI.Get()) {
      idle->Begin(owner);
    }
    return;
  }
  ++m_current;
  if (m_current >= m_orders.GetCount()) {
    // The queue is emptied before the owner is told. If the message comes back to this AI,
    // HandleMessage finds no current order and returns false instead of advancing again.
    DropOrders(owner);
    CAIMessage done(CLayerPart::GetAIDoneType());
    owner->HandleMessage(done);
  }
  BeginCurrentOrIdle(owner);
}

bool CPlayerAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  // The current order sees the message first, and only what it declines is handled below. This is
  // how a stun swallows damage.
  if (CAIBase* order = GetCurrentOrder()) {
    if (order->HandleMessage(owner, message)) {
      return true;
    }
  }
  const std::uint32_t type = message.GetType();
  if (type == CLayerPart::GetAIDoneType()) {
    // Another member's order aimed at this one reports its end here: the
    // current order goes on.
    if (GetCurrentOrder() == nullptr || CAIDoneMessage::IsFromAnotherPart(message, owner)) {
      return false;
    }
    NextOrder(owner);
    return true;
  }
  if (type == CEnablePlayerMessage::TypeId()) {
    m_enabled = static_cast<CEnablePlayerMessage&>(message).IsEnabled() ? 1 : 0;
    return true;
  }
  if (type == CStunMessage::TypeId()) {
    // The queue is dropped even when orders are already refused and no new stun is made.
    DropOrders(owner);
    // A member already refusing orders is not stunned again: a stun AI made
    // here would have no queue to live in.
    if (m_enabled != 0) {
      auto* stun = new CStunAI;
      stun->ResetProperties();
      stun->SetTimeToStun(static_cast<CStunMessage&>(message).GetDuration());
      AppendOrder(stun);
      if (m_orders.GetCount() == 1) {
        m_callBegin = 1;
      }
    }
    // Orders stay refused until an enable message arrives, which CStunAI sends when it finishes or
    // is released. The stun itself went in through AppendOrder, which does not test this flag.
    m_enabled = 0;
    return true;
  }
  return false;
}

bool CPlayerAI::AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* collision)
{
  if (collision == nullptr || collision->GetHeightClass() == 0 || other == nullptr) {
    return true;
  }
  const auto* member = dynamic_cast<const CTeamMemberState*>(owner);
  // Crouching changes the answer only for segments with a non-zero height class: the collision
  // then counts only if the line between the two centres is clear.
  if (member != nullptr && member->GetMoveState() == kMoveStateCrouch) {
    return HasClearLine(owner, other, nullptr, false);
  }
  return true;
}

bool CPlayerAI::HasClearLine(CLayerPart* owner, CLayerPart* other, const SFloatPair* offset, bool flag)
{
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  if (layer == nullptr || other == nullptr) {
    return true;
  }
  SFloatPair from;
  SFloatPair to;
  owner->GetCenter(from);
  other->GetCenter(to);
  if (offset != nullptr) {
    to.x += offset->x;
    to.y += offset->y;
  }
  // The exclusion bits are remembered so that both parts can be put back as found. The owner is
  // excluded because the line starts at its centre and could hit the owner itself; the other part
  // is included so that the trace can reach it.
  const std::uint32_t ownerFlags = owner->GetFlags() & LayerPartTemporarilyExcluded;
  const std::uint32_t otherFlags = other->GetFlags() & LayerPartTemporarilyExcluded;
  owner->SetFlags(LayerPartTemporarilyExcluded);
  other->ClearFlags(LayerPartTemporarilyExcluded);
  CSegment2D line(from, to, 0, flag);
  // With a hit record the nearest contact counts, not the first one met.
  CSweepHit hit;
  InitHitFraction(hit);
  CLayerPart* hitPart = nullptr;
  const bool blocked = layer->GetRecord().TraceLine(from, line, &hit, &hitPart, 0, 0, nullptr, nullptr);
  // Each bit is undone only where the trace changed it: an owner that was excluded before the call
  // stays excluded.
  if (ownerFlags == 0) {
    owner->ClearFlags(LayerPartTemporarilyExcluded);
  }
  if (otherFlags != 0) {
    other->SetFlags(LayerPartTemporarilyExcluded);
  }
  // Hitting the other part itself means nothing nearer was in the way, so it counts as clear, as
  // does a contact that names no part.
  return !blocked || hitPart == nullptr || hitPart == other;
}

void CPlayerAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                          const SFloatPair& contactNormal, float passThrough)
{
  // Contacts go to the current order alone; the idle AI is not told of them.
  if (CAIBase* order = GetCurrentOrder()) {
    order->OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  }
}

void CPlayerAI::OnEnterLayer(CLayerPart* owner, CLayer*)
{
  // Entering a layer discards the orders without a done message, unlike the regular end in
  // NextOrder.
  ClearOrders(owner);
}

void CPlayerAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawDebugShape(GetCurrentOrder(), owner, frame);
}
