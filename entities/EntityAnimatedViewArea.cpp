/*
 * Keeps a cone-shaped area on the ground in step with the part it watches. Follow copies that
 * part's centre, facing and its AI's vision cone in MidUpdate, while Update marks the shape dirty
 * and follows a change of layer. Draw does the costly work: when dirty it refreshes the bounds and
 * the shape, then files one draw item into the ground list. The watch is a weak reference paired
 * with a place on the part's listener list, and the two must be ended together while the part
 * lives. The state is written for a single player, whose copy has no watched part and takes its
 * cone from the packet.
 */
#include "entities/EntityAnimatedViewArea.h"

#include "ai/skeleton/SkeletonBaseAI.h"
#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/ViewAreaDrawItem.h"
#include "entities/ViewConePolygon.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/SortedPartList.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

class CViewAreaCreateMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CEntityAnimatedViewArea network create"; }
  bool IsPartCreateMessage() const override { return true; }
  bool Receive(CNetPacket& packet, int) override
  {
    auto* area = new CEntityAnimatedViewArea();
    // A state that cannot be read in full leaves no part behind; a complete area is handed on
    // through SetLastCreatedPart.
    if (!area->ReadNetState(packet)) {
      delete area;
      return false;
    }
    SetLastCreatedPart(area);
    return true;
  }
};

// Rounded to nearest (ties to even), as every rounding of the view area.
int RoundToInt(float value)
{
  return static_cast<int>(std::nearbyint(value));
}

// A value beyond the word's range is sent as its limit rather than wrapped.
std::uint16_t ToWord(float value, float scale)
{
  const float scaled = std::nearbyint(value * scale);
  // The negated test sends NaN and negative values as 0 along with zero itself.
  if (!(scaled > 0.0f)) {
    return 0;
  }
  return scaled >= 65535.0f ? 65535 : static_cast<std::uint16_t>(scaled);
}

bool Overlaps(const CRect& a, const CRect& b)
{
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

void Widen(CRect& rect, int x, int y)
{
  // The rectangle can grow but not shrink. ComputeBounds starts from 0, 0, 0, 0, so the cone's tip
  // stays inside whatever points are added.
  rect.left = std::min(rect.left, x);
  rect.right = std::max(rect.right, x);
  rect.top = std::min(rect.top, y);
  rect.bottom = std::max(rect.bottom, y);
}

} // namespace

IMPLEMENT_PERSISTENT(CEntityAnimatedViewArea, 1.0f, CEntityAnimated)

void CEntityAnimatedViewArea::DeclareProperties(CPropertyBuilder<CEntityAnimatedViewArea>& p)
{
  p.Float("Cone/View Distance", &CEntityAnimatedViewArea::m_viewDistance, 0.0f, 1, 0.0f, 10000.0f, 0.5f).Unit("Pixels");
  // The text form holds radians; the unit is a display label only.
  p.Float("Cone/View Angle", &CEntityAnimatedViewArea::m_viewAngle, 0.0f, 1, 0.0f, 6.2831855f, 0.05f).Unit("Radians");
  p.Float("Cone/Angle Per Segment", &CEntityAnimatedViewArea::m_anglePerSegment, 40.0f, 1, 0.0f, 360.0f, 0.5f)
      .Unit("Degrees");
  p.ObjectRef("Debug/Watching", &CEntityAnimatedViewArea::m_watching, CLayerPart::GetStaticClassInfo(), 3);
  p.Unsigned("Debug/Player Index", &CEntityAnimatedViewArea::m_playerIndex, kNoPlayer, 3);
}

CEntityAnimatedViewArea::CEntityAnimatedViewArea() : m_drawItem(std::make_unique<CViewAreaDrawItem>())
{
  ResetProperties();
  ClearFlags(LayerPartStationary | LayerPartCollideable);
}

