/*
 * Handles the host's order to end the briefing by setting the end flag on the open screen, and
 * registers the one shared message object that stands for this type.
 */
#include "frontend/messages/BriefingMessages.h"

#include "frontend/screens/BriefingScreen.h"
#include "world/LayerGame.h"

CEndBriefingMessage& CEndBriefingMessage::GetInstance()
{
  static CEndBriefingMessage message;
  return message;
}

bool CEndBriefingMessage::Receive(CNetPacket&, int)
{
  if (CBriefingScreen* screen = CBriefingScreen::FindOpen(GetLayerGame())) {
    screen->SetEndFlag();
  }
  return true;
}

void RegisterBriefingMessages(CNetPacket& hostToPlayer)
{
  hostToPlayer.RegisterMessage(&CEndBriefingMessage::GetInstance());
}
