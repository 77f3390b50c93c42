/*
 * Gives the game ownership of one inventory item, deleting the one it replaces.
 */
#include "game/Orvane.h"

#include "items/InventoryItem.h"

void COrvane::SInfoItemDeleter::operator()(CInventoryItem* item) const
{
  delete item;
}

void COrvane::SetInfoItem(CInventoryItem* item)
{
  m_infoItem.reset(item);
}
