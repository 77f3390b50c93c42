/*
 * Hands the host's vision state to the player's handler; a byte of 3 or more is ignored.
 */
#include "game/messages/VisionStateMessage.h"

CVisionStateMessage& CVisionStateMessage::GetInstance()
{
  static CVisionStateMessage message;
  return message;
}

void CVisionStateMessage::Apply(IHostReportHandler& handler, std::uint8_t value)
{
  // Vision states are 0 off, 1 choosing, 2 watching.
  if (value <= 2) {
    handler.SetVisionState(value);
  }
}
