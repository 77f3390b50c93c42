/*
 * Records an opening and refuses others until Close, so the count covers accepted openings only.
 */
#include "frontend/hooks/EndGameMenuRecord.h"

bool OpenEndGameMenuRecord(CEndGameMenuRecord& menu, bool mode, const char* text)
{
  if (menu.m_open) {
    return false;
  }
  menu.m_open = true;
  menu.m_mode = mode;
  menu.m_text = text != nullptr ? text : "";
  ++menu.m_openCount;
  return true;
}
