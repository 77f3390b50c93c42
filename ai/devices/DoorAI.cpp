/*
 * Moves a door between closed and open by playing its model's sequences. Messages become
 * RequestOpen and RequestClose, which check the lock and the permission action, choose a sequence
 * through PlayTowards and set a moving state. Update then advances the frame until Animate passes
 * an end and calls FinishOpening or FinishClosing, which set the resting state and flags and run
 * the follow-up action. m_frameAdvance links the two halves: its sign is the playing direction,
 * and zero means no movement. The same update deals closing damage and counts down the automatic
 * close.
 */
#include "ai/devices/DoorAI.h"

#include "core/NamedList.h"
#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "graphics/RotationSequence.h"
#include "kernel/Action.h"
#include "kernel/DefinitionLists.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"

IMPLEMENT_PERSISTENT(CDoorAI, 2.0f, CLayerPartAI)

namespace
{
constexpr std::uint32_t kDebugFlags = 3;

CEntityAnimated* AsDoor(CLayerPart* owner)
{
  // Null for an owner that is no animated entity; requests and updates then do nothing.
  return dynamic_cast<CEntityAnimated*>(owner);
}

bool HasSequence(const CEntityAnimated* door, const char* name)
{
  const CModel* model = door->GetModel();
  return model != nullptr && model->FindSequence(name) >= 0;
}

std::uint32_t FrameCount(const CEntityAnimated* door)
{
  const CRotationSequence* sequence = door->GetCurrentSequence();
  // With 0 frames no position is in range, so Animate finishes the movement at its first step.
  return sequence != nullptr ? sequence->GetFramesPerRotation() : 0;
}

// The parts a "$Touching" target names with the door as trigger part: those
// whose shape at their position overlaps the door's shape at its origin.
void CollectTouchingParts(CLayerPart* door, CObjectPointerList& touching)
{
  CLayer* layer = door->GetLayer();
  const CPolygon2D* doorShape = door->GetShape();
  CRect bounds;
  if (layer == nullptr || doorShape == nullptr || !door->GetBounds(bounds, ShapeKindShape, 0)) {
    return;
  }
  CObjectPointerList candidates;
  // The query by bounds only narrows the choice; each candidate still has to pass the shape test
  // below.
  layer->QueryParts(candidates, &bounds, ShapeKindShape, 0, 0, 0);
  SFloatPair doorOrigin;
  door->GetShapeOrigin(doorOrigin);
  for (std::uint32_t i = 0; i < candidates.GetCount(); ++i) {
    CLayerPart* part = candidates.GetPartAs<CLayerPart>(i);
    const CPolygon2D* shape = part != nullptr ? part->GetShape() : nullptr;
    // The door can be among its own candidates and must not count as touching itself.
    if (part == door || shape == nullptr) {
      continue;
    }
    SFloatPair position;
    part->GetPosition(position);
    if (shape->IntersectsAt(*doorShape, position, doorOrigin)) {
      touching.Add(part);
    }
  }
}
} // namespace

void CDoorAI::DeclareProperties(CPropertyBuilder<CDoorAI>& p)
{
  CClassInfo* action = CAction::GetStaticClassInfo();
  p.Byte("Is Locked", &CDoorAI::m_isLocked, 0);
  p.Object("Allow Open or Close?", &CDoorAI::m_allowOpenOrClose, action);
  p.Object("Before Open", &CDoorAI::m_beforeOpen, action);
  p.Object("After Opened", &CDoorAI::m_afterOpened, action);
  p.Object("Before Closed", &CDoorAI::m_beforeClosed, action);
  p.Object("After Closed", &CDoorAI::m_afterClosed, action);
  p.Object("After Locked", &CDoorAI::m_afterLocked, action);
  p.Object("After Unlocked", &CDoorAI::m_afterUnlocked, action);
  p.Float("Auto-Close Timeout", &CDoorAI::m_autoCloseTimeout, 0.0f, 1, 0.0f, 3600.0f, 0.1f).Unit("Seconds");
  p.Enum("Debug/State", &CDoorAI::m_state, &CDoorAI::GetDoorStateList, "Unknown", kDebugFlags);
  p.Float("Debug/Timeout Time Left", &CDoorAI::m_timeoutTimeLeft, 0.0f, kDebugFlags).Unit("Seconds");
  p.Float("Debug/Frame Andvance", &CDoorAI::m_frameAdvance, 0.0f, kDebugFlags);
  p.Float("Debug/Next Pain", &CDoorAI::m_nextPain, 0.0f, kDebugFlags).Unit("Seconds");
  p.Byte("Triggered By/Triggered By Players", &CDoorAI::m_triggeredByPlayers, 1);
  p.Byte("Triggered By/Triggered By Enemies", &CDoorAI::m_triggeredByEnemies, 1);
}

