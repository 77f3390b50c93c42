/*
 * Sets the selected item from a received byte, but only when ReadOptionalDefinition accepts the
 * value and fills in the index.
 */
#include "game/messages/SetCurrentItemMessage.h"

CSetCurrentItemMessage& CSetCurrentItemMessage::GetInstance()
{
  static CSetCurrentItemMessage message;
  return message;
}

void CSetCurrentItemMessage::Apply(IHostReportHandler& handler, std::uint8_t value)
{
  int item = -1;
  if (ReadOptionalDefinition(handler, value, item)) {
    handler.SetSelectedItemIndex(item);
  }
}