CEntityAnimatedViewArea::~CEntityAnimatedViewArea()
{
  // Leaves the listener list so that the watched part does not later notify a deleted area.
  if (CLayerPart* watched = m_watching.Get()) {
    watched->RemoveListener(this);
  }
  m_watching.Set(nullptr);
}

// --- The watched part ---

void CEntityAnimatedViewArea::SetWatchedPart(CLayerPart* part)
{
  // Leaves the old part before joining the new one, so setting the same part again ends with a
  // single fresh registration. Null just ends the watch and keeps the last cone.
  if (CLayerPart* old = m_watching.Get()) {
    old->RemoveListener(this);
  }
  m_watching.Set(part);
  if (part != nullptr) {
    part->AddListener(this);
    MoveToLayerOf(part);
    Follow();
    m_dirty = 1;
  }
  // Cleared with a new part as well as with null: setting a watch does not by itself make the area
  // active.
  ClearFlags(LayerPartActive);
}

void CEntityAnimatedViewArea::MoveToLayerOf(CLayerPart* part)
{
  CLayer* layer = part->GetLayer();
  if (layer == GetLayer()) {
    return;
  }
  // The game context, when there is one, carries out the whole move, so the layers must not be
  // changed here as well.
  if (CGameContext* game = FindGameContext(layer, this)) {
    game->MovePartToLayer(this, layer);
    return;
  }
  // Without a game (tools, tests) the layers are told directly.
  if (GetLayer() != nullptr) {
    // Leaves the old layer before joining the new one. If the watched part is in no layer, the
    // area ends up in none either.
    GetLayer()->RemovePart(this);
  }
  if (layer != nullptr) {
    layer->AddPart(this);
  }
}

void CEntityAnimatedViewArea::Follow()
{
  CLayerPart* watched = m_watching.Get();
  if (watched == nullptr) {
    return;
  }
  // Null when the watched part has no skeleton AI; distance and angle then stay 0 and the cone
  // collapses to the one-pixel bounds of ComputeBounds.
  auto* ai = dynamic_cast<CSkeletonBaseAI*>(watched->FindAI(CSkeletonBaseAI::GetStaticClassInfo(), false));
  SFloatPair centre;
  watched->GetCenter(centre);
  MoveToward(centre);
  SetFacingAngle(watched->GetFacing());
  float distance = 0.0f;
  float angle = 0.0f;
  if (ai != nullptr) {
    ai->GetVisionCone(watched, distance, angle);
  }
  // An exact comparison is enough to skip SetViewCone while the AI reports the same cone from step
  // to step.
  if (distance != m_viewDistance || angle != m_viewAngle) {
    SetViewCone(distance, angle);
  }
}

void CEntityAnimatedViewArea::ForgetWatchedPart()
{
  m_watching.Set(nullptr);
}

void CEntityAnimatedViewArea::Notify(CPersistentObject* sender, const char* text)
{
  // Taken before the branches below clear m_watching, and false for a null sender.
  const bool fromWatched = sender != nullptr && sender == m_watching.GetObject();
  if (CompareNoCase(text, "Died") == 0) {
    ClearFlags(LayerPartActive);
    if (fromWatched) {
      // A part that has died still exists, so the area must leave its listener list itself, and
      // must do so before the reference is cleared.
      m_watching.Get()->RemoveListener(this);
      ForgetWatchedPart();
    }
  } else if (CompareNoCase(text, "Delete") == 0) {
    ClearFlags(LayerPartActive);
    // Its listener list goes with it.
    if (fromWatched) {
      ForgetWatchedPart();
    }
  } else {
    CEntityAnimated::Notify(sender, text);
  }
}

// --- Steps ---

void CEntityAnimatedViewArea::MidUpdate(float step)
{
  // Runs before the base step, so that step already sees the watched part's current position and
  // facing.
  Follow();
  CEntityAnimated::MidUpdate(step);
}

