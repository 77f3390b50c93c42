/*
 * Shows one chosen frame of the entity's current sequence, all within Begin.
 */
#include "entities/EntityBehaviorSetCurFrame.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

#include <algorithm>
#include <climits>

IMPLEMENT_PERSISTENT(CEntityBehaviorSetCurFrame, 1.0f, CEntityBehavior)

void CEntityBehaviorSetCurFrame::DeclareProperties(CPropertyBuilder<CEntityBehaviorSetCurFrame>&) {}

// The cap keeps the cast in range: 4294967295 becomes INT_MAX instead of a negative index.
bool CEntityBehaviorSetCurFrame::Begin(CEntityAnimated* entity)
{
  // An index beyond any sequence becomes frame 0 in the setter.
  entity->SetFrameIndex(static_cast<int>(std::min<std::uint32_t>(m_frameIndex, INT_MAX)));
  return false;
}
