#pragma once
// CAIBase: the root of every AI. An AI is attached to a layer part, which owns
// it and runs it; every operation takes that owner first, so one AI class can
// serve many parts. A first version: the two fields the world code touches
// and the virtual operations in their slot order, all with their default
// behaviour; the instigator and trigger links that Notify drops come with the
// AI subsystem.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"

#include <cstdint>

class CAIMessage;
class CColor;
class CFrameInterface;
class CLayer;
class CLayerPart;
class CSegment2D;

class CAIBase : public CPersistentObject
{
  DECLARE_PERSISTENT(CAIBase)
public:
  CAIBase() = default;
  ~CAIBase() override = default;

  // Forgets an instigator or trigger part on "Delete" or "Leaving Scope".
  void Notify(CPersistentObject* sender, const char* text) override;

  // Called when the AI is added to the owner.
  virtual void OnAttach(CLayerPart* owner);
  // Starts the AI; the result says whether it started.
  virtual bool Begin(CLayerPart* owner);
  virtual void Update(CLayerPart* owner, float step);
  // The owner's motion (first) pass.
  virtual void UpdateMotion(CLayerPart* owner, float step);
  // Hooks of two part passes that no AI overrides.
  virtual void DrawHook(CLayerPart* owner, float step);
  virtual void RenderHook(CLayerPart* owner, CFrameInterface* frame);
  // True when the AI handled the message.
  virtual bool HandleMessage(CLayerPart* owner, CAIMessage& message);
  // The damage to apply (unchanged by default).
  virtual float FilterDamage(CLayerPart* owner, float amount, int damageType);
  virtual bool AllowCollision(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision);
  // True when the mover may pass through the owner.
  virtual bool LetsPass(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision);
  virtual void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                         const SFloatPair& contactNormal, float firstContact);
  virtual void OfferPart(CLayerPart* owner, CLayerPart* other);
  // Called by characters entering a layer.
  virtual void OnOwnerEnterLayer(CLayerPart* owner, CLayer* layer);
  virtual void DrawDebug(CLayerPart* owner, CFrameInterface* frame);

  // Debug drawing: the ellipse x = cx + r cos a, y = cy + yRatio r sin a in
  // 10 to 25 line segments (a quarter of the larger radius).
  static void DrawEllipse(CFrameInterface* frame, const SFloatPair& centre, float radius, float yRatio,
                          const CColor& colour);
  // Debug drawing: the elliptical arc from the start to the end angle, y
  // scaled, with lines from the centre to both ends.
  static void DrawArc(CFrameInterface* frame, const SFloatPair& centre, float radius, float yScale,
                      const CColor& colour, float startAngle, float endAngle);
  // Debug drawing: a 30-pixel shaft from the point along the angle and two
  // 10-pixel barbs at its tip, the y offsets scaled by yRatio.
  static void DrawArrow(CFrameInterface* frame, const SFloatPair& point, float angle, float yRatio, int red, int green,
                        int blue);

  bool IsMarkedForDeletion() const { return m_markedForDeletion != 0; }
  // The owner's next main pass deletes the AI.
  void MarkForDeletion() { m_markedForDeletion = 1; }
  // The next AI of a part's legacy chain.
  CAIBase* GetSubAI() const { return m_subAI.Get(); }
  // Links the successor without deleting the one linked before: the part that
  // takes the chain apart has already taken that one over.
  void SetSubAI(CAIBase* next);

private:
  std::uint8_t m_markedForDeletion = 0;
  TObjectPtr<CAIBase> m_subAI;
};
