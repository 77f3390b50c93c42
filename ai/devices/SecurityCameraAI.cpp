/*
 * Runs a camera as a machine of three states stepped by Update: scanning, targeting and alerting.
 * The target is stored on the owner, not here, so CheckTarget and the state switch work together
 * through the owner's current target. FindTarget narrows a grid query to the box of the arc, then
 * measures range and bearing exactly and traces the line of sight last. Losing the target in
 * either later state goes through AllClear, which calls Begin again, so Begin has to be
 * repeatable.
 */
#include "ai/devices/SecurityCameraAI.h"

#include "core/FastMath.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityMovable.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Polygon2D.h"
#include "graphics/RotationSequence.h"
#include "kernel/Action.h"
#include "kernel/CategoryList.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/ConeQuery.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kRadiansPerDegree = 0.017453292f;
// The query box is as flat as the map's perspective.
constexpr float kQueryYScale = 0.712766f;
// From this arc on the debug view is the whole ellipse.
constexpr float kFullArc = 6.283011f;
// Lines of sight are traced at the height of a standing character.
constexpr int kSightHeightClass = 2;
// The category bits share the flag word's low half.
constexpr std::uint32_t kCategoryMask = 0xFFFFu;

// Halves go upwards, for negative values too: 2.5 gives 3 and -2.5 gives -2. The result has 64
// bits so that a box edge beyond the int range survives until ClampToInt.
std::int64_t RoundToInt64(float value)
{
  return static_cast<std::int64_t>(std::floor(value + 0.5f));
}

// Saturates instead of wrapping: with a distance of 4294967295 the right edge of the query box
// becomes INT_MAX, where a plain cast could turn it negative and the box inside out.
int ClampToInt(std::int64_t value)
{
  return value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : static_cast<int>(value));
}

// Whether the first part on the line from the viewer's centre to the
// target's is the target. A camera need not be able to move, so a viewer
// that is not movable traces the same line itself.
bool HasLineOfSight(CLayerPart* viewer, CLayerPart* target)
{
  if (auto* movable = dynamic_cast<CEntityMovable*>(viewer)) {
    return movable->HasLineOfSightTo(target, nullptr, nullptr, kSightHeightClass);
  }
  CLayer* layer = viewer->GetLayer();
  if (layer == nullptr || !target->IsVisibleTo(viewer)) {
    return false;
  }
  SFloatPair from;
  SFloatPair to;
  viewer->GetCenter(from);
  target->GetCenter(to);
  CSegment2D line(from, to, kSightHeightClass, false);
  CSweepHit hit;
  InitHitFraction(hit);
  CLayerPart* partHit = nullptr;
  // The line starts inside the viewer, so the viewer is taken out for the length of the trace. The
  // flag's earlier state is kept, so that a caller that had already excluded the viewer still
  // finds it excluded afterwards.
  const bool wasExcluded = (viewer->GetFlags() & LayerPartTemporarilyExcluded) != 0;
  viewer->SetFlags(LayerPartTemporarilyExcluded);
  const bool met = layer->GetRecord().TraceLine(from, line, &hit, &partHit, 0, 0, viewer, nullptr);
  if (!wasExcluded) {
    viewer->ClearFlags(LayerPartTemporarilyExcluded);
  }
  // A different part met first and no part met at all both count as no sight.
  return met && partHit == target;
}
} // namespace

IMPLEMENT_PERSISTENT(CSecurityCameraAI, 2.0f, CSkeletonBaseAI)

