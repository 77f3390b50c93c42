/*
 * Takes the ready question from the host alone and lets the handler answer it; with no handler it
 * goes unanswered but still counts as received.
 */
#include "net/ReadyQueryMessage.h"

#include "net/NetGameHandler.h"
#include "net/NetSession.h"

CReadyQueryMessage& CReadyQueryMessage::GetInstance()
{
  static CReadyQueryMessage message;
  return message;
}

bool CReadyQueryMessage::Receive(CNetPacket&, int player)
{
  if (player != CNetSession::kHostId) {
    return false;
  }
  if (INetGameHandler* handler = GetNetGameHandler()) {
    handler->AnswerReadyQuery();
  }
  return true;
}