void CEntityAnimatedViewArea::Update(float step)
{
  CEntityAnimated::Update(step);
  // Set on each update, so Draw rebuilds the shape once after it however many times the area is
  // drawn before the next.
  m_dirty = 1;
  CLayerPart* watched = m_watching.Get();
  if (watched != nullptr && watched->GetLayer() != GetLayer()) {
    MoveToLayerOf(watched);
  }
  if (watched == nullptr && (GetFlags() & LayerPartActive) != 0) {
    ClearFlags(LayerPartActive);
  }
}

void CEntityAnimatedViewArea::SetFlags(std::uint32_t bits)
{
  // Calls CEntityBase directly, passing over the classes between. The nesting reset that follows
  // is a static call, so it is not limited to this area, and it happens whatever bits are set.
  CEntityBase::SetFlags(bits);
  CViewWedgeList::ResetNesting();
}

// --- Placement and drawing ---

float CEntityAnimatedViewArea::GetNormalizedFacing() const
{
  // fmod keeps the sign of its input, so the steps below first lift the angle to 0 or more and
  // then bring it to the range above -pi up to pi: 5.0 becomes about -1.283, and -4.0 about 2.283.
  float facing = std::fmod(GetFacing(), kTwoPi);
  if (facing < 0.0f) {
    facing += kTwoPi;
  }
  if (facing > kFastPi) {
    facing -= kTwoPi;
  }
  return facing;
}

void CEntityAnimatedViewArea::ComputeBounds(const SFloatPair& centre)
{
  const int cx = RoundToInt(centre.x);
  const int cy = RoundToInt(centre.y);
  const float d = m_viewDistance;
  CRect rect(0, 0, 0, 0);
  // Catches zero, negative and NaN distances; one pixel at the centre keeps the bounds from being
  // empty.
  if (!(d > 0.0f)) {
    rect = CRect(0, 0, 1, 1);
  } else {
    const float facing = GetNormalizedFacing();
    const float a0 = facing - m_viewAngle / 2.0f;
    const float a1 = facing + m_viewAngle / 2.0f;
    // The ends of the two straight edges give the first extent. Where the arc crosses an axis it
    // reaches further, and the tests below add that. Facing 0 with an angle of pi / 2 has edges at
    // about -0.785 and 0.785, so just axis 0 lies between and the right side goes out to the full
    // distance.
    for (const float a : {a0, a1}) {
      Widen(rect, RoundToInt(FastCos(a) * d), RoundToInt(FastSin(a) * d * kInverseVerticalFactor));
    }
    const int across = RoundToInt(d + 0.5f);
    const int down = RoundToInt(d * kInverseVerticalFactor + 0.5f);
    auto passes = [a0, a1](float axis) { return a0 < axis && axis < a1; };
    // The left axis has two names, -pi and pi, and the cone may cross either: facing 3.0 with an
    // angle of 1.0 spans 2.5 to 3.5, which holds pi.
    if (passes(-kFastPi) || passes(kFastPi)) {
      rect.left = -across;
    }
    // Three half turns either way only a cone of more than a half turn
    // reaches; its bounds must still hold the whole arc.
    if (passes(-kFastHalfPi) || passes(3.0f * kFastHalfPi)) {
      rect.top = -down;
    }
    if (passes(0.0f)) {
      rect.right = across;
    }
    if (passes(kFastHalfPi) || passes(-3.0f * kFastHalfPi)) {
      rect.bottom = down;
    }
  }
  m_relativeBounds = rect;
  m_bounds = CRect(rect.left + cx, rect.top + cy, rect.right + cx, rect.bottom + cy);
}

bool CEntityAnimatedViewArea::GetBounds(CRect& bounds, int, int)
{
  // The same rectangle for each kind, as last computed by UpdatePlacement and without the
  // rendering height.
  bounds = m_bounds;
  return true;
}

