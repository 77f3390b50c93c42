/*
 * Turns a segment between two map points into a stack of draw items that a layer can sort one by
 * one. SetLine orders the ends, derives the unit vectors and calls RebuildPieces, which cuts the
 * bands, records the bounds and finishes with UpdatePlacement; Draw then files the address of each
 * band that meets the clip. Since the shared lists point into m_pieces, ForgetDrawItems must run
 * before that storage moves or dies. The network state carries the ends and colours, and the
 * receiver rebuilds the bands from them.
 */
#include "entities/EntityAnimatedLine.h"

#include "core/PropertyBuilder.h"
#include "graphics/ColorProperty.h"
#include "graphics/FrameInterface.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/LayerSaveData.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"

#include <algorithm>
#include <cmath>

const CColor& CEntityAnimatedLine::DefaultOutsideColor()
{
  // Built on the first call, so the colour is ready even if a static object in another source file
  // asks for it during start-up.
  static const CColor color(205, 20, 25, 255);
  return color;
}

const CColor& CEntityAnimatedLine::DefaultMiddleColor()
{
  static const CColor color(255, 200, 25, 255);
  return color;
}

namespace
{

// Band edges far off the map (or not numbers) are held to a range whose
// sums and depth keys (eight times a band's bottom) stay inside an int,
// rather than overflowing the conversion.
constexpr float kCoordinateLimit = 1.0e8f;

int ToInt(float value)
{
  // Written as a negated comparison so that NaN, which fails every ordering test, lands on the
  // lower limit instead of reaching the cast.
  if (!(value > -kCoordinateLimit)) {
    return static_cast<int>(-kCoordinateLimit);
  }
  return value < kCoordinateLimit ? static_cast<int>(value) : static_cast<int>(kCoordinateLimit);
}

int Floor(float value)
{
  // Rounds before the cast, because the cast alone truncates toward zero: -0.25 must give -1, not
  // 0.
  return ToInt(std::floor(value));
}

int Ceil(float value)
{
  return ToInt(std::ceil(value));
}

// A float sent as a signed 16-bit value: truncated toward zero, and held to
// the word's range instead of wrapping.
std::uint16_t ToWord(float value)
{
  // NaN fails this test too, and is sent as 0 rather than as the lower limit.
  if (!(value > -32768.0f)) {
    return std::isnan(value) ? 0 : static_cast<std::uint16_t>(-32768);
  }
  if (value >= 32767.0f) {
    return 32767;
  }
  // Goes through the signed type because converting a negative float straight to an unsigned one
  // is undefined: -12.7 becomes -12 and travels as 65524.
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
}

void SetFromPixel16(CColor& color, std::uint16_t pixel)
{
  // Each channel goes back to the top of its byte with the low bits zero, so 0xFFFF gives 248,
  // 252, 248 and not full white. The pixel has no alpha, so the colour is made opaque.
  color.Set((pixel >> 8) & 0xF8, (pixel >> 3) & 0xFC, (pixel & 0x1F) << 3, 255);
}

bool Overlaps(const CRect& a, const CRect& b)
{
  // The comparisons are strict: spans that merely share an edge, such as 0 to 16 and 16 to 32, do
  // not overlap, and an empty rectangle overlaps nothing.
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

void RemoveItemsOf(CSortedPartList& list, const CAnimatedLinePieceArray& pieces)
{
  // Runs from the end so that a removal does not disturb the indexes still to be visited.
  for (std::uint32_t i = list.GetCount(); i > 0; --i) {
    if (pieces.Holds(list.GetAt(i - 1))) {
      list.RemoveAt(i - 1);
    }
  }
}

// Builds a line on a player from the host's state.
class CAnimatedLineCreateMessage : public CNetMessage
{
public:
  const char* GetName() const override { return "CEntityAnimatedLine network create"; }
  bool Receive(CNetPacket& packet, int) override
  {
    auto* line = new CEntityAnimatedLine();
    // A line whose state cannot be read in full is deleted here; a complete one is handed on
    // through SetLastCreatedPart and must not be.
    if (!line->ReadNetState(packet)) {
      delete line;
      return false;
    }
    SetLastCreatedPart(line);
    return true;
  }
  bool IsPartCreateMessage() const override { return true; }
};

} // namespace

IMPLEMENT_PERSISTENT(CEntityAnimatedLine, 3.0f, CEntityBase)

void CEntityAnimatedLine::DeclareProperties(CPropertyBuilder<CEntityAnimatedLine>& p)
{
  // The bounds are stored but the bands are not, so a loaded line answers GetBounds from these
  // four values until Draw rebuilds it.
  p.Int("BoundLeft", &CEntityAnimatedLine::m_boundLeft);
  p.Int("BoundTop", &CEntityAnimatedLine::m_boundTop);
  p.Int("BoundRight", &CEntityAnimatedLine::m_boundRight);
  p.Int("BoundBottom", &CEntityAnimatedLine::m_boundBottom);
  AddColorProperty(p, "Outside Color", &CEntityAnimatedLine::m_outsideColor, &DefaultOutsideColor());
  AddColorProperty(p, "Middle Color", &CEntityAnimatedLine::m_middleColor, &DefaultMiddleColor());
  p.FloatPoint("Start", &CEntityAnimatedLine::m_start, {0.0f, 0.0f}, 0).Unit("Pixels");
  p.FloatPoint("End", &CEntityAnimatedLine::m_end, {0.0f, 0.0f}, 0).Unit("Pixels");
  p.FloatPoint("Normal", &CEntityAnimatedLine::m_normal, {0.0f, 0.0f}, 0);
  p.FloatPoint("PerpenNormal", &CEntityAnimatedLine::m_perpenNormal, {0.0f, 0.0f}, 0);
  p.Float("Width", &CEntityAnimatedLine::m_width, 0.0f, 0).Unit("Pixels");
}

CEntityAnimatedLine::CEntityAnimatedLine() : m_outsideColor(DefaultOutsideColor()), m_middleColor(DefaultMiddleColor())
{
  // This is the offset to each side of the centre line, so the outline used for the bands is 8
  // pixels across. A received line keeps this value.
  m_width = 4.0f;
}

CEntityAnimatedLine::~CEntityAnimatedLine()
{
  // Has to happen in the body, while m_pieces still exists to recognise its own items.
  ForgetDrawItems();
}

void CEntityAnimatedLine::ForgetDrawItems()
{
  RemoveItemsOf(CLayerSaveData::GetSortedDrawList(), m_pieces);
  RemoveItemsOf(CLayerSaveData::GetGroundDrawList(), m_pieces);
}

// --- The line ---

void CEntityAnimatedLine::SetLine(const SFloatPair& p1, const SFloatPair& p2)
{
  // After this ordering dy is not negative, which RebuildPieces relies on as it walks downward.
  const bool swap = p2.y < p1.y;
  m_start = swap ? p2 : p1;
  m_end = swap ? p1 : p2;
  SetPosition(m_start.x, m_start.y);
  const float dx = m_end.x - m_start.x;
  const float dy = m_end.y - m_start.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // From (0, 0) to (30, 40) the length is 50, the normal (0.6, 0.8) and the perpendicular (0.8,
  // -0.6). Two equal ends would divide by zero, so they get a fixed unit vector.
  m_normal = length > 0.0f ? SFloatPair{dx / length, dy / length} : SFloatPair{1.0f, 0.0f};
  m_perpenNormal = SFloatPair{m_normal.y, -m_normal.x};
  RebuildPieces();
}

void CEntityAnimatedLine::SetLineCoords(float x1, float y1, float x2, float y2)
{
  SetLine(SFloatPair{x1, y1}, SFloatPair{x2, y2});
}

// The bands run from the one holding the top corner down to the one holding
// the bottom corner. Within a band the line's outline spans from its leading
// side at the band's top to its trailing side at the band's bottom; the
// leading side is the one that reaches the band first.
void CEntityAnimatedLine::RebuildPieces()
{
  // Example with width 5 from (0, 0) to (30, 40): a is (-4, 3) and b is (4, -3), so the first band
  // starts at y -16. The four bands span x -4 to 7, -4 to 19, 5 to 31 and 17 to 34. The last one
  // ends at y 48, past eaY 43, with trailX at ebX 34, so the loop stops.
  m_pieces.RemoveAll();
  const SFloatPair& s = m_start;
  const SFloatPair& e = m_end;
  const float dx = e.x - s.x;
  const float dy = e.y - s.y;
  // True when the line runs to the right as it goes down. A flat line is judged the other way
  // round, so that limit() takes its trailing side to the far end in the first band.
  const bool rises = (dy != 0.0f && dx * dy > 0.0f) || (dy == 0.0f && dx < 0.0f);
  const SFloatPair o{m_width * m_perpenNormal.x, m_width * m_perpenNormal.y};
  const bool leadingIsO = (m_perpenNormal.x < 0.0f && rises) || (m_perpenNormal.x > 0.0f && !rises);
  const SFloatPair a = leadingIsO ? o : SFloatPair{-o.x, -o.y};
  const SFloatPair b{-a.x, -a.y};
  const SFloatPair sa{s.x + a.x, s.y + a.y};
  const SFloatPair sb{s.x + b.x, s.y + b.y};
  const float eaY = e.y + a.y;
  const float ebX = e.x + b.x;
  // Holds the trailing side at the end's corner. Once there it equals ebX exactly, which is why
  // the loop may compare the two with ==.
  auto limit = [&](float x) { return rises ? std::min(x, ebX) : std::max(x, ebX); };
  auto leadPixel = [&](float x) { return rises ? Floor(x) : Ceil(x); };
  auto trailPixel = [&](float x) { return rises ? Ceil(x) : Floor(x); };

  // Rounded down to a multiple of 16, also above zero (-1 gives -16).
  int y = Floor(std::min(sa.y, sb.y)) & ~(kBandHeight - 1);
  m_boundTop = y;
  const float k = std::fabs(dy) > 0.0001f ? dx / dy : 0.0f;
  float leadX = sa.x;
  float trailX = limit((static_cast<float>(y + kBandHeight) - sb.y) * k + sb.x);
  int lead = leadPixel(leadX);
  int trail = trailPixel(trailX);
  if (rises) {
    m_boundLeft = std::min(lead, trail);
  } else {
    m_boundRight = std::max(lead, trail);
  }
  AddPiece(CRect(std::min(lead, trail), y, std::max(lead, trail), y + kBandHeight));
  // The count includes the band added above, so a line has at most 202 bands.
  for (int band = 1; band < kMaxBands; ++band) {
    y += kBandHeight;
    const auto top = static_cast<float>(y);
    if (top > sa.y) {
      // The leading side stays put until a band starts below sa.y. The first step covers just the
      // part below that corner, later ones a full band: with sa.y 3, the band at 16 moves it by 13
      // * k.
      leadX += (top - kBandHeight > sa.y ? kBandHeight : top - sa.y) * k;
      lead = leadPixel(leadX);
    }
    trailX = limit(trailX + kBandHeight * k);
    trail = trailPixel(trailX);
    AddPiece(CRect(std::min(lead, trail), y, std::max(lead, trail), y + kBandHeight));
    if (trailX == ebX && top + kBandHeight >= eaY) {
      break;
    }
  }
  // A line cut short at the last band reports the bands it keeps.
  if (rises) {
    m_boundRight = std::max(trail, lead);
  } else {
    m_boundLeft = std::min(trail, lead);
  }
  m_boundBottom = y + kBandHeight;
  UpdatePlacement();
}

void CEntityAnimatedLine::AddPiece(const CRect& band)
{
  // Growing moves the storage: the shared lists must not keep the old
  // addresses.
  if (m_pieces.IsFull()) {
    ForgetDrawItems();
  }
  const int h = GetHeightInt();
  const auto lift = static_cast<float>(h);
  CAnimatedLinePiece piece;
  piece.SetClip(CRect(band.left - 1, band.top - h - 2, band.right + 1, band.bottom - h + 2));
  piece.SetLine(SFloatPair{m_start.x, m_start.y - lift}, SFloatPair{m_end.x, m_end.y - lift}, m_perpenNormal);
  piece.SetColors(m_middleColor, m_outsideColor);
  piece.SetOwner(this);
  piece.SetPartner(nullptr, DrawItemPartnerPrevious);
  // The key keeps the ground-level edge while the clip and position are lifted by the height, so
  // raising the line does not change its sorting.
  piece.SetDepthKey(band.bottom * 8);
  piece.SetPosition(band.left, band.top - h);
  m_pieces.Add(piece);
}

// --- Drawing ---

void CEntityAnimatedLine::Draw(CSortedPartList*, CSortedPartList* sortedList, const CRect& clip, int flags, int*)
{
  ClearFlags(LayerPartStationary);
  if (m_pieces.GetCount() == 0) {
    SetLine(m_start, m_end);
  }
  const bool hidden = flags != 0 && (GetFlags() & LayerPartPlacementOutOfDate) != 0;
  for (std::uint32_t i = 0; i < m_pieces.GetCount(); ++i) {
    CAnimatedLinePiece& piece = m_pieces.GetAt(i);
    if (!Overlaps(piece.GetClip(), clip)) {
      continue;
    }
    piece.SetOwner(this);
    piece.SetPartner(nullptr, DrawItemPartnerPrevious);
    piece.SetPerFrame(true);
    piece.SetHiddenPart(hidden);
    piece.SetShadow(false);
    if (sortedList != nullptr) {
      sortedList->Add(&piece);
    }
  }
}

void CEntityAnimatedLine::DrawDebug(CFrameInterface* frame)
{
  static const CColor white(255, 255, 255, 255);
  static const CColor green(40, 255, 55, 255);
  static const CColor pink(255, 40, 155, 255);
  static const CColor red(255, 0, 0, 255);
  const SFloatPair w{m_width * m_perpenNormal.x, m_width * m_perpenNormal.y};
  // These three lines are drawn at ground level and the red rectangles at the lifted height, so
  // they separate for a raised line.
  frame->DrawLinePointsAntialiased(m_start.x, m_start.y, m_end.x, m_end.y, &white);
  frame->DrawLinePointsAntialiased(m_start.x + w.x, m_start.y + w.y, m_end.x + w.x, m_end.y + w.y, &green);
  frame->DrawLinePointsAntialiased(m_start.x - w.x, m_start.y - w.y, m_end.x - w.x, m_end.y - w.y, &pink);
  for (std::uint32_t i = 0; i < m_pieces.GetCount(); ++i) {
    frame->DrawRectOutline(m_pieces.GetAt(i).GetClip(), &red);
  }
  CRect bounds;
  if (GetBounds(bounds, ShapeKindAppearance, 0)) {
    frame->DrawRectOutline(bounds, &red);
  }
}

bool CEntityAnimatedLine::GetBounds(CRect& bounds, int kind, int)
{
  if (kind != ShapeKindAppearance && kind != 1 && kind != 2 && kind != ShapeKindFullBounds) {
    return false;
  }
  const int h = GetHeightInt();
  bounds = CRect(m_boundLeft, m_boundTop - h, m_boundRight, m_boundBottom - h);
  if (bounds.right == bounds.left || bounds.bottom == bounds.top) {
    bounds = CRect(bounds.left - 1, bounds.top - 1, bounds.right + 1, bounds.bottom + 1);
  }
  return true;
}

// --- Network ---

CNetMessage& CEntityAnimatedLine::GetCreateMessage()
{
  static CAnimatedLineCreateMessage message;
  return message;
}

void CEntityAnimatedLine::RegisterNetMessage(CNetPacket& packet)
{
  packet.RegisterMessage(&GetCreateMessage());
}

bool CEntityAnimatedLine::WriteNetState(CNetPacket& packet, bool withType)
{
  if (withType) {
    packet.WriteMessageType(&GetCreateMessage());
  }
  // Passes false because the line's own type, if wanted, is already written. The order of the
  // words below must match ReadNetState.
  CEntityBase::WriteNetState(packet, false);
  for (float value : {m_start.x, m_start.y, m_end.x, m_end.y}) {
    packet.WriteShort(ToWord(value));
  }
  packet.WriteShort(m_middleColor.GetPixel16());
  packet.WriteShort(m_outsideColor.GetPixel16());
  return true;
}

bool CEntityAnimatedLine::ReadNetState(CNetPacket& packet)
{
  if (!CEntityBase::ReadNetState(packet)) {
    return false;
  }
  std::uint16_t words[6] = {};
  // Reads all six words before using one, so a short packet leaves the ends and colours as they
  // were.
  for (std::uint16_t& word : words) {
    if (!packet.ReadShort(word)) {
      return false;
    }
  }
  // The colours must be set before SetLineCoords, because the rebuilt bands take copies of them.
  SetFromPixel16(m_middleColor, words[4]);
  SetFromPixel16(m_outsideColor, words[5]);
  // The cast to a signed word restores negative coordinates: 65524 becomes -12.
  auto coordinate = [&](int index) { return static_cast<float>(static_cast<std::int16_t>(words[index])); };
  SetLineCoords(coordinate(0), coordinate(1), coordinate(2), coordinate(3));
  return true;
}
