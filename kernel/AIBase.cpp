/*
 * Gives every AI class its default behaviour and the services they share: listeners, the
 * instigator and trigger parts, running actions, type queries and debug shapes. Most hooks do
 * nothing or return a fixed answer, so a derived class overrides only those it needs. AIs form a
 * chain through the sub AI, which AfterOwnerLoad walks. The broadcaster belongs to one AI and its
 * listeners, so resetting and copying properties leave it alone. The two part references must be
 * dropped when their part goes, which Notify takes care of.
 */
#include "kernel/AIBase.h"

#include "core/FastMath.h"
#include "core/ObjectHolder.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "kernel/Action.h"
#include "kernel/Broadcaster.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/QueryAITypeMessage.h"

#include <algorithm>
#include <cmath>

namespace
{
// The limits keep small circles round and large ones cheap to draw.
constexpr int kFewestEllipseSegments = 10;
constexpr int kMostEllipseSegments = 25;
constexpr float kTwoPi = 6.2831855f;
constexpr float kArrowShaft = 30.0f;
constexpr float kArrowBarb = 10.0f;
// 145 degrees: the barbs point back from the tip.
constexpr float kArrowBarbAngle = 2.5307274f;
// A user-defined class may stand for another reference; content cannot make
// debug drawing loop.
constexpr int kMostDefinitionHops = 16;

SFloatPair PointOnEllipse(const SFloatPair& centre, float radius, float yScale, float angle)
{
  // The scale flattens only the vertical axis: at a quarter turn, radius 30 and scale 0.5 give a
  // point 15 from the centre.
  return SFloatPair{centre.x + radius * FastCos(angle), centre.y + radius * FastSin(angle) * yScale};
}

void DrawSegment(CFrameInterface* frame, const SFloatPair& from, const SFloatPair& to, const CColor& colour)
{
  frame->DrawLineAntialiased(from.x, from.y, to.x, to.y, &colour);
}
} // namespace

// The layer part's class names the AI classes among its properties, and a
// class copies its base's property list when it is built: the layer part is
// built before the AI base, so that no AI class copies the AI base's list
// while it is half made.
[[maybe_unused]] const bool kLayerPartClassFirst = (CLayerPart::GetStaticClassInfo(), true);

IMPLEMENT_PERSISTENT_ABSTRACT(CAIBase, 2.0f, CPersistentObject)

void CAIBase::DeclareProperties(CPropertyBuilder<CAIBase>& p)
{
  p.Object("SubAI", &CAIBase::m_subAI, CAIBase::GetStaticClassInfo());
  p.Byte("Marked For Deletion", &CAIBase::m_markedForDeletion, 0);
  p.Object("Debug/Broadcaster", &CAIBase::m_broadcaster, CBroadcaster::GetStaticClassInfo());
  p.WeakRef("AI Instigator", &CAIBase::m_instigator, CLayerPart::GetStaticClassInfo());
  p.WeakRef("AI Trigger", &CAIBase::m_trigger, CLayerPart::GetStaticClassInfo());
}

CAIBase::CAIBase() = default;

CAIBase::~CAIBase()
{
  if (CBroadcaster* broadcaster = m_broadcaster.Get()) {
    // While this is not zero, RemoveListener tells the broadcaster that a notice is under way, so
    // a listener may remove itself in answer to "Delete".
    ++m_broadcasting;
    broadcaster->Broadcast(this, "Delete");
    --m_broadcasting;
  }
  // Dropped only after the notice, so listeners can still reach the sub AI and both parts while
  // they handle it.
  m_subAI.Reset();
  m_instigator.Clear();
  m_trigger.Clear();
}

void CAIBase::Notify(CPersistentObject* sender, const char* text)
{
  // Both references may name the same part: each forgets it.
  const bool instigator = m_instigator.DropOnNotice(sender, text);
  // Kept out of a single || expression, which would skip this call once the instigator matched and
  // leave the trigger pointing at a part that is going away.
  const bool trigger = m_trigger.DropOnNotice(sender, text);
  if (!instigator && !trigger) {
    // The base class sees only notices that neither reference has claimed.
    CPersistentObject::Notify(sender, text);
  }
}

void CAIBase::ResetProperties()
{
  // The broadcaster is a declared property, so the base reset would reach it. It is taken out
  // first and put back afterwards, and the listeners stay registered.
  CPersistentObject* listeners = m_broadcaster.Release();
  CPersistentObject::ResetProperties();
  m_broadcaster.Reset(listeners);
}

