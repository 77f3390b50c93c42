// The layer game's answers to its parts' context that are not simply one of
// its own operations.

#include "world/LayerGame.h"

#include "graphics/Frame.h"
#include "kernel/PlayerViewTable.h"
#include "ui/OnScreenTextList.h"

// The frame is asked again at each call, so a changed view frame shows at once. Without a view
// frame the size is 0, and a caller that divides by it has to check first.
int CLayerGame::GetViewWidth() const
{
  const CFrame* frame = GetViewFrame();
  return frame != nullptr ? frame->GetWidth() : 0;
}

int CLayerGame::GetViewHeight() const
{
  const CFrame* frame = GetViewFrame();
  return frame != nullptr ? frame->GetHeight() : 0;
}

void CLayerGame::AddMessageLine(const char* text, int displayMethod, float width)
{
  // The message list is used without a null test, unlike the role interfaces below, so it must
  // exist before the first line is added.
  m_messageList->AddLine(text, displayMethod, width);
}

CNetPacket* CLayerGame::GetPacketToPlayer(int player)
{
  return GetPlayerViewTable()->GetPacketToPlayer(player);
}

void CLayerGame::AddMinimapPoint(const SFloatPair& point, CLayer* layer)
{
  // A role interface may be null; the point is then dropped, not kept for later.
  if (m_roleInterfaces.minimapPoints != nullptr) {
    m_roleInterfaces.minimapPoints->AddPointOfInterest(point, layer);
  }
}

void CLayerGame::RemoveMinimapPoint(const SFloatPair& point, CLayer* layer)
{
  if (m_roleInterfaces.minimapPoints != nullptr) {
    m_roleInterfaces.minimapPoints->RemovePointOfInterest(point, layer);
  }
}

void CLayerGame::SelectTeamMember(CLayerPart* member, bool add, bool shift, bool ctrl, bool doubleClick, int player)
{
  if (m_roleInterfaces.selection != nullptr) {
    m_roleInterfaces.selection->SelectTeamMember(member, add, shift, ctrl, doubleClick, player);
  }
}

void CLayerGame::SelectListForPlayer(const std::vector<CLayerPart*>& parts, int player)
{
  if (m_roleInterfaces.selection != nullptr) {
    m_roleInterfaces.selection->SelectListForPlayer(parts, player);
  }
}

bool CLayerGame::ShowEscapeMenu()
{
  // False covers two cases: there is no window interface, or the interface itself answered false.
  // The null test must stay on the left of the &&.
  return m_roleInterfaces.windowsOverPlay != nullptr && m_roleInterfaces.windowsOverPlay->ShowEscapeMenu();
}

void CLayerGame::ShowDeathWindow()
{
  if (m_roleInterfaces.windowsOverPlay != nullptr) {
    m_roleInterfaces.windowsOverPlay->ShowDeathWindow();
  }
}
