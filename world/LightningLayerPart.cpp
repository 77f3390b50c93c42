/*
 * Makes a jagged bolt by repeated halving with random sideways shifts, cuts it into depth-sorted
 * draw items and carries its settings over the network. Each Draw with a sorted list first runs
 * Generate, which fills the points, and then PlaceDrawItems, which shares the segments out among
 * pooled items. The lists hold plain pointers to those items while the part owns them, so the
 * destructor takes them out of the shared lists. Setters and flag changes that affect where the
 * part is filed go through UpdatePlacement.
 */
#include "world/LightningLayerPart.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/LayerSaveData.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"
#include "world/LightningDrawItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{

// One draw item per 20 pixels of y length, so the bolt sorts against the
// entities along it.
constexpr float kItemsPerPixelOfY = 0.05f;

// Copies the bit pattern, so a float crosses the packet as a 32-bit integer without rounding;
// ReadFloat reverses it.
std::uint32_t FloatBits(float value)
{
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

bool ReadFloat(CNetPacket& packet, float& value)
{
  std::uint32_t bits = 0;
  if (!packet.ReadInt(bits)) {
    return false;
  }
  std::memcpy(&value, &bits, 4);
  return true;
}

int RoundToInt(float value)
{
  return static_cast<int>(std::lrint(value));
}

// A depth key from a float position; keys beyond the 32-bit range stay at its
// ends instead of overflowing.
std::int32_t DepthKeyOf(double y)
{
  const double key = std::nearbyint(y) * 8.0;
  // Written negated so that a value that is not a number also ends here and never reaches the
  // cast. An ordinary y of 12.4 rounds to 12 and gives key 96.
  if (!(key > std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return key < std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(key)
                                                        : std::numeric_limits<std::int32_t>::max();
}

// One wrap into 0..kFastTwoPi, the turn of the fast tables (graphics'
// WrapAngle wraps any angle into the exact turn).
float WrapIntoFastTurn(float angle)
{
  if (angle < 0.0f) {
    angle += kFastTwoPi;
  }
  if (angle >= kFastTwoPi) {
    angle -= kFastTwoPi;
  }
  return angle;
}

bool IsFinite(const SFloatPair& point)
{
  return std::isfinite(point.x) && std::isfinite(point.y);
}

void RemoveFromList(CSortedPartList& list, const CDrawItem* item)
{
  // Walking from the end keeps a removal from shifting entries still to be checked. The loop goes
  // on after a match, so duplicates go too.
  for (std::uint32_t i = list.GetCount(); i > 0; --i) {
    if (list.GetAt(i - 1) == item) {
      list.RemoveAt(i - 1);
    }
  }
}

// Builds a bolt on a player from the host's state.
class CLightningCreateMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CLightningLayerPart network create"; }
  bool Receive(CNetPacket& packet, int) override
  {
    auto* part = new CLightningLayerPart();
    part->ResetProperties();
    // Until the state is read in full the part belongs to this function, which deletes it on
    // failure; on success it is handed on through SetLastCreatedPart.
    if (!part->ReadNetState(packet)) {
      delete part;
      return false;
    }
    SetLastCreatedPart(part);
    return true;
  }
  bool IsPartCreateMessage() const override { return true; }
};

} // namespace

IMPLEMENT_PERSISTENT(CLightningLayerPart, 1.0f, CSimpleLayerPart)

void CLightningLayerPart::DeclareProperties(CPropertyBuilder<CLightningLayerPart>& p)
{
  p.Float("Position/Z", &CLightningLayerPart::m_z).Unit("Pixels").Setter(&CLightningLayerPart::SetPositionZ);
  p.Float("Position/X Length", &CLightningLayerPart::m_xLength, 100.0f)
      .Unit("Pixels")
      .Setter(&CLightningLayerPart::SetXLength);
  p.Float("Position/Y Length", &CLightningLayerPart::m_yLength, 25.0f)
      .Unit("Pixels")
      .Setter(&CLightningLayerPart::SetYLength);
  p.Float("Position/Height", &CLightningLayerPart::m_height).Unit("Pixels").Setter(&CLightningLayerPart::SetHeight);
  p.Float("Width", &CLightningLayerPart::m_width, 0.5f, 1, 0.0f, 1.0f, 0.05f).Unit("Percent");
  p.Float("Min Segment Length", &CLightningLayerPart::m_minSegmentLength, 5.0f, 1, 1.0f, 100.0f, 1.0f).Unit("Pixels");
}

CLightningLayerPart::CLightningLayerPart() = default;

CLightningLayerPart::~CLightningLayerPart()
{
  ForgetDrawItems();
}

void CLightningLayerPart::ForgetDrawItems()
{
  // Covers the whole pool, not just the first m_usedItems, since a list may still hold an item
  // from an earlier draw that used more.
  for (const auto& item : m_drawItems) {
    RemoveFromList(CLayerSaveData::GetSortedDrawList(), item.get());
    RemoveFromList(CLayerSaveData::GetGroundDrawList(), item.get());
  }
}

// --- Geometry ---

SFloatPair CLightningLayerPart::GetStart() const
{
  // Screen y grows downward, so raising the bolt subtracts. A part at (50, 80) with z 30 starts at
  // (50, 50); with the default lengths and height it ends at (150, 75).
  return SFloatPair{m_x, m_y - m_z};
}

SFloatPair CLightningLayerPart::GetDirection() const
{
  return SFloatPair{m_xLength, m_yLength - m_height};
}

SFloatPair CLightningLayerPart::GetEnd() const
{
  const SFloatPair start = GetStart();
  const SFloatPair direction = GetDirection();
  return SFloatPair{start.x + direction.x, start.y + direction.y};
}

SFloatPair CLightningLayerPart::GetWidthVector() const
{
  // The default direction (100, 25) with width 0.5 gives (-12.5, 50), which is half as long as the
  // bolt itself.
  const SFloatPair direction = GetDirection();
  return SFloatPair{-direction.y * m_width, direction.x * m_width};
}

float CLightningLayerPart::UsableMinSegmentLength() const
{
  return m_minSegmentLength >= 1.0f ? m_minSegmentLength : 1.0f;
}

// --- The bolt ---

void CLightningLayerPart::Generate()
{
  const SFloatPair start = GetStart();
  const SFloatPair direction = GetDirection();
  const SFloatPair end = GetEnd();
  m_points.clear();
  // The inner wrap lifts a negative angle into the turn; adding the quarter turn can pass the end
  // of the turn again, hence the outer wrap.
  const float angle = WrapIntoFastTurn(WrapIntoFastTurn(FastAtan2(direction.y, direction.x)) + kFastHalfPi);
  FastSinCos(&m_perpendicular.y, &m_perpendicular.x, angle);
  // A bolt whose ends or breadth are not numbers has no picture.
  if (!IsFinite(start) || !IsFinite(end) || !std::isfinite(m_width)) {
    return;
  }
  const float length = FastSqrt(direction.x * direction.x + direction.y * direction.y);
  // Subdivide appends just the end point of each finished piece, so the start has to be put in
  // here.
  m_points.push_back(start);
  Subdivide(start, end, length, 0);
}

void CLightningLayerPart::Subdivide(const SFloatPair& a, const SFloatPair& b, float length, int depth)
{
  CRandom& random = GetSharedRandom();
  const float minimum = UsableMinSegmentLength();
  // The random addition lets pieces of equal length stop at different depths. A default bolt is
  // about 103 long and halves to 51.5, 25.8, 12.9, 6.4 and 3.2: a piece of 6.4 splits only if r is
  // at most 1, and one of 3.2 is below the minimum of 5 and ends.
  const auto r = static_cast<float>(random.RandomInt(static_cast<std::uint32_t>(std::lrint(minimum))));
  // Written as "not within" so that a length that is not a number ends here.
  if (!(r + minimum <= length) || depth >= kMaxSubdivisionDepth) {
    m_points.push_back(b);
    return;
  }
  // The reach follows the nominal length, which halves at each level, not the real distance from a
  // to b. At width 0.5 the first middle point shifts by up to half the bolt's length, the next
  // ones by up to a quarter.
  const float reach = length * m_width;
  const float offset = random.RandomFloat(-reach, reach);
  const SFloatPair middle{(a.x + b.x) * 0.5f + m_perpendicular.x * offset,
                          (a.y + b.y) * 0.5f + m_perpendicular.y * offset};
  // The half nearer the start goes first, so the points are appended in order along the bolt.
  Subdivide(a, middle, length * 0.5f, depth + 1);
  Subdivide(middle, b, length * 0.5f, depth + 1);
}

// --- Drawing ---

CLightningDrawItem* CLightningLayerPart::GetDrawItem(int index) const
{
  // The pool may hold more items than the last draw used; an index past the used ones gives null.
  return index >= 0 && index < m_usedItems ? m_drawItems[static_cast<std::size_t>(index)].get() : nullptr;
}

CLightningDrawItem& CLightningLayerPart::NextDrawItem()
{
  // Items are reused from draw to draw. Each is allocated on its own, so growing the vector leaves
  // the pointers held by the draw lists valid.
  if (static_cast<std::size_t>(m_usedItems) == m_drawItems.size()) {
    m_drawItems.push_back(std::make_unique<CLightningDrawItem>());
  }
  return *m_drawItems[static_cast<std::size_t>(m_usedItems++)];
}

void CLightningLayerPart::Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
                               int* extra)
{
  // Stationary is not among the bits ChangeFlags watches, so clearing it during a draw does not
  // itself cause an UpdatePlacement.
  if ((GetFlags() & LayerPartStationary) != 0) {
    ClearFlags(LayerPartStationary);
  }
  // Without a sorted list the last points and items stay as they are, and no random numbers are
  // taken from the shared generator.
  if (sortedList != nullptr) {
    Generate();
    m_usedItems = 0;
    PlaceDrawItems(*sortedList);
  }
  CLayerPart::Draw(groundList, sortedList, clip, flags, extra);
}