void CAIBase::CopyPropertiesFrom(const CPersistentObject& other)
{
  // Held aside as in ResetProperties: this AI keeps its own listeners and does not take those of
  // the source.
  CPersistentObject* listeners = m_broadcaster.Release();
  CPersistentObject::CopyPropertiesFrom(other);
  m_broadcaster.Reset(listeners);
}

// --- Virtual operations ---

void CAIBase::OnAttach(CLayerPart*) {}

bool CAIBase::Begin(CLayerPart*)
{
  return true;
}

void CAIBase::Update(CLayerPart*, float) {}
void CAIBase::UpdateMotion(CLayerPart*, float) {}
void CAIBase::MidUpdateHook(CLayerPart*, float) {}
void CAIBase::RenderHook(CLayerPart*, CFrameInterface*) {}

bool CAIBase::HandleMessage(CLayerPart*, CAIMessage& message)
{
  return AnswerQueryAIType(message);
}

float CAIBase::FilterDamage(CLayerPart*, float amount, int)
{
  return KeepDamage(amount);
}

bool CAIBase::AllowCollision(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return true;
}

bool CAIBase::LetPassThrough(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return false;
}

void CAIBase::OnCollide(CLayerPart*, CLayerPart*, const SFloatPair&, const SFloatPair&, float) {}
void CAIBase::OnOwnerDamagedPart(CLayerPart*, CLayerPart*) {}
void CAIBase::OnEnterLayer(CLayerPart*, CLayer*) {}

void CAIBase::AfterOwnerLoad(CLayerPart* owner)
{
  // Each AI passes the call to the next until one has no sub AI. An override has to call this
  // version or forward the call itself, or the rest of the chain is not told.
  if (CAIBase* next = GetSubAI()) {
    next->AfterOwnerLoad(owner);
  }
}
void CAIBase::DrawDebug(CLayerPart*, CFrameInterface*) {}

// --- Listeners ---

void CAIBase::AddListener(CPersistentObject* listener)
{
  CBroadcaster::AddListenerTo(m_broadcaster, listener);
}

void CAIBase::RemoveListener(CPersistentObject* listener)
{
  CBroadcaster::RemoveListenerFrom(m_broadcaster, listener, m_broadcasting != 0);
}

CBroadcaster* CAIBase::GetBroadcaster() const
{
  return m_broadcaster.Get();
}

// --- Instigator and trigger ---

CLayerPart* CAIBase::GetInstigator() const
{
  return m_instigator.Get();
}

CLayerPart* CAIBase::GetTrigger() const
{
  return m_trigger.Get();
}

void CAIBase::SetTrigger(CLayerPart* part)
{
  m_trigger.Set(part);
}

// Falls back to the owner when no trigger is set, so the result is null only when both are
// missing.
CLayerPart* CAIBase::GetTriggerOr(CLayerPart* owner) const
{
  CLayerPart* trigger = m_trigger.Get();
  return trigger != nullptr ? trigger : owner;
}

CLayerPart* CAIBase::GetInstigatorOr(CLayerPart* owner) const
{
  CLayerPart* instigator = m_instigator.Get();
  return instigator != nullptr ? instigator : owner;
}

bool CAIBase::RunAction(CLayer* layer, const CObjectPtrBase& actionField, CLayerPart* triggerPart,
                        CLayerPart* instigator)
{
  // An empty field and one holding another kind of object both end here with false, before
  // anything runs.
  auto* action = dynamic_cast<CAction*>(actionField.GetObject());
  if (action == nullptr) {
    return false;
  }
  // The AI is passed twice: as a layer part AI, which is null when this object is not one, and as
  // the plain object that runs the action.
  return CAction::Run(action, layer, triggerPart, dynamic_cast<CLayerPartAI*>(this), instigator, this, &actionField);
}

bool CAIBase::RunOwnAction(CLayerPart* owner, const CObjectPtrBase& actionField)
{
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  // Without an owner the layer is null, but the action is still attempted, with whatever trigger
  // and instigator are set.
  return RunAction(layer, actionField, GetTriggerOr(owner), GetInstigatorOr(owner));
}

bool CAIBase::AnswerQueryAIType(CAIMessage& message)
{
  // This test is what makes the static_cast below valid.
  if (message.GetType() != CQueryAITypeMessage::TypeId()) {
    return false;
  }
  auto& query = static_cast<CQueryAITypeMessage&>(message);
  // A derived AI also answers when one of its base classes is asked for. On a mismatch the message
  // stays unhandled, so another AI can still answer it.
  if (query.GetClassAsked() == nullptr || !IsKindOf(query.GetClassAsked())) {
    return false;
  }
  query.SetAnswer(this);
  query.SetHandled(true);
  return true;
}

