/*
 * Appends objective lines in call order, storing null text as empty.
 */
#include "frontend/ObjectivesList.h"

void CObjectivesList::Add(const char* text, int state, int flags, bool required)
{
  m_lines.push_back(SLine{text != nullptr ? text : "", state, flags, required});
}