CNamedList* CSecurityCameraAI::GetStateList()
{
  // The closing record repeats the number of StateScanning, so its null name and not its 0 has to
  // mark the end.
  static const SNamedRecord records[] = {{StateScanning, "Scanning", nullptr},
                                         {StateTargeting, "Targeting", nullptr},
                                         {StateAlerting, "Alerting", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CSecurityCameraAI::DeclareProperties(CPropertyBuilder<CSecurityCameraAI>& p)
{
  using C = CSecurityCameraAI;
  p.Unsigned("Target/Max Distance", &C::m_maxDistance, 300).Unit("Pixels");
  // The whole arc, kept in radians: the default 1.5707964 is 90 degrees, which IsInView splits
  // into 45 either side of the facing.
  p.Float("Target/Vision Arc", &C::m_visionArc, 1.5707964f, 1, 0.0f, kTwoPi, 0.0872665f)
      .Unit("Degrees", DegreesUnitConverter());
  // Both choices write into the one word m_requiredFlags, each its own bit; FindTarget reads just
  // these two back.
  p.Bit("Target/Must Be Collideable", &C::m_requiredFlags, LayerPartCollideable, 1);
  p.Bit("Target/Must Have HPs", &C::m_requiredFlags, LayerPartHasHitPoints, 1);
  // "Player" is content: a category list without it leaves the choice empty
  // rather than failing.
  p.Flags("Target/Valid Targets", &C::m_validTargets, &GetCategoryList(), "Player", 2).DefaultMayBeMissing();
  p.Float("Turning/Turning Speed", &C::m_turningSpeed, 0.0f, 1, 0.0f, 100000.0f, 0.5f).Unit("Degrees/Sec");
  p.Float("Turning/Time Between Turning", &C::m_timeBetweenTurning, 0.0f, 1, 0.0f, 100000.0f, 0.5f).Unit("Seconds");
  p.Byte("Turning/Start Out Waiting", &C::m_startOutWaiting, 0);
  p.Byte("Turning/Start Counterclockwise", &C::m_startCounterclockwise, 0);
  p.Object("Turning/End Turn Action", &C::m_endTurnAction, CAction::GetStaticClassInfo());
  p.Byte("Turning/Execute Each Turn", &C::m_executeEachTurn, 0);
  p.Object("Saw Someone Action", &C::m_sawSomeoneAction, CAction::GetStaticClassInfo());
  p.Float("Time Before Alert", &C::m_timeBeforeAlert, 3.0f);
  p.Object("Alert Action", &C::m_alertAction, CAction::GetStaticClassInfo());
  p.Object("All Clear Action", &C::m_allClearAction, CAction::GetStaticClassInfo());
  p.Float("Cur Alert Time", &C::m_curAlertTime, 0.0f, 0);
  p.Enum("Debug/Cur State", &C::m_state, &C::GetStateList, "Scanning");
  p.Embedded("Scanning AI", &C::m_scanningAI, 0);
}

CSecurityCameraAI::CSecurityCameraAI() = default;
CSecurityCameraAI::~CSecurityCameraAI() = default;

void CSecurityCameraAI::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (key == nullptr || CompareNoCase(key, "Vision Cone") != 0) {
    CSkeletonBaseAI::ReadUnknownKey(key, value, file);
    return;
  }
  // Older files gave the arc in degrees under this name.
  char* end = nullptr;
  // strtof leaves end at the start of the text when it finds no number. Then, and for an infinite
  // or not-a-number value, the arc keeps what it had. A value of 90 is stored as 90 * 0.017453292
  // = 1.5708.
  const float degrees = value != nullptr ? std::strtof(value, &end) : 0.0f;
  if (value != nullptr && end != value && std::isfinite(degrees)) {
    m_visionArc = degrees * kRadiansPerDegree;
  }
}

// Reaches the sweep at the next Begin, which copies both values into the scanning AI; until then a
// running sweep keeps its old ones.
void CSecurityCameraAI::SetTurning(float degreesPerSecond, float secondsBetweenTurns)
{
  m_turningSpeed = degreesPerSecond;
  m_timeBetweenTurning = secondsBetweenTurns;
}

void CSecurityCameraAI::SetSawSomeoneAction(CAction* action)
{
  m_sawSomeoneAction.Reset(action);
}

void CSecurityCameraAI::SetAlertAction(CAction* action)
{
  m_alertAction.Reset(action);
}

void CSecurityCameraAI::SetAllClearAction(CAction* action)
{
  m_allClearAction.Reset(action);
}

// Read in Begin like the turning values: the scanning AI works with a clone of this action, so a
// change shows after the next Begin.
void CSecurityCameraAI::SetEndTurnAction(CAction* action)
{
  m_endTurnAction.Reset(action);
}

void CSecurityCameraAI::GetVisionCone(CLayerPart*, float& distance, float& angle)
{
  distance = static_cast<float>(m_maxDistance);
  angle = m_visionArc;
}

// The 0 for a missing part also means straight ahead, so a caller has to rule out null first;
// IsInView does that through IsInRange.
float CSecurityCameraAI::GetTargetBearing(CLayerPart* owner, CLayerPart* part) const
{
  if (owner == nullptr || part == nullptr) {
    return 0.0f;
  }
  return owner->GetRelativeBearingToPart(part, nullptr, CLayerPart::kInverseVerticalFactor);
}

bool CSecurityCameraAI::IsInRange(CLayerPart* owner, CLayerPart* part) const
{
  if (owner == nullptr || part == nullptr) {
    return false;
  }
  // Squared as double, because a 32-bit unsigned square overflows from 65536 on. With the default
  // 300 the limit is 90000, and a part at exactly 300 is out of range.
  const auto range = static_cast<double>(m_maxDistance);
  return static_cast<double>(owner->DistanceSquaredToPart(part, CLayerPart::kVerticalFactor)) < range * range;
}

bool CSecurityCameraAI::IsInView(CLayerPart* owner, CLayerPart* part) const
{
  if (!IsInRange(owner, part)) {
    return false;
  }
  // Both edges of the arc count as inside: a bearing equal to half the arc still passes.
  const float halfArc = m_visionArc * 0.5f;
  const float bearing = GetTargetBearing(owner, part);
  return bearing >= -halfArc && bearing <= halfArc;
}

// The line of sight is traced only for a part that would replace the best one so far. A near part
// behind a wall therefore never displaces a visible one farther away. The owner's target is not
// touched; CheckTarget stores the result.
CLayerPart* CSecurityCameraAI::FindTarget(CLayerPart* owner)
{
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  const std::uint32_t categories = m_validTargets & kCategoryMask;
  // A query without categories would list every part; none shares a bit.
  if (layer == nullptr || layer->GetGrid() == nullptr || categories == 0) {
    return nullptr;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  const std::int64_t cx = RoundToInt64(centre.x);
  const std::int64_t cy = RoundToInt64(centre.y);
  const auto radius = static_cast<std::int64_t>(m_maxDistance);
  // With a distance of 300 and the centre at (1000, 1000) the box runs from 700 to 1300 across,
  // but only from 786 to 1214 down, since 300 * 0.712766 is about 213.8.
  const float flatRadius = static_cast<float>(m_maxDistance) * kQueryYScale;
  const CRect area(ClampToInt(cx - radius), ClampToInt(RoundToInt64(static_cast<float>(cy) - flatRadius)),
                   ClampToInt(cx + radius), ClampToInt(RoundToInt64(static_cast<float>(cy) + flatRadius)));
  // Other bits in m_requiredFlags are dropped, and an active part is demanded whatever the
  // settings say.
  const std::uint32_t required =
      (m_requiredFlags & (LayerPartCollideable | LayerPartHasHitPoints)) | static_cast<std::uint32_t>(LayerPartActive);

  // Only the box of the arc is walked; ties are settled in the order a
  // query of the whole box lists the parts.
  CSortList2D& grid = *layer->GetGrid();
  // Only the copy is clipped; the whole box is needed again below, where ties are settled.
  CRect arcArea = area;
  ClipQueryToCone(arcArea, centre, static_cast<float>(m_maxDistance), CLayerPart::kVerticalFactor, owner->GetFacing(),
                  m_visionArc * 0.5f);

  CTempList found;
  // The borrowed list has to be given back, so the loop below skips with continue and never
  // returns early.
  BorrowTempList(found);
  grid.Query(*found, &arcArea, ShapeKindShape, required, 0, categories);
  CLayerPart* best = nullptr;
  float bestDistance = 0.0f;
  // From the last listed to the first: on equal distances the one listed
  // last stays the best.
  for (std::uint32_t i = found->GetCount(); i-- > 0;) {
    auto* part = found->GetPartAs<CLayerPart>(i);
    // The query is only a coarse filter, since the corners of its box lie outside range or arc.
    // The owner may carry a wanted category itself and is passed over.
    if (part == nullptr || part == owner || !IsInView(owner, part)) {
      continue;
    }
    const float distance = owner->DistanceSquaredToPart(part, CLayerPart::kVerticalFactor);
    const bool tie = best != nullptr && distance == bestDistance;
    if (best != nullptr && !(distance < bestDistance) && !tie) {
      continue;
    }
    // On equal distance the part wins only if the best one comes before it in the listing of the
    // whole box. The order of the clipped query alone is not relied on for this.
    if (tie && !QueryListsBefore(grid, area, best, part)) {
      continue;
    }
    if (!HasLineOfSight(owner, part)) {
      continue;
    }
    best = part;
    bestDistance = distance;
  }
  ReturnTempList(found);
  return best;
}

// A target still in view is kept without a search or a new sight test, even when another part is
// nearer by now. A null from FindTarget is stored as well, and that is how Update learns of a
// loss. The owner must not be null.
void CSecurityCameraAI::CheckTarget(CLayerPart* owner)
{
  CLayerPart* target = owner->GetCurrentTarget();
  if (target == nullptr || !IsInView(owner, target)) {
    owner->SetCurrentTarget(FindTarget(owner));
  }
}

// An action slot may be empty: the cast of null gives null and nothing runs.
void CSecurityCameraAI::RunCameraAction(CLayerPart* owner, const CObjectPtrBase& action, CLayerPart* instigator)
{
  if (auto* run = dynamic_cast<CAction*>(action.GetObject())) {
    CAction::RunForObject(run, owner->GetLayer(), owner, this, instigator, this);
  }
}

void CSecurityCameraAI::AllClear(CLayerPart* owner)
{
  // With no target left to name, the owner is its own instigator. The action runs while the state
  // is still the old one.
  RunCameraAction(owner, m_allClearAction, owner);
  m_state = StateScanning;
  // The sweep starts again from where the camera now looks.
  Begin(owner);
}

bool CSecurityCameraAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  // Without a current sequence the camera may sweep the full circle.
  float start = 0.0f;
  float end = kTwoPi;
  if (CRotationSequence* sequence = entity->GetCurrentSequence()) {
    sequence->GetAngleRange(start, end);
  }
  // The scanning AI gets its limits in degrees relative to the present facing, which is first
  // brought into the sequence's range. For a range of 0 to 3.1416 and a facing of 1.5708 the
  // limits are -90 and 90.
  const float facing = ClampAngle(entity->GetFacing(), start, end);
  m_scanningAI.SetAngles((start - facing) * kDegreesPerRadian, (end - facing) * kDegreesPerRadian,
                         m_startOutWaiting != 0, m_startCounterclockwise != 0);
  m_scanningAI.SetTurningSpeed(m_turningSpeed);
  m_scanningAI.SetTimeBetweenTurning(m_timeBetweenTurning);
  // The original stays with the camera, because Begin runs again after each all clear and needs it
  // for the next clone.
  CAction* copy = m_endTurnAction.Get() != nullptr ? dynamic_cast<CAction*>(m_endTurnAction.Get()->Clone()) : nullptr;
  m_scanningAI.SetEndTurnAction(copy, m_executeEachTurn != 0);
  m_scanningAI.Begin(entity);
  return true;
}

void CSecurityCameraAI::Update(CLayerPart* owner, float step)
{
  if (dynamic_cast<CEntityAnimated*>(owner) == nullptr) {
    return;
  }
  switch (m_state) {
  case StateScanning:
    // The sweep moves first, so the search below uses the new facing.
    m_scanningAI.Update(owner, step);
    CheckTarget(owner);
    if (CLayerPart* target = owner->GetCurrentTarget()) {
      // Countdown and state are set before the action runs, so an action that looks at the camera
      // finds it targeting already.
      m_curAlertTime = m_timeBeforeAlert;
      m_state = StateTargeting;
      RunCameraAction(owner, m_sawSomeoneAction, target);
    }
    break;
  case StateTargeting: {
    CheckTarget(owner);
    // The countdown belongs to the sighting and not to one part: it goes on when CheckTarget puts
    // another part in the target's place. With 3 seconds and steps of 0.5 the alert comes on the
    // sixth update in this state.
    m_curAlertTime -= step;
    CLayerPart* target = owner->GetCurrentTarget();
    if (target == nullptr) {
      AllClear(owner);
    } else if (!(m_curAlertTime > 0.0f)) {
      RunCameraAction(owner, m_alertAction, target);
      // Leaving the targeting state keeps the alert to one run for a sighting; the way back leads
      // through AllClear and a new sighting.
      m_state = StateAlerting;
    }
    break;
  }
  case StateAlerting:
    // Another fitting part in view takes over a lost target here, and the alarm then stays up
    // without a second alert action.
    CheckTarget(owner);
    if (owner->GetCurrentTarget() == nullptr) {
      AllClear(owner);
    }
    break;
  default:
    break;
  }
}

void CSecurityCameraAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr) {
    return;
  }
  m_scanningAI.DrawDebug(owner, frame);
  SFloatPair centre;
  owner->GetCenter(centre);
  const char* name = GetStateList()->GetName(m_state);
  CFont* font = GetFontTable().FindFontOrFirst("Small Blue");
  if (font != nullptr && name != nullptr) {
    font->DrawString(frame, static_cast<int>(centre.x), static_cast<int>(centre.y), name);
  }
  const CColor orange(255, 100, 25, 255);
  // The drawn shape follows the tests in IsInRange and IsInView: the same distance, squeezed
  // vertically, and half the arc either side of the facing.
  const auto radius = static_cast<float>(m_maxDistance);
  if (m_visionArc >= kFullArc) {
    DrawEllipse(frame, centre, radius, CLayerPart::kInverseVerticalFactor, orange);
    return;
  }
  const float facing = owner->GetFacing();
  DrawArc(frame, centre, radius, CLayerPart::kInverseVerticalFactor, orange, facing - m_visionArc * 0.5f,
          facing + m_visionArc * 0.5f);
}
