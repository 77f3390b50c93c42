/*
 * Supplies the one shared CLoadMapMessage, built on first use.
 */
#include "game/messages/LoadMapMessage.h"

CLoadMapMessage& CLoadMapMessage::GetInstance()
{
  static CLoadMapMessage message;
  return message;
}