void CLightningLayerPart::PlaceDrawItems(CSortedPartList& sortedList)
{
  const int segments = static_cast<int>(m_points.size()) - 1;
  if (segments < 1) {
    return;
  }
  // A y length of 200 gives 10 items; the default 25 gives 1.25, rounded to 1. The upper limit
  // keeps every item at one segment or more, and the return above ensures that the limits are in
  // order.
  const int count = std::clamp(RoundToInt(std::fabs(m_yLength) * kItemsPerPixelOfY), 1, segments);
  const bool hidden = (GetFlags() & LayerPartPlacementOutOfDate) != 0;
  for (int i = 0; i < count; ++i) {
    CLightningDrawItem& item = NextDrawItem();
    item.SetPerFrame(true);
    item.SetHiddenPart(hidden);
    item.SetShadow(false);
    // Sorts by the ground y at the middle of the item's share, without the raised height. With y
    // 100, length 200 and 10 items, the first sorts at 110.
    item.SetDepthKey(DepthKeyOf(m_y + (i + 0.5) * m_yLength / count));
    item.SetPosition(GetXInt(), GetYInt());
    item.SetOwner(this);
    item.SetPartner(nullptr, DrawItemPartnerPrevious);
    // Each run ends just before the next one's first segment, so none is lost or drawn twice: 7
    // segments in 2 items become 0 to 3 and 4 to 6.
    const int first = static_cast<int>(std::lrint(static_cast<double>(i) * segments / count));
    const int last = static_cast<int>(std::lrint(static_cast<double>(i + 1) * segments / count)) - 1;
    item.SetSegments(this, first, last);
  }
  // The items just filled are entries 0 to count - 1 only because Draw set m_usedItems back to 0
  // beforehand.
  for (int i = 0; i < count; ++i) {
    sortedList.Add(m_drawItems[static_cast<std::size_t>(i)].get());
  }
}

