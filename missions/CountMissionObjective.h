#pragma once
// CCountMissionObjective: an objective completed once its count reaches
// "Count Before Success"; its line shows the count and the target, as the
// two integer placeholders of the text (count first).

#include "missions/StandardMissionObjective.h"

#include <string>

class CCountMissionObjective : public CStandardMissionObjective
{
  DECLARE_PERSISTENT(CCountMissionObjective)
public:
  const char* GetText() override;
  // Adds to the count; reaching the target caps the count there and
  // completes the objective with its actions (and the win check).
  void AddCount(CLayer* layer, int amount);
  int GetCurrentCount() const { return m_currentCount; }
  int GetCountBeforeSuccess() const { return m_countBeforeSuccess; }

private:
  std::int32_t m_countBeforeSuccess = 1;
  std::int32_t m_currentCount = 0;
  std::string m_formattedText;
};