void CEntityAnimatedViewArea::UpdatePlacement()
{
  if (GetLayer() == nullptr) {
    return;
  }
  SFloatPair centre;
  GetCenter(centre);
  // Comes before the base placement because GetBounds just hands out the stored rectangle.
  ComputeBounds(centre);
  CEntityBase::UpdatePlacement();
  CRect shape;
  GetBounds(shape, ShapeKindShape, 0);
  // Draw replaces this key before filing the item, with one taken from the item's y: 200 gives
  // 1592.
  m_drawItem->SetDepthKey(shape.bottom * 8);
  m_drawItem->SetPosition(shape.left, shape.top - GetHeightInt());
}

void CEntityAnimatedViewArea::Draw(CSortedPartList* groundList, CSortedPartList*, const CRect& clip, int flags, int*)
{
  // Done before the clip test, which would otherwise use the bounds of an earlier position.
  if (m_dirty != 0) {
    UpdatePlacement();
    Recompute();
    m_dirty = 0;
  }
  m_drawItem->SetArea(this, m_bounds);
  if (groundList == nullptr || !Overlaps(m_bounds, clip)) {
    return;
  }
  CViewAreaDrawItem& item = *m_drawItem;
  item.SetOwner(this);
  item.SetPartner(nullptr, DrawItemPartnerPrevious);
  // Behind every part whose lower edge is at or below the area's top.
  item.SetDepthKey(item.GetY() * 8 - 8);
  item.SetPerFrame(true);
  item.SetHiddenPart(flags != 0 && (GetFlags() & LayerPartPlacementOutOfDate) != 0);
  item.SetShadow(false);
  groundList->Add(&item);
}

// --- Network ---

CNetMessage& CEntityAnimatedViewArea::GetCreateMessage()
{
  static CViewAreaCreateMessage message;
  return message;
}

void CEntityAnimatedViewArea::RegisterNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&GetCreateMessage());
}

bool CEntityAnimatedViewArea::WriteNetState(CNetPacket& packet, bool withType)
{
  // Refuses before anything is written, so the packet is unchanged for the other players, and for
  // all of them while no player is set.
  if (m_playerIndex == kNoPlayer || static_cast<int>(m_playerIndex) != GetReceivingPlayerIndex()) {
    return false;
  }
  if (withType) {
    packet.WriteMessageType(&GetCreateMessage());
  }
  CEntityAnimated::WriteNetState(packet, false);
  packet.WriteShort(ToWord(m_viewDistance, kDistanceToWord));
  packet.WriteShort(ToWord(m_viewAngle, kAngleToWord));
  packet.WriteShort(ToWord(m_anglePerSegment, kSegmentsToWord));
  // Sent as the full float, much finer than the byte steps of about 0.0246 radians that
  // CEntityAnimated defines for a facing.
  packet.WriteInt(std::bit_cast<std::uint32_t>(GetFacing()));
  return true;
}

bool CEntityAnimatedViewArea::ReadNetState(CNetPacket& packet)
{
  if (!CEntityAnimated::ReadNetState(packet)) {
    return false;
  }
  std::uint16_t distance = 0;
  std::uint16_t angle = 0;
  std::uint16_t segments = 0;
  std::uint32_t facingBits = 0;
  // The values go into locals first, so a short packet or a facing that is not finite leaves the
  // cone unchanged, though the base state already read stays applied.
  if (!packet.ReadShort(distance) || !packet.ReadShort(angle) || !packet.ReadShort(segments) ||
      !packet.ReadInt(facingBits)) {
    return false;
  }
  const float facing = std::bit_cast<float>(facingBits);
  if (!std::isfinite(facing)) {
    return false;
  }
  m_viewDistance = static_cast<float>(distance) * kWordToDistance;
  m_viewAngle = static_cast<float>(angle) * kWordToAngle;
  m_anglePerSegment = static_cast<float>(segments) * kWordToSegments;
  SetFacingAngle(facing);
  // The bounds and shape still belong to the old cone; the next Draw rebuilds them.
  m_dirty = 1;
  return true;
}
