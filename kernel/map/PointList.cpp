/*
 * Edits a path's points through the "Point" array property instead of the array member itself, and
 * tells the lending cache when the list becomes free again. The holder and lender are plain
 * pointers set from outside; with no lender, a change of availability only sets the flag.
 */
#include "kernel/map/PointList.h"

#include "core/ClassInfo.h"
#include "core/PropertyBuilder.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "graphics/Rect.h"
#include "kernel/map/PathPointListListCache.h"
#include "kernel/map/WayPointPath.h"

namespace
{
CArrayProperty& PointArrayDescriptor()
{
  // Looked up once and shared by all lists; the name must match the one DeclareProperties
  // registers.
  static auto* descriptor = static_cast<CArrayProperty*>(CPointList::GetStaticClassInfo()->FindProperty("Point"));
  return *descriptor;
}
} // namespace

IMPLEMENT_PERSISTENT(CPointList, 1.0f, CPersistentObject)

void CPointList::DeclareProperties(CPropertyBuilder<CPointList>& p)
{
  p.Byte("Is Available", &CPointList::m_isAvailable, 1);
  p.Array("Point", &CPointList::m_points, PointElement("Point"));
}

CPointList::~CPointList()
{
  if (m_holder != nullptr) {
    m_holder->ForgetList(this);
  }
}

void CPointList::SetAvailable(bool available)
{
  m_isAvailable = available ? 1 : 0;
  if (available && m_lender != nullptr) {
    m_lender->NoteAvailable(m_lenderIndex);
  }
}

void CPointList::ResetProperties()
{
  CPersistentObject::ResetProperties();
  // Read after the base reset, so the lender hears about the flag as reset, not as it was.
  if (IsAvailable() && m_lender != nullptr) {
    m_lender->NoteAvailable(m_lenderIndex);
  }
}

void CPointList::AddPoint(const SIntPair& point)
{
  auto* slot = static_cast<SIntPair*>(PointArrayDescriptor().AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    *slot = point;
  }
}

void CPointList::RemovePoint(std::uint32_t index)
{
  if (index < m_points.GetCount()) {
    PointArrayDescriptor().RemoveElement(PropertyTarget(this), index);
  }
}

void CPointList::RemoveAll()
{
  PointArrayDescriptor().Resize(PropertyTarget(this), 0);
}

void CPointList::DrawDebug(CFrameInterface* frame) const
{
  // A single point draws nothing, not even its box.
  if (frame == nullptr || m_points.GetCount() < 2) {
    return;
  }
  const CColor line(200, 150, 20, 255);
  const CColor box(200, 205, 20, 255);
  for (std::uint32_t i = 0; i < m_points.GetCount(); ++i) {
    const SIntPair& point = m_points[i];
    if (i + 1 < m_points.GetCount()) {
      frame->DrawLine(point.x, point.y, m_points[i + 1].x, m_points[i + 1].y, &line);
    }
    // The point (10, 20) gets the box from (9, 19) to (12, 22).
    frame->DrawRectOutline(CRect(point.x - 1, point.y - 1, point.x + 2, point.y + 2), &box);
  }
}