void CAIBase::DrawDebugShape(CPersistentObject* ai, CLayerPart* owner, CFrameInterface* frame)
{
  // Follows references until a real object turns up. A reference without a definition yields null,
  // which ends the loop and draws nothing.
  for (int hop = 0; hop < kMostDefinitionHops; ++hop) {
    auto* reference = dynamic_cast<CUserDefinedClassRef*>(ai);
    if (reference == nullptr) {
      break;
    }
    ai = reference->GetDefinitionObject();
  }
  if (auto* drawn = dynamic_cast<CAIBase*>(ai)) {
    drawn->DrawDebug(owner, frame);
  }
}

void CAIBase::SetSubAI(CAIBase* next)
{
  // Lets the old sub AI go without destroying it, where Reset alone would act on it as its owner.
  // Code that relinks the chain must therefore take hold of the old one before this call.
  m_subAI.Release();
  m_subAI.Reset(next);
}

// --- Debug drawing ---

int CAIBase::CountEllipseSegments(float radius, float yScale)
{
  // The longer half axis decides, so a shape stretched vertically still gets enough segments.
  const float larger = std::max(radius, radius * yScale);
  // Truncated as an integer before the division; radii from data may be
  // anything (NaN too), so the float is bounded first.
  const float bounded = larger > 0.0f ? std::min(larger, 1.0e6f) : 0.0f;
  const int segments = static_cast<int>(bounded) / 4;
  // Radius 60 at scale 1 gives 15 segments, radius 20 is raised from 5 to 10, and radius 200 is
  // cut from 50 to 25. The result is never 0, so DrawEllipseArc can divide by it.
  return std::clamp(segments, kFewestEllipseSegments, kMostEllipseSegments);
}

void CAIBase::DrawEllipseArc(CFrameInterface* frame, const SFloatPair& centre, float radius, float yScale,
                             const CColor& colour, float startAngle, float endAngle, bool radialLines)
{
  if (frame == nullptr) {
    return;
  }
  const int segments = CountEllipseSegments(radius, yScale);
  // Negative when the end angle is below the start, in which case the arc is traced the other way
  // round.
  const float step = (endAngle - startAngle) / static_cast<float>(segments);
  float angle = startAngle;
  SFloatPair previous = PointOnEllipse(centre, radius, yScale, angle);
  if (radialLines) {
    DrawSegment(frame, centre, previous, colour);
  }
  for (int i = 0; i < segments; ++i) {
    angle += step;
    const SFloatPair next = PointOnEllipse(centre, radius, yScale, angle);
    DrawSegment(frame, previous, next, colour);
    previous = next;
  }
  // After the loop the previous point is the end of the arc, so this line closes the wedge opened
  // by the first radial line.
  if (radialLines) {
    DrawSegment(frame, centre, previous, colour);
  }
}

void CAIBase::DrawEllipse(CFrameInterface* frame, const SFloatPair& centre, float radius, float yScale,
                          const CColor& colour)
{
  // A full turn ends where it began, so radial lines would only add a spoke.
  DrawEllipseArc(frame, centre, radius, yScale, colour, 0.0f, kTwoPi, false);
}

void CAIBase::DrawArc(CFrameInterface* frame, const SFloatPair& centre, float radius, float yScale,
                      const CColor& colour, float startAngle, float endAngle)
{
  DrawEllipseArc(frame, centre, radius, yScale, colour, startAngle, endAngle, true);
}

void CAIBase::DrawArrow(CFrameInterface* frame, const SFloatPair& origin, float angle, float yScale, int red, int green,
                        int blue)
{
  if (frame == nullptr) {
    return;
  }
  const CColor colour(red, green, blue, 255);
  const SFloatPair tip = PointOnEllipse(origin, kArrowShaft, yScale, angle);
  DrawSegment(frame, origin, tip, colour);
  // For an arrow at angle 0 and scale 1 the tip lies 30 to the right of the origin, and the barbs
  // end about 8.2 behind it and 5.7 to either side.
  for (const float side : {kArrowBarbAngle, -kArrowBarbAngle}) {
    DrawSegment(frame, tip, PointOnEllipse(tip, kArrowBarb, yScale, angle + side), colour);
  }
}
