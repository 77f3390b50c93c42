/*
 * Raises or lowers terrain corners around a part, a whole number of elevation units at a time.
 * Update turns the rate and the elapsed time into units, asks CornerRange for the columns and rows
 * to visit, lets TakesPart drop the corners outside an oval and has StepCorner move the rest. The
 * change rate doubles as the running flag: StepCorner or Update sets it to 0 to stop, after which
 * both Update and DrawDebug return at once.
 */
#include "ai/devices/LandscapeAI.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"

#include <algorithm>

namespace
{
// How far beyond its half width an oval still takes corners: half a tile.
constexpr int kOvalMargin = 32;
// Pixels between neighbouring corners, which turns a corner index into a map position: column 3
// lies at x = 192.
constexpr int kCornerSpacing = 64;

CNamedList* LandscapeShapeList()
{
  // The record without a name ends the table. Table and list are static because the caller keeps
  // using the returned pointer.
  static const SNamedRecord records[] = {{CLandscapeAI::ShapeOval, "Oval", nullptr},
                                         {CLandscapeAI::ShapeRectangle, "Rectangle", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CNamedList* LandscapeStopList()
{
  static const SNamedRecord records[] = {
      {CLandscapeAI::StopWhenAnyPointReachesTarget, "Any Point Reaches Target", nullptr},
      {CLandscapeAI::StopWhenAllPointsReachTarget, "All Points Reach Target", nullptr},
      {CLandscapeAI::StopWhenNever, "Never", nullptr},
      {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}
} // namespace

IMPLEMENT_PERSISTENT(CLandscapeAI, 3.0f, CLayerPartAI)

void CLandscapeAI::DeclareProperties(CPropertyBuilder<CLandscapeAI>& p)
{
  p.Unsigned("Target Elevation", &CLandscapeAI::m_targetElevation, 127);
  p.Unsigned("Width", &CLandscapeAI::m_width, 32).Unit("Pixels");
  p.Unsigned("Height", &CLandscapeAI::m_height, 32).Unit("Pixels");
  p.Float("Change Rate", &CLandscapeAI::m_changeRate, 40.0f, 1, 0.0f, 1000000.0f, 1.0f).Unit("Units per sec");
  p.Float("Leftover Error", &CLandscapeAI::m_leftoverError);
  p.Enum("Shape", &CLandscapeAI::m_shape, &LandscapeShapeList, "Rectangle");
  p.Enum("Stop When", &CLandscapeAI::m_stopWhen, &LandscapeStopList, "Any Point Reaches Target");
  p.Unsigned("Do Not Modify If GreaterThan", &CLandscapeAI::m_upperLimit, 255);
  p.Unsigned("Do Not Modify If Less Than", &CLandscapeAI::m_lowerLimit, 0);
}

bool CLandscapeAI::Begin(CLayerPart* owner)
{
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  if (layer == nullptr || layer->GetSaveData() == nullptr) {
    return false;
  }
  // A negative result means that the monitor was not added, and Begin then fails.
  return layer->GetSaveData()->AddUpdateMonitor(owner, m_width, m_height) >= 0;
}

void CLandscapeAI::Update(CLayerPart* owner, float step)
{
  if (m_changeRate <= 0.0f) {
    return;
  }
  // Elevations move in whole units, so the fraction has to be carried or a slow rate would never
  // move anything. At 40 units per second and a step of 0.016 the amount is 0.64: no unit, 0.64
  // left over. The next update gets 1.28: one unit, 0.28 left over.
  const float amount = m_changeRate * step + m_leftoverError;
  const int wholeUnits = static_cast<int>(amount);
  m_leftoverError = amount - static_cast<float>(wholeUnits);
  // This return must come before the stop test below, which would otherwise take an update too
  // short for a whole unit as a finished area.
  if (wholeUnits <= 0) {
    return;
  }
  CLayer* layer = owner->GetLayer();
  CPlasmaTileMap* terrain = layer != nullptr ? layer->GetTerrain() : nullptr;
  if (terrain == nullptr) {
    return;
  }
  const int x = static_cast<int>(owner->GetX());
  const int y = static_cast<int>(owner->GetY());
  int firstColumn = 0;
  int lastColumn = 0;
  int firstRow = 0;
  int lastRow = 0;
  CornerRange(*terrain, x, m_width, firstColumn, lastColumn);
  CornerRange(*terrain, y, m_height, firstRow, lastRow);
  bool changed = false;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (TakesPart(column, row, x, y)) {
        // The compound assignment calls StepCorner even when an earlier corner has already moved;
        // a short-circuiting || would skip the remaining corners.
        changed |= StepCorner(*terrain, column, row, wholeUnits);
      }
    }
  }
  // No corner moved, so those taking part are at the target or outside the limits, or the area
  // holds none. Except with "Never", there is nothing left to wait for.
  if (!changed && m_stopWhen != StopWhenNever) {
    m_changeRate = 0.0f;
  }
}

void CLandscapeAI::CornerRange(const CPlasmaTileMap& terrain, int centre, std::uint32_t size, int& first, int& last)
{
  // The size is capped first so that half of it fits an int, and the sums below are 64-bit so that
  // a centre near the int range cannot overflow. Centre 100 and size 32 give the pixels 84 to 116.
  const int half = static_cast<int>(std::min<std::uint32_t>(size, INT32_MAX) / 2);
  const long long low = static_cast<long long>(centre) - half;
  const long long high = static_cast<long long>(centre) + half;
  const auto corner = [&terrain](long long pixel) {
    return static_cast<int>(
        terrain.NearestCorner(static_cast<std::uint32_t>(std::clamp<long long>(pixel, 0, INT32_MAX))));
  };
  // Pixels before the edge are clamped to 0. Where even the high end is negative, last becomes
  // first - 1 and the caller's loop runs zero times.
  first = corner(low);
  // An area wholly before the map's edge takes no corner.
  last = high < 0 ? first - 1 : corner(high);
}

bool CLandscapeAI::TakesPart(int column, int row, int x, int y) const
{
  if (m_shape != ShapeOval) {
    return true;
  }
  // A height of 0 counts as 1, so that the oval's y scale stays finite.
  const double height = std::max<std::uint32_t>(m_height, 1);
  const double dx = static_cast<double>(column) * kCornerSpacing - x;
  // Scaling y by width / height turns the oval into a circle, so one radius serves both axes. With
  // width 128 and height 64, a corner 48 pixels above the centre counts as 96 away, which just
  // meets the radius of 64 + 32.
  const double dy = (static_cast<double>(row) * kCornerSpacing - y) * m_width / height;
  const double radius = static_cast<double>(m_width / 2) + kOvalMargin;
  return dx * dx + dy * dy <= radius * radius;
}

bool CLandscapeAI::StepCorner(CPlasmaTileMap& terrain, int column, int row, int step)
{
  const int elevation = terrain.GetElevation(column, row);
  const int target = static_cast<int>(m_targetElevation);
  if (elevation == target) {
    if (m_stopWhen == StopWhenAnyPointReachesTarget) {
      // Takes effect from the next update: the caller has already worked out its units, so the
      // remaining corners still move in this one.
      m_changeRate = 0.0f;
    }
    return false;
  }
  // A corner outside the limits reports no movement, just like one at the target, so it doesn't
  // keep the AI running.
  if (elevation < static_cast<int>(m_lowerLimit) || elevation > static_cast<int>(m_upperLimit)) {
    return false;
  }
  terrain.AddElevation(column, row, elevation > target ? -step : step);
  return true;
}

void CLandscapeAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (m_changeRate <= 0.0f || owner == nullptr || frame == nullptr) {
    return;
  }
  const CColor colour(60, 205, 60, 255);
  if (m_shape == ShapeOval) {
    // The ellipse takes its horizontal radius and a height to width ratio: 128 by 64 gives radius
    // 64 and ratio 0.5. The divisor is at least 1, for a width of 0.
    const float ratio = static_cast<float>(m_height) / static_cast<float>(std::max<std::uint32_t>(m_width, 1));
    DrawEllipse(frame, {owner->GetX(), owner->GetY()}, static_cast<float>(m_width) / 2.0f, ratio, colour);
    return;
  }
  const int x = static_cast<int>(owner->GetX());
  const int y = static_cast<int>(owner->GetY());
  const int halfWidth = static_cast<int>(m_width / 2);
  const int halfHeight = static_cast<int>(m_height / 2);
  // The outline reaches (x + Width / 2, y + Height / 2): the rectangle's right and bottom are exclusive.
  frame->DrawRectOutlineEdges(x - halfWidth, y - halfHeight, x + halfWidth + 1, y + halfHeight + 1, &colour);
}
