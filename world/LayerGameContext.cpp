// The layer game's answers to its parts' context that are not simply one of
// its own operations.

#include "world/LayerGame.h"

#include "graphics/Frame.h"
#include "kernel/PlayerViewTable.h"
#include "ui/OnScreenTextList.h"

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
  m_messageList->AddLine(text, displayMethod, width);
}

CNetPacket* CLayerGame::GetPacketToPlayer(int player)
{
  return GetPlayerViewTable()->GetPacketToPlayer(player);
}
