/*
 * Recalls a selection group for the sending player from a one-byte group number.
 */
#include "game/messages/RecallSelectionGroupMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CRecallSelectionGroupMessage& CRecallSelectionGroupMessage::GetInstance()
{
  static CRecallSelectionGroupMessage message;
  return message;
}

void CRecallSelectionGroupMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  // Groups 0 to 5 pass; 6 to 255 are ignored.
  if (value < kSelectionGroupCount) {
    handler.RecallSelectionGroup(value, player);
  }
}
