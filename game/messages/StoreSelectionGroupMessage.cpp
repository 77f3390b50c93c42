/*
 * Stores a selection group for the sending player under a one-byte group number.
 */
#include "game/messages/StoreSelectionGroupMessage.h"

#include "game/messages/PlayerCommandHandler.h"

CStoreSelectionGroupMessage& CStoreSelectionGroupMessage::GetInstance()
{
  static CStoreSelectionGroupMessage message;
  return message;
}

void CStoreSelectionGroupMessage::Apply(IPlayerCommandHandler& handler, std::uint8_t value, int player)
{
  // Groups 0 to 5 pass; 6 to 255 are ignored.
  if (value < kSelectionGroupCount) {
    handler.StoreSelectionGroup(value, player);
  }
}
