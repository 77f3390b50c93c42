/*
 * Draws the player's objectives straight from the mission flow at each face draw and keeps no
 * copy, so a changed list shows at the next draw.
 */
#include "frontend/ObjectivesWindow.h"

#include "frontend/DrawingOpacity.h"
#include "frontend/MissionFlow.h"
#include "frontend/ObjectivesList.h"
#include "graphics/Font.h"
#include "world/LayerGame.h"

// Spacing is kept as a pointer and read at each draw, so the value must outlive the window.
CObjectivesWindow::CObjectivesWindow(CJWindow* parent, const SIntPair* size, const SIntPair* position,
                                     const std::uint32_t* spacing)
    : CMenuWindow(parent, nullptr, kNoMenu), m_spacing(spacing)
{
  SetLayoutRefs(size, position);
}

bool CObjectivesWindow::OnMouse(SUiPoint, SUiPoint, unsigned, CSequence*&)
{
  return false;
}

void CObjectivesWindow::DrawFace(CFrameInterface* target)
{
  // The layer game's own flow comes first; the registered flow is the fallback.
  auto* flow = dynamic_cast<CMissionFlow*>(GetLayerGame());
  if (flow == nullptr) {
    flow = GetMissionFlow();
  }
  const CObjectivesList* list = flow != nullptr ? flow->GetPlayerObjectives() : nullptr;
  CFont* font = GetFontTable().FindFontOrFirst("Orvane Small");
  if (list == nullptr || font == nullptr) {
    return;
  }
  const CBlitterOpacity opacity(font->GetFontBlitter());
  const int spacing = m_spacing != nullptr ? static_cast<int>(*m_spacing) : 0;
  int y = 0;
  for (const CObjectivesList::SLine& line : list->GetLines()) {
    // The result counts as the height used: with 20 returned and spacing 4, the next line starts
    // at 24.
    y += font->DrawWrapped(target, 0, y, line.text.c_str(), GetWidth(), 0) + spacing;
  }
}
