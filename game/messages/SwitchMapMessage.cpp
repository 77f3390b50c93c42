/*
 * Provides just the shared instance; the message's behavior comes from CMapNameMessage and the
 * SwitchesMap override.
 */
#include "game/messages/SwitchMapMessage.h"

CSwitchMapMessage& CSwitchMapMessage::GetInstance()
{
  static CSwitchMapMessage message;
  return message;
}