CNamedList* CDoorAI::GetDoorStateList()
{
  static const SNamedRecord records[] = {{DoorClosing, "Closing", nullptr}, {DoorClosed, "Closed", nullptr},
                                         {DoorOpening, "Opening", nullptr}, {DoorOpen, "Open", nullptr},
                                         {DoorUnknown, "Unknown", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

bool CDoorAI::Begin(CLayerPart* owner)
{
  // The sequence the door shows decides its state. With any other sequence m_state keeps its
  // value, and while that is DoorUnknown both requests are refused.
  const CEntityAnimated* door = AsDoor(owner);
  const char* sequence = door != nullptr ? door->GetCurrentSequenceName() : nullptr;
  if (sequence != nullptr && CompareNoCase(sequence, "Open") == 0) {
    m_state = DoorOpen;
  } else if (sequence != nullptr && CompareNoCase(sequence, "Closed") == 0) {
    m_state = DoorClosed;
  }
  return true;
}

bool CDoorAI::RunAction(CLayerPart* owner, const TObjectPtr<CAction>& action)
{
  return RunOwnAction(owner, action);
}

// The part of the current movement already done, from 0 to 1. A sequence played backwards counts
// down: at frame fraction 0.8 the door has moved 0.2.
float CDoorAI::MovedFraction(const CEntityAnimated* door) const
{
  const float fraction = door->GetFrameFraction();
  return m_frameAdvance < 0.0f ? 1.0f - fraction : fraction;
}

bool CDoorAI::PlayTowards(CEntityAnimated* door, const char* forwards, const char* backwards, float doneFraction)
{
  float direction = 1.0f;
  if (HasSequence(door, forwards)) {
    door->SetSequence(forwards);
  } else if (HasSequence(door, backwards)) {
    door->SetSequence(backwards);
    direction = -1.0f;
    doneFraction = 1.0f - doneFraction;
  } else {
    return false;
  }
  const CRotationSequence* sequence = door->GetCurrentSequence();
  m_frameAdvance = (sequence != nullptr ? sequence->GetFramesPerSecond() : 0.0f) * direction;
  door->SetFrameFraction(1.0f - doneFraction);
  return true;
}

bool CDoorAI::RequestOpen(CLayerPart* owner)
{
  CEntityAnimated* door = AsDoor(owner);
  if (door == nullptr || IsLocked()) {
    return false;
  }
  // Without a permission action the request goes on; with one, a false result ends it before any
  // sound or state change.
  if (m_allowOpenOrClose && !RunAction(owner, m_allowOpenOrClose)) {
    return false;
  }
  if (m_state == DoorOpen && m_autoCloseTimeout > 0.0f) {
    // Asking an open door to open keeps it open longer.
    m_timeoutTimeLeft = m_autoCloseTimeout;
  }
  // Only a closed or closing door can start to open. An open door gets false even when its
  // countdown was just renewed.
  if (m_state != DoorClosed && m_state != DoorClosing) {
    return false;
  }
  RunAction(owner, m_beforeOpen);
  if (const CModel* model = door->GetModel()) {
    door->PlaySound(model->GetActivateSound());
  }
  door->ClearFlags(LayerPartStationary);
  // How far the door is closed: all the way unless it is on its way.
  const float closedPart = m_state == DoorClosing ? MovedFraction(door) : 1.0f;
  // closedPart has to be computed before this call, which overwrites the m_frameAdvance that
  // MovedFraction reads.
  if (!PlayTowards(door, "Opening", "Closing", closedPart)) {
    return false;
  }
  m_state = DoorOpening;
  return true;
}

bool CDoorAI::RequestClose(CLayerPart* owner)
{
  CEntityAnimated* door = AsDoor(owner);
  if (door == nullptr || IsLocked()) {
    return false;
  }
  if (m_allowOpenOrClose && !RunAction(owner, m_allowOpenOrClose)) {
    return false;
  }
  if (m_state != DoorOpen && m_state != DoorOpening) {
    return false;
  }
  RunAction(owner, m_beforeClosed);
  const CModel* model = door->GetModel();
  if (model != nullptr) {
    door->PlaySound(model->GetCloseSound());
  }
  // The door blocks from the start of closing, not only once it is shut.
  door->SetFlags(LayerPartCollideable);
  // The first tick comes at the next update.
  m_nextPain = model != nullptr && model->GetClosingDamage() > 0.0f ? 0.0f : -1.0f;
  door->ClearFlags(LayerPartStationary);
  const float openPart = m_state == DoorOpening ? MovedFraction(door) : 1.0f;
  // As in RequestOpen, the new state is set only after a sequence was found.
  if (!PlayTowards(door, "Closing", "Opening", openPart)) {
    return false;
  }
  m_state = DoorClosing;
  if (m_autoCloseTimeout > 0.0f) {
    m_timeoutTimeLeft = 0.0f;
  }
  return true;
}

void CDoorAI::FinishOpening(CEntityAnimated* door)
{
  // The state, sequence and flags are settled before the action runs, so an action that asks this
  // door to close finds it open and is not refused for its state.
  m_state = DoorOpen;
  door->SetSequence("Open");
  door->SetCurrentFrame(0.0f);
  // An open door stops being collideable; RequestClose sets the flag again.
  door->ClearFlags(LayerPartCollideable);
  m_frameAdvance = 0.0f;
  door->SetFlags(LayerPartStationary);
  RunAction(door, m_afterOpened);
  if (m_autoCloseTimeout > 0.0f) {
    m_timeoutTimeLeft = m_autoCloseTimeout;
  }
}

void CDoorAI::FinishClosing(CEntityAnimated* door)
{
  // The door stays collideable: a closed door blocks.
  m_state = DoorClosed;
  door->SetSequence("Closed");
  door->SetCurrentFrame(0.0f);
  door->SetFlags(LayerPartStationary);
  // Zero keeps Update from animating the resting door.
  m_frameAdvance = 0.0f;
  RunAction(door, m_afterClosed);
}

void CDoorAI::Animate(CEntityAnimated* door, float step)
{
  const float from = door->GetCurrentFrame();
  const float to = from + step * m_frameAdvance;
  // A step that would leave the sequence at either end finishes the movement instead. With 10
  // frames at 30 per second, a step of 0.05 from frame 9 gives 10.5, which is past the end; played
  // backwards, the end is a position below 0.
  if (to >= 0.0f && to < static_cast<float>(FrameCount(door))) {
    door->SetCurrentFrame(to);
    if (CRotationSequence* sequence = door->GetCurrentSequence()) {
      // The triggers get both positions, so those passed between two updates can be found.
      sequence->FireTriggers(m_frameAdvance, from, to, door);
    }
    return;
  }
  if (m_state == DoorClosing) {
    FinishClosing(door);
  } else if (m_state == DoorOpening) {
    FinishOpening(door);
  }
}

bool CDoorAI::HurtTouchingParts(CEntityAnimated* door, float amount)
{
  CObjectPointerList touching;
  CollectTouchingParts(door, touching);
  // The damage type is looked up by name and must exist in the list.
  const int unavoidable = GetDamageTypeList()->FindOrFatal("Unavoidable");
  bool hurt = false;
  for (std::uint32_t i = 0; i < touching.GetCount(); ++i) {
    auto* victim = dynamic_cast<CEntityDestructable*>(touching.GetPartAs<CLayerPart>(i));
    // Parts without hit points left do not count as hurt, so a body in the doorway cannot keep a
    // closed door ticking.
    if (victim != nullptr && victim->GetHitPoints() > 0.0f) {
      victim->TakeDamage(amount, unavoidable, nullptr);
      hurt = true;
    }
  }
  return hurt;
}

// True while the damage timer is armed, in which case Update skips the automatic close. A negative
// m_nextPain means it is off; RequestClose arms it with 0, so the first update brings a tick.
bool CDoorAI::UpdateClosingDamage(CEntityAnimated* door, float step)
{
  if ((m_state != DoorClosing && m_state != DoorClosed) || m_nextPain < 0.0f) {
    return false;
  }
  m_nextPain -= step;
  if (m_nextPain > 0.0f) {
    return true;
  }
  m_nextPain = kPainInterval;
  const CModel* model = door->GetModel();
  // The model's value is damage per second, scaled to one interval.
  const float amount = model != nullptr ? model->GetClosingDamage() * kPainInterval : 0.0f;
  if (amount > 0.0f && HurtTouchingParts(door, amount)) {
    return true;
  }
  // A closed door stops hurting once a tick finds nobody; a closing one goes on.
  if (m_state == DoorClosed) {
    m_nextPain = -1.0f;
  }
  return true;
}

void CDoorAI::UpdateAutoClose(CLayerPart* owner, float step)
{
  // The countdown runs only in the open state and only with a positive timeout; a timeout of 0
  // leaves the door open.
  if (m_state != DoorOpen || m_autoCloseTimeout <= 0.0f) {
    return;
  }
  m_timeoutTimeLeft -= step;
  if (m_timeoutTimeLeft < 0.0f) {
    // Refused or not, the countdown is over until the next open request.
    m_timeoutTimeLeft = 0.0f;
    RequestClose(owner);
  }
}

void CDoorAI::Update(CLayerPart* owner, float step)
{
  CEntityAnimated* door = AsDoor(owner);
  if (door == nullptr) {
    return;
  }
  // Animating comes first, so a door that shuts in this update is already closed when the damage
  // step looks at its state.
  if (m_frameAdvance != 0.0f) {
    Animate(door, step);
  }
  if (!UpdateClosingDamage(door, step)) {
    UpdateAutoClose(owner, step);
  }
}

// True only when the lock changes, so repeating the same request does not run the action again. A
// movement under way goes on, since Update does not look at the lock.
bool CDoorAI::SetLocked(CLayerPart* owner, bool locked)
{
  if (IsLocked() == locked) {
    return false;
  }
  m_isLocked = locked ? 1 : 0;
  RunAction(owner, locked ? m_afterLocked : m_afterUnlocked);
  return true;
}

bool CDoorAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CAIMessage::IsType(message, "Toggle Door")) {
    // A moving door is turned round: one that is opening gets a close request and one that is
    // closing an open request. In the unknown state the result stays false.
    bool result = false;
    if (m_state == DoorClosed || m_state == DoorClosing) {
      result = RequestOpen(owner);
    } else if (m_state == DoorOpen || m_state == DoorOpening) {
      result = RequestClose(owner);
    }
    // The message counts as taken even when the door refuses; whether it obeyed is told through
    // SetHandled.
    message.SetHandled(result);
    return true;
  }
  if (CAIMessage::IsType(message, "Open Door")) {
    message.SetHandled(RequestOpen(owner));
    return true;
  }
  if (CAIMessage::IsType(message, "Close Door")) {
    message.SetHandled(RequestClose(owner));
    return true;
  }
  if (CAIMessage::IsType(message, "Lock Door")) {
    // Here the return value itself tells whether the lock changed, and SetHandled is not called.
    return SetLocked(owner, true);
  }
  if (CAIMessage::IsType(message, "Unlock Door")) {
    return SetLocked(owner, false);
  }
  return false;
}

// One matching category is enough, provided its trigger switch is on. The caller must pass a part,
// as other is read without a check.
bool CDoorAI::LetsCategoryThrough(const CLayerPart* owner, const CLayerPart* other) const
{
  const CGameContext* game = owner != nullptr ? owner->GetGameContext() : nullptr;
  if (game == nullptr) {
    return false;
  }
  const std::uint32_t flags = other->GetFlags();
  return (m_triggeredByPlayers != 0 && (flags & game->GetPlayerCategoryMask()) != 0) ||
         (m_triggeredByEnemies != 0 && (flags & game->GetEnemyCategoryMask()) != 0);
}

// False lets the other part or the segment through, true makes the door block. The order matters:
// the path-planning test comes before the lock test, while the category exception comes after it
// and so never opens a locked door.
bool CDoorAI::AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* segment)
{
  // Way-point paths are planned through doors, even locked ones.
  if (segment != nullptr && segment->GetDoorFlag()) {
    return false;
  }
  if (IsLocked()) {
    return true;
  }
  // Line-of-sight and other tests that only taller parts block.
  if (segment != nullptr && segment->GetHeightClass() != 0) {
    return true;
  }
  // A reachability test marks the part it tests for.
  if (other != nullptr && (other->GetFlags() & LayerPartTemporarilyExcluded) != 0 &&
      LetsCategoryThrough(owner, other)) {
    return false;
  }
  return true;
}
