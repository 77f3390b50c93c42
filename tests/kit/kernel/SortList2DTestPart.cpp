/*
 * Acts as a plain box in a layer and appends an entry to one static log shared by all parts, so a
 * test can read the order in which they were touched. Overrides that pass the call on log first
 * and then call the base class. The log is not cleared here, so entries build up until the caller
 * empties it.
 */
#include "kit/kernel/SortList2DTestPart.h"

#include "core/PropertyBuilder.h"

#include <cstring>

IMPLEMENT_PERSISTENT(CGridTestPart, 1.0f, CLayerPart)
void CGridTestPart::DeclareProperties(CPropertyBuilder<CGridTestPart>& p)
{
  p.Float("X", &CGridTestPart::m_x);
  p.Float("Y", &CGridTestPart::m_y);
  p.Int("Width", &CGridTestPart::m_width, 1);
  p.Int("Height", &CGridTestPart::m_height, 1);
  p.Int("Inner Margin", &CGridTestPart::m_innerMargin);
}

IMPLEMENT_PERSISTENT(CGridOtherTestPart, 1.0f, CGridTestPart)
void CGridOtherTestPart::DeclareProperties(CPropertyBuilder<CGridOtherTestPart>&) {}

CGridTestPart::CGridTestPart(const char* name, float x, float y, std::int32_t width, std::int32_t height)
    : m_x(x), m_y(y), m_width(width), m_height(height)
{
  SetTestName(name);
}

CGridTestPart::~CGridTestPart()
{
  Log("delete");
}

std::vector<std::string>& CGridTestPart::Events()
{
  static std::vector<std::string> events;
  return events;
}

void CGridTestPart::SetTestName(const char* name)
{
  SetName(name);
}

void CGridTestPart::SetFlagWord(std::uint32_t flags)
{
  // Calls the base versions by name, so this change leaves no entry in the log. With flags 0x5,
  // every bit but 0 and 2 is cleared, then those two are set.
  CLayerPart::ClearFlags(~flags);
  CLayerPart::SetFlags(flags);
}

void CGridTestPart::MoveTo(float x, float y)
{
  // Changes only the coordinates; the part is not refiled in its layer's grid.
  m_x = x;
  m_y = y;
}

bool CGridTestPart::GetBounds(CRect& bounds, int kind, int)
{
  const auto left = static_cast<std::int32_t>(m_x);
  const auto top = static_cast<std::int32_t>(m_y);
  // With x 10, width 20 and margin 3, the full bounds run from 10 to 30 and the other kinds from
  // 13 to 27.
  const std::int32_t inset = kind == ShapeKindFullBounds ? 0 : m_innerMargin;
  bounds = {left + inset, top + inset, left + m_width - inset, top + m_height - inset};
  return true;
}

void CGridTestPart::GetPosition(SFloatPair& position) const
{
  position = {m_x, m_y};
}

void CGridTestPart::PreUpdate(float)
{
  Log("pre");
  if (m_marksItselfInPreUpdate) {
    SetFlags(LayerPartMarkedForDeletion);
  }
}

void CGridTestPart::MidUpdate(float)
{
  Log("mid");
}

void CGridTestPart::Update(float)
{
  Log("update");
}

void CGridTestPart::SetFlags(std::uint32_t bits)
{
  // Only an exact match logs as "exclude"; that flag combined with other bits logs as "set".
  Log(bits == LayerPartTemporarilyExcluded ? "exclude" : "set");
  CLayerPart::SetFlags(bits);
}

void CGridTestPart::ClearFlags(std::uint32_t bits)
{
  Log(bits == LayerPartTemporarilyExcluded ? "include" : "clear");
  CLayerPart::ClearFlags(bits);
}

void CGridTestPart::OnAddedToLayer()
{
  Log("added");
  CLayerPart::OnAddedToLayer();
}

void CGridTestPart::OnRemovedFromLayer()
{
  Log("removed");
  CLayerPart::OnRemovedFromLayer();
}

void CGridTestPart::AfterLoad()
{
  Log("after-load");
  CLayerPart::AfterLoad();
}

void CGridTestPart::Log(const char* event) const
{
  Events().push_back(std::string(event) + " " + (GetName() ? GetName() : "?"));
}
