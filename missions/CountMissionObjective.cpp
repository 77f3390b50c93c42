/*
 * Adds to a count and completes the objective once the count reaches its target.
 */
#include "missions/CountMissionObjective.h"

#include "core/LineTextFormat.h"
#include "core/PropertyBuilder.h"

#include <limits>

IMPLEMENT_PERSISTENT(CCountMissionObjective, 1.0f, CStandardMissionObjective)

void CCountMissionObjective::DeclareProperties(CPropertyBuilder<CCountMissionObjective>& p)
{
  p.Int("Count Before Success", &CCountMissionObjective::m_countBeforeSuccess, 1, 1, 1, 1000);
  p.Int("Current Count", &CCountMissionObjective::m_currentCount, 0, 0);
}

const char* CCountMissionObjective::GetText()
{
  const SLineTextArgument arguments[] = {{'d', m_currentCount, nullptr}, {'d', m_countBeforeSuccess, nullptr}};
  // The text is kept in a member because the caller receives a pointer into it; the next call
  // rewrites it.
  m_formattedText = FormatLineText(GetLineText(), arguments, 2);
  return m_formattedText.c_str();
}

void CCountMissionObjective::AddCount(CLayer* layer, int amount)
{
  // The wider sum cannot overflow: count 5 plus 2147483647 gives 2147483652, which a target of 10
  // caps to 10.
  const long long sum = static_cast<long long>(m_currentCount) + amount;
  if (sum >= m_countBeforeSuccess) {
    m_currentCount = m_countBeforeSuccess;
    SetStatus(layer, StatusComplete, true);
    return;
  }
  // Negative amounts may take the count below 0, down to the smallest 32-bit value.
  m_currentCount = sum < std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::min()
                                                                  : static_cast<std::int32_t>(sum);
}
