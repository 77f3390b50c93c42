/*
 * A message list that stays empty: adding discards its arguments, and clearing only truncates the
 * texts.
 */
#include "ui/OnScreenTextList.h"

COnScreenTextList::COnScreenTextList(int x, int y) : m_x(x), m_y(y) {}

void COnScreenTextList::AddLine(const char*, int, float) {}

void COnScreenTextList::Clear()
{
  m_lineCount = 0;
  for (SLine& line : m_lines) {
    line.text[0] = '\0';
  }
}
