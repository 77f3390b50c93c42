#pragma once
// CAIBase: the root of every AI. An AI is attached to a layer part, which owns
// it and runs it; every operation takes that owner first, so one AI class can
// serve many parts. Besides its operations, in their fixed slot order, an AI
// keeps the instigator and trigger parts it passes to the actions it runs
// (weak references: it listens to both parts and forgets them when they go)
// and its own listeners, which hear "Delete" when it is destroyed.

#include "core/ListenerHost.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/ScalarProperties.h"
#include "core/WeakRef.h"

#include <cstdint>

class CAction;
class CAIMessage;
class CBroadcaster;
class CColor;
class CFrameInterface;
class CLayer;
class CLayerPart;
class CSegment2D;

class CAIBase : public CPersistentObject, public CListenerHost
{
  DECLARE_PERSISTENT(CAIBase)
public:
  CAIBase();
  // Tells the listeners "Delete", deletes the chained AI and leaves the
  // instigator's and the trigger part's listener lists.
  ~CAIBase() override;

  // Forgets the instigator or the trigger part on "Delete" or "Leaving Scope".
  void Notify(CPersistentObject* sender, const char* text) override;
  // The listeners are links of the running game, not data: a reset or a copy
  // keeps them, so that they still hear of this AI's end.
  void ResetProperties() override;
  void CopyPropertiesFrom(const CPersistentObject& other) override;

  // --- Virtual operations, in slot order ---
  // Called when the AI is added to the owner, before Begin.
  virtual void OnAttach(CLayerPart* owner);
  // Starts the AI; no caller relies on the result.
  virtual bool Begin(CLayerPart* owner);
  virtual void Update(CLayerPart* owner, float step);
  // The owner's first (motion) pass.
  virtual void UpdateMotion(CLayerPart* owner, float step);
  // Hooks of the owner's second pass and overlay pass; no AI overrides them.
  virtual void MidUpdateHook(CLayerPart* owner, float step);
  virtual void RenderHook(CLayerPart* owner, CFrameInterface* frame);
  // True when the AI handled the message; answers "Query AI Type" by default.
  virtual bool HandleMessage(CLayerPart* owner, CAIMessage& message);
  // The damage to apply; each AI of a part gets the previous one's result.
  virtual float FilterDamage(CLayerPart* owner, float amount, int damageType);
  // A pair of parts is tested for collision only when every AI of both allows it.
  virtual bool AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* collision);
  // True when the moving part is not stopped by the owner.
  virtual bool LetPassThrough(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision);
  virtual void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                         const SFloatPair& contactNormal, float passThrough);
  // The owner (or a part it created) damaged that part.
  virtual void OnOwnerDamagedPart(CLayerPart* owner, CLayerPart* damaged);
  // A character moved into a layer by the game.
  virtual void OnEnterLayer(CLayerPart* owner, CLayer* layer);
  // A saved game in play was read: links that only the owner can find again
  // (a part named by a target name) are made here (CLayerPart::AfterGameLoad).
  // Passes on to the chained AI.
  virtual void AfterOwnerLoad(CLayerPart* owner);
  virtual void DrawDebug(CLayerPart* owner, CFrameInterface* frame);

  // --- Listeners ---
  // The broadcaster is made for the first listener and deleted with the last.
  void AddListener(CPersistentObject* listener) override;
  void RemoveListener(CPersistentObject* listener) override;
  CBroadcaster* GetBroadcaster() const;

  // --- Instigator and trigger ---
  CLayerPart* GetInstigator() const;
  CLayerPart* GetTrigger() const;
  // Leaves the old trigger part's listener list and joins the new one's.
  void SetTrigger(CLayerPart* part);
  // The parts the AI's actions get: the set ones, else the owner.
  CLayerPart* GetTriggerOr(CLayerPart* owner) const;
  CLayerPart* GetInstigatorOr(CLayerPart* owner) const;

  // Runs the action held in a field of this AI through the run guard, this
  // AI being the trigger AI and the trace's owner (the field names the
  // property in the trace). False when the field holds no action.
  bool RunAction(CLayer* layer, const CObjectPtrBase& actionField, CLayerPart* triggerPart, CLayerPart* instigator);
  // The same with the owner's layer, the AI's trigger part and instigator (the
  // owner for those unset).
  bool RunOwnAction(CLayerPart* owner, const CObjectPtrBase& actionField);

  // The default HandleMessage: an AI of the asked class answers itself.
  bool AnswerQueryAIType(CAIMessage& message);
  // The default FilterDamage.
  static float KeepDamage(float amount) { return amount; }
  // DrawDebug of the AI, or of the definition a user-defined class reference
  // stands for.
  static void DrawDebugShape(CPersistentObject* ai, CLayerPart* owner, CFrameInterface* frame);

  // --- Debug drawing (antialiased lines with float end points) ---
  // The ellipse x = cx + r cos a, y = cy + r sin a * yScale in 10 to 25
  // segments (a quarter of the larger radius).
  static void DrawEllipse(CFrameInterface* frame, const SFloatPair& centre, float radius, float yScale,
                          const CColor& colour);
  // The arc between two angles, closed by lines to the centre.
  static void DrawArc(CFrameInterface* frame, const SFloatPair& centre, float radius, float yScale,
                      const CColor& colour, float startAngle, float endAngle);
  static void DrawEllipseArc(CFrameInterface* frame, const SFloatPair& centre, float radius, float yScale,
                             const CColor& colour, float startAngle, float endAngle, bool radialLines);
  // A 30-pixel shaft from the origin along the angle and two 10-pixel barbs
  // at its tip, 145 degrees either side of the shaft.
  static void DrawArrow(CFrameInterface* frame, const SFloatPair& origin, float angle, float yScale, int red, int green,
                        int blue);
  // The number of segments an ellipse of that radius and scale is drawn with.
  static int CountEllipseSegments(float radius, float yScale);

  bool IsMarkedForDeletion() const { return m_markedForDeletion != 0; }
  // The owner's next main pass deletes the AI.
  void MarkForDeletion() { m_markedForDeletion = 1; }
  // The next AI of a part's legacy chain.
  CAIBase* GetSubAI() const { return m_subAI.Get(); }
  // Links the successor without deleting the one linked before: the part that
  // takes the chain apart has already taken that one over.
  void SetSubAI(CAIBase* next);

private:
  TObjectPtr<CAIBase> m_subAI;
  std::uint8_t m_markedForDeletion = 0;
  TObjectPtr<CBroadcaster> m_broadcaster;
  TWeakRef<CLayerPart> m_instigator{this};
  TWeakRef<CLayerPart> m_trigger{this};
  // Set while the listeners are told, so that one leaving then does not
  // delete the broadcaster under the broadcast.
  std::uint8_t m_broadcasting = 0;
};
