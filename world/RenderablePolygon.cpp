/*
 * Draws a free-range polygon by refilling its own draw item and filing that into the ground or the
 * sorted list. The render type steers everything: it decides the Stationary flag, whether Update
 * steps an animation, and whether Draw uses a plain fill or asks FindTexture for a frame.
 * UpdatePlacement gives the item its depth and position and must have run once before filing,
 * which Draw sees to through kRenderItemPlaced.
 */
#include "world/RenderablePolygon.h"

#include "core/NamedList.h"
#include "core/ObjectFileTable.h"
#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/Sequence.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/GroundTextureTable.h"
#include "world/LayerGameResources.h"
#include "world/PolygonDrawItem.h"
#include "world/WaterWarpEffectFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

CNamedList* RenderTypeList()
{
  // The list receives no count, so the record with the null name marks the end; its id 0 is also
  // that of Black.
  static const SNamedRecord records[] = {{CRenderablePolygon::RenderTypeBlack, "Black", nullptr},
                                         {CRenderablePolygon::RenderTypeShadow, "Shadow", nullptr},
                                         {CRenderablePolygon::RenderTypeTransBlue, "Trans Blue", nullptr},
                                         {CRenderablePolygon::RenderTypeTransGreen, "Trans Green", nullptr},
                                         {CRenderablePolygon::RenderTypeTransRed, "Trans Red", nullptr},
                                         {CRenderablePolygon::RenderTypeTextured, "Textured", nullptr},
                                         {CRenderablePolygon::RenderTypeAnimatedTexture, "Animated Texture", nullptr},
                                         {CRenderablePolygon::RenderTypeWarped, "Warped", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CNamedList* AnimatedTextureList()
{
  return &GetAnimatedTextureTable();
}

CNamedList* GroundTextureList()
{
  return &GetGroundTextureTable();
}

CNamedList* WaterWarpEffectList()
{
  return &GetWaterWarpEffectTable();
}

bool Meets(const CRect& a, const CRect& b)
{
  // Strict comparisons: rectangles that merely share an edge, one ending at 100 and the other
  // starting there, do not meet.
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool IsStaticType(std::int32_t type)
{
  return type != CRenderablePolygon::RenderTypeAnimatedTexture && type != CRenderablePolygon::RenderTypeWarped;
}

// Depth keys and positions come from map coordinates a file may set to
// anything: a sum beyond 32 bits lies where no view reaches, and is clamped.
std::int32_t ClampedInt(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

const CPolygon2D& DefaultTriangle()
{
  static const CPolygon2D triangle = [] {
    CPolygon2D polygon;
    polygon.InsertPoint(100.0f, 100.0f, -1);
    polygon.InsertPoint(300.0f, 150.0f, -1);
    polygon.InsertPoint(200.0f, 350.0f, -1);
    polygon.Close();
    return polygon;
  }();
  return triangle;
}

} // namespace

IMPLEMENT_PERSISTENT(CRenderablePolygon, 5.0f, CFreeRangePoly)

void CRenderablePolygon::DeclareProperties(CPropertyBuilder<CRenderablePolygon>& p)
{
  // Only the on-ground bit is declared; the placed bit is run-time state that UpdatePlacement sets
  // again.
  p.Bit("Render/On Ground", &CRenderablePolygon::m_renderFlags, kRenderOnGround, 1);
  p.Enum("Render/Render Type", &CRenderablePolygon::m_renderType, &RenderTypeList, "Black")
      .Setter(&CRenderablePolygon::SetRenderType);
  p.Int("Render/YSort", &CRenderablePolygon::m_ySort, 0);
  p.Float("Render/Cur Frame", &CRenderablePolygon::m_currentFrame, 0.0f);
  p.AddDescriptor(new CIndexEnumProperty("Render/Animated Texture",
                                         CFieldAccess::Of(&CRenderablePolygon::m_animatedTexture), 4,
                                         &AnimatedTextureList, 1, false));
  p.AddDescriptor(new CIndexEnumProperty("Render/Static Texture",
                                         CFieldAccess::Of(&CRenderablePolygon::m_staticTexture), 4, &GroundTextureList,
                                         1, false));
  p.AddDescriptor(new CIndexEnumProperty("Render/Warp Effect", CFieldAccess::Of(&CRenderablePolygon::m_warpEffect), 4,
                                         &WaterWarpEffectList, 1, false));
}

CRenderablePolygon::CRenderablePolygon() : m_drawItem(std::make_unique<CPolygonDrawItem>())
{
  m_polygon.Assign(DefaultTriangle());
}

// Defined here because the header only forward-declares CPolygonDrawItem, and unique_ptr needs the
// complete type to delete it.
CRenderablePolygon::~CRenderablePolygon() = default;

void CRenderablePolygon::AfterLoadHook()
{
  CFreeRangePoly::AfterLoadHook();
  ApplyStationaryFlag();
}

void CRenderablePolygon::Activate()
{
  // Set before the base class activates, so that its work already sees the flag matching the type.
  ApplyStationaryFlag();
  CFreeRangePoly::Activate();
}

void CRenderablePolygon::ApplyStationaryFlag()
{
  if (IsStaticType(m_renderType)) {
    SetFlags(LayerPartStationary);
  } else {
    ClearFlags(LayerPartStationary);
  }
}

void CRenderablePolygon::SetOnGround(bool onGround)
{
  m_renderFlags = onGround ? (m_renderFlags | kRenderOnGround) : (m_renderFlags & ~kRenderOnGround);
}

void CRenderablePolygon::DrawDebug(CFrameInterface* frame)
{
  if ((GetFlags() & LayerPartPlacementOutOfDate) != 0 && frame != nullptr) {
    const CRect& bounds = m_polygon.GetBounds();
    // The same sum that UpdatePlacement turns into the depth key, so the line shows where the
    // polygon sorts.
    const int y = ClampedInt(static_cast<std::int64_t>(bounds.bottom) + m_ySort);
    const CColor sortLine(28, 255, 100, 255);
    frame->DrawLine(bounds.left, y, bounds.right, y, &sortLine);
  }
  CFreeRangePoly::DrawDebug(frame);
}

CSequence* CRenderablePolygon::GetAnimatedSequence() const
{
  CSequence* sequence = GetAnimatedTextureTable().GetSequence(m_animatedTexture);
  // An empty sequence counts as none, which spares Update a remainder by zero and a last index of
  // -1.
  return sequence != nullptr && sequence->GetFrameCount() > 0 ? sequence : nullptr;
}

void CRenderablePolygon::Update(float step)
{
  if (m_renderType != RenderTypeAnimatedTexture) {
    return;
  }
  const CSequence* sequence = GetAnimatedSequence();
  if (sequence == nullptr) {
    return;
  }
  const auto count = static_cast<float>(sequence->GetFrameCount());
  m_currentFrame += sequence->GetFramesPerSecond() * step;
  // Infinity or NaN would stay in the sum for good and make the cast to int undefined.
  if (!std::isfinite(m_currentFrame)) {
    m_currentFrame = 0.0f;
  }
  // A negative rate or step runs the animation backwards: it wraps the
  // same way, so the frame index never leaves the sequence.
  if (m_currentFrame >= count || m_currentFrame < 0.0f) {
    // With 8 frames, 8.5 wraps to 0.5 and shows frame 0; -0.75 stays negative after fmod, becomes
    // 7.25 and shows frame 7.
    m_currentFrame = std::fmod(m_currentFrame, count);
    if (m_currentFrame < 0.0f) {
      m_currentFrame += count;
    }
  }
  // A tiny negative value plus the count can round to the count itself: -1e-9 + 8 is 8.0 as a
  // float, and the bound keeps the index at 7.
  m_frameIndex = std::min(static_cast<int>(m_currentFrame), static_cast<int>(count) - 1);
}

void CRenderablePolygon::SetRenderType(std::int32_t type)
{
  // The type and its flag change before the terrain is refreshed, so that whatever is redrawn sees
  // the new kind.
  m_renderType = type;
  ApplyStationaryFlag();
  RefreshTerrainUnder();
  m_currentFrame = 0.0f;
  m_frameIndex = 0;
  Update(0.0f);
}

void CRenderablePolygon::UpdatePlacement()
{
  CFreeRangePoly::UpdatePlacement();
  const CRect& bounds = m_polygon.GetBounds();
  // A bottom edge of 350 with a YSort of 10 gives 360 x 8 = 2880. Sum and product are formed in 64
  // bits, so they cannot overflow before the clamp. A YSort set later reaches the key at the next
  // UpdatePlacement.
  m_drawItem->SetDepthKey(ClampedInt((static_cast<std::int64_t>(bounds.bottom) + m_ySort) * 8));
  // Height lifts the item on screen, a top of 100 at height 30 giving 70, but leaves the depth key
  // alone.
  m_drawItem->SetPosition(bounds.left, ClampedInt(static_cast<std::int64_t>(bounds.top) - GetHeightInt()));
  m_renderFlags |= kRenderItemPlaced;
}

CFrameInterface* CRenderablePolygon::FindTexture()
{
  switch (m_renderType) {
  case RenderTypeTextured:
    return GetGroundTextureTable().GetFrame(m_staticTexture);
  case RenderTypeAnimatedTexture: {
    CSequence* sequence = GetAnimatedSequence();
    return sequence != nullptr ? sequence->GetFrame(static_cast<std::uint32_t>(m_frameIndex)) : nullptr;
  }
  case RenderTypeWarped: {
    // An empty entry or one of another class both end as null, and Draw then files nothing.
    auto* warp = dynamic_cast<CWaterWarpEffectFrame*>(GetWaterWarpEffectTable().GetEntry(m_warpEffect));
    return warp != nullptr ? warp->GetFrame() : nullptr;
  }
  default:
    return nullptr;
  }
}

void CRenderablePolygon::Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
                              int*)
{
  if ((m_renderFlags & kRenderItemPlaced) == 0) {
    UpdatePlacement();
  }
  CRasterPolygon& raster = m_drawItem->GetRasterPolygon();
  // The item is reused from draw to draw, so without this the points would pile up.
  raster.Clear();
  for (std::uint32_t i = 0; i < m_polygon.GetPointCount(); ++i) {
    raster.AddPoint(m_polygon.GetPoint(i).x, m_polygon.GetPoint(i).y);
  }
  m_drawItem->SetBounds(m_polygon.GetBounds());
  m_drawItem->SetTextureRedrawnInPlace(m_renderType == RenderTypeWarped);
  // These types are passed on unchanged as the raster fill type, so the two numberings must agree
  // from Black to Trans Red.
  if (m_renderType >= RenderTypeBlack && m_renderType <= RenderTypeTransRed) {
    raster.fillType = m_renderType;
    raster.texture = nullptr;
  } else {
    raster.fillType = RasterFillTexture;
    raster.texture = FindTexture();
    // Also the way out for a type outside the enumeration, for which FindTexture returns null.
    if (raster.texture == nullptr) {
      return;
    }
  }
  // Tested only after the raster and bounds are refreshed, so the item is current even when the
  // polygon lies outside the clip.
  if (!Meets(m_polygon.GetBounds(), clip)) {
    return;
  }
  m_drawItem->SetOwner(this);
  m_drawItem->SetPartner(nullptr, DrawItemPartnerPrevious);
  m_drawItem->SetHiddenPart(flags != 0 && (GetFlags() & LayerPartPlacementOutOfDate) != 0);
  // The opposite of Stationary, so ApplyStationaryFlag must have run since the type last changed.
  m_drawItem->SetPerFrame((GetFlags() & LayerPartStationary) == 0);
  m_drawItem->SetShadow(false);
  CSortedPartList* list = (m_renderFlags & kRenderOnGround) != 0 ? groundList : sortedList;
  if (list != nullptr) {
    // The list gets a bare pointer while the polygon keeps ownership, so the polygon must outlive
    // the list's use of it.
    list->Add(m_drawItem.get());
  }
}