bool CLightningLayerPart::GetBounds(CRect& bounds, int kind, int)
{
  if (kind != ShapeKindAppearance && kind != 2 && kind != ShapeKindFullBounds) {
    return false;
  }
  // The box is built from the ends and the width, not from the random points, so it needs no
  // Generate and stays the same from one bolt to the next.
  const SFloatPair start = GetStart();
  const SFloatPair end = GetEnd();
  const SFloatPair w = GetWidthVector();
  const SFloatPair corners[] = {{start.x + w.x, start.y + w.y},
                                {start.x - w.x, start.y - w.y},
                                {end.x + w.x, end.y + w.y},
                                {end.x - w.x, end.y - w.y}};
  for (const SFloatPair& corner : corners) {
    if (!IsFinite(corner)) {
      return false;
    }
  }
  // Starts from a real corner, since an empty rectangle at the origin would stretch the box to
  // include (0, 0).
  bounds = CRect(RoundToInt(corners[0].x), RoundToInt(corners[0].y), RoundToInt(corners[0].x) + 1,
                 RoundToInt(corners[0].y) + 1);
  for (const SFloatPair& corner : corners) {
    const int x = RoundToInt(corner.x);
    const int y = RoundToInt(corner.y);
    bounds.left = std::min(bounds.left, x);
    bounds.top = std::min(bounds.top, y);
    bounds.right = std::max(bounds.right, x + 1);
    bounds.bottom = std::max(bounds.bottom, y + 1);
  }
  return true;
}

