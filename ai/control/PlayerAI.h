#pragma once
// CPlayerAI: the order queue of a squad member. Each order is an AI run on
// the member until it sends "AI Done" to the member; then the next one
// begins. With no current order the idle AI runs. A stun replaces the queue
// by a stun AI and refuses orders until "CEnablePlayerMessage" with 1.
//
// Orders that leave the queue (cleared, dropped, run out) are not deleted at
// once: the request can come from code running inside one of them, so they
// wait in a list that the next update empties.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>
#include <vector>

class CEntityBehavior;

class CPlayerAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CPlayerAI)
public:
  CPlayerAI() = default;
  ~CPlayerAI() override;

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  bool AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* collision) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  // A member moved to another map forgets its orders.
  void OnEnterLayer(CLayerPart* owner, CLayer* layer) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // --- New virtual operation ---
  virtual void NextOrder(CLayerPart* owner);

  // False, the caller keeping the order, while orders are refused. With the
  // insert flag the order goes before the current one and begins at the next
  // update; otherwise it is appended and begins then only when it is alone.
  bool QueueOrder(CAIBase* order, bool insert);
  // Wraps the behaviour in a new CBehaviorAI and queues that.
  bool QueueOrderNode(CEntityBehavior* behavior, bool insert);
  void ClearOrders(CLayerPart* owner);
  // Takes the order at the index out of the queue without deleting it: the
  // caller owns it. None when the index is past the queue.
  CAIBase* TakeOrder(std::uint32_t index);
  void SetAcceptOrders(CLayerPart* owner, bool enabled, bool drop);
  // Deletes the idle AI and takes the given one as the new idle AI.
  void SetCurrentAI(CAIBase* ai);
  bool IsStunned() const;
  // Whether the line from the owner's centre to the other part's (plus the
  // offset) meets no third part.
  bool HasClearLine(CLayerPart* owner, CLayerPart* other, const SFloatPair* offset, bool flag);

  bool AcceptsOrders() const { return m_enabled != 0; }
  std::uint32_t GetOrderCount() const { return m_orders.GetCount(); }
  CAIBase* GetOrder(std::uint32_t index) const;
  std::uint32_t GetCurrentIndex() const { return m_current; }
  // The order at the index; none when the index is past the queue.
  CAIBase* GetCurrentOrder() const { return GetOrder(m_current); }
  CAIBase* GetIdleAI() const { return m_idleAI.Get(); }
  bool WillCallBegin() const { return m_callBegin != 0; }
  std::size_t GetPendingDeletionCount() const { return m_pendingDeletion.size(); }

private:
  // Moves every order into the deletion list, empties the queue and gives a
  // character owner's move marker back.
  void DropOrders(CLayerPart* owner);
  void BeginCurrentOrIdle(CLayerPart* owner);
  void AppendOrder(CAIBase* order);

  TArray<TObjectPtr<CAIBase>> m_orders;
  std::uint32_t m_current = 0;
  TObjectPtr<CAIBase> m_idleAI;
  std::uint8_t m_callBegin = 0;
  std::uint8_t m_enabled = 1;
  std::vector<CAIBase*> m_pendingDeletion;
};
