/*
 * Moves an opacity factor toward the value that fits the item's on or off state, then runs the
 * base class's charge update. The holder's opacity is multiplied by the change of the factor
 * rather than set, so an opacity it has for other reasons is kept.
 */
#include "entities/orvane/OrvaneInvisBandInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_PERSISTENT(COrvaneInvisBandInventoryItem, 3.0f, COrvaneChargeInventoryItem)

void COrvaneInvisBandInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneInvisBandInventoryItem>& p)
{
  using C = COrvaneInvisBandInventoryItem;
  p.LegacyName("COrvaneChargedInventoryItem");
  p.Float("Debug/Target Opacity", &C::m_targetOpacity, 1.0f, 0);
  p.Float("Debug/Cur Opacity", &C::m_curOpacity, 1.0f, 0);
}

void COrvaneInvisBandInventoryItem::Update(CLayerPart* owner, CInventory* inventory, float step)
{
  m_targetOpacity = IsActive() ? kActiveOpacity : 1.0f;
  // A factor that is not a number differs from every target, so it gets to FadeHolder too and is
  // replaced there.
  if (m_curOpacity != m_targetOpacity) {
    FadeHolder(owner, step);
  }
  COrvaneChargeInventoryItem::Update(owner, inventory, step);
}

void COrvaneInvisBandInventoryItem::FadeHolder(CLayerPart* holder, float step)
{
  const float old = m_curOpacity;
  const float reach = kFadePerSecond * step;
  // The target caps the move: with steps of 0.5 seconds, 1.0 goes to 0.5 and then to 0.25, not to
  // 0.
  m_curOpacity =
      old < m_targetOpacity ? std::min(old + reach, m_targetOpacity) : std::max(old - reach, m_targetOpacity);
  // A saved factor may be anything: a factor of 0 or one that is not a
  // number cannot be divided out, so the holder then takes the new factor.
  if (!std::isfinite(old)) {
    m_curOpacity = m_targetOpacity;
  }
  auto* entity = dynamic_cast<CEntityAnimated*>(holder);
  if (entity == nullptr) {
    return;
  }
  const bool divisible = old != 0.0f && std::isfinite(old);
  // A holder at 0.8 goes to 0.4 when the factor moves from 1.0 to 0.5.
  entity->SetOpacity(divisible ? entity->GetOpacity() / old * m_curOpacity : m_curOpacity);
}