bool CLightningLayerPart::HitTest(int, int, int kind)
{
  return kind >= 0 && kind <= ShapeKindShape;
}

// --- Flags ---

template <class Change> void CLightningLayerPart::ChangeFlags(const Change& change)
{
  const std::uint32_t before = GetFlags();
  change();
  // The exclusive or leaves just the bits that really changed: setting Visible on a part already
  // visible yields 0 and skips the update.
  if (((before ^ GetFlags()) & (LayerPartVisible | LayerPartCollideable)) != 0) {
    UpdatePlacement();
  }
}

void CLightningLayerPart::SetFlags(std::uint32_t bits)
{
  ChangeFlags([&] { CSimpleLayerPart::SetFlags(bits); });
}

void CLightningLayerPart::ClearFlags(std::uint32_t bits)
{
  ChangeFlags([&] { CSimpleLayerPart::ClearFlags(bits); });
}

void CLightningLayerPart::AssignFlags(std::uint32_t word)
{
  ChangeFlags([&] { CSimpleLayerPart::AssignFlags(word); });
}

// --- Change callbacks ---

void CLightningLayerPart::ReplaceField(float& field, float value)
{
  // The fields changed here shape GetBounds, so UpdatePlacement runs once with the old extent and
  // once with the new.
  UpdatePlacement();
  field = value;
  UpdatePlacement();
}

float CLightningLayerPart::SetPositionZ(float z)
{
  ReplaceField(m_z, z);
  return m_z;
}

float CLightningLayerPart::SetXLength(float length)
{
  ReplaceField(m_xLength, length);
  return m_xLength;
}

float CLightningLayerPart::SetYLength(float length)
{
  ReplaceField(m_yLength, length);
  return m_yLength;
}

float CLightningLayerPart::SetHeight(float height)
{
  ReplaceField(m_height, height);
  return m_height;
}

// --- Network ---

CNetMessage& CLightningLayerPart::GetCreateMessage()
{
  static CLightningCreateMessage message;
  return message;
}

void CLightningLayerPart::RegisterNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&GetCreateMessage());
}

bool CLightningLayerPart::WriteNetState(CNetPacket& packet, bool withType)
{
  if (withType) {
    packet.WriteMessageType(&GetCreateMessage());
  }
  WriteNetFlags(packet);
  // The order is the format: nothing in the packet marks the fields, so ReadNetState must take
  // them in this same sequence, after the flags.
  for (float value : {m_z, m_xLength, m_yLength, m_height, m_width, m_minSegmentLength, m_x, m_y}) {
    packet.WriteInt(FloatBits(value));
  }
  return true;
}

bool CLightningLayerPart::ReadNetState(CNetPacket& packet)
{
  if (!ReadNetFlags(packet)) {
    return false;
  }
  for (float* field : {&m_z, &m_xLength, &m_yLength, &m_height, &m_width, &m_minSegmentLength}) {
    if (!ReadFloat(packet, *field)) {
      return false;
    }
  }
  SFloatPair position{0.0f, 0.0f};
  if (!ReadFloat(packet, position.x) || !ReadFloat(packet, position.y)) {
    return false;
  }
  // Applied only once both coordinates are read, so a short packet leaves the old position, and
  // after the other fields, so the part is placed with its new extent.
  SetPosition(position.x, position.y);
  return true;
}
