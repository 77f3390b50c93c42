/*
 * Chooses between an ordinary explosion and a stun when the grenade ends. A set-stun message
 * stores whether to stun, for how long and on whose behalf; ExplodeOnDeath then reads those fields
 * and, if armed, collects the characters in reach and sends each a stun message. The grenade
 * listens to a source other than itself for as long as it holds the pointer.
 */
#include "entities/EntityGrenade.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/map/SortList2D.h"
#include "kernel/messages/SetStunMessage.h"
#include "kernel/messages/StunMessage.h"

#include <cmath>
#include <vector>

IMPLEMENT_PERSISTENT(CEntityGrenade, 1.0f, CEntityProjectile)

void CEntityGrenade::DeclareProperties(CPropertyBuilder<CEntityGrenade>& p)
{
  p.Byte("Debug/Should Stun", &CEntityGrenade::m_shouldStun, 0);
}

CEntityGrenade::CEntityGrenade() = default;

CEntityGrenade::~CEntityGrenade()
{
  // Stops listening, so the source does not keep a pointer to a grenade that is gone.
  SetStunSource(nullptr);
}

void CEntityGrenade::SetStunSource(CLayerPart* source)
{
  // Naming the same source again changes nothing, so the grenade is not added as a listener twice.
  if (m_stunSource == source) {
    return;
  }
  if (m_stunSource != nullptr) {
    m_stunSource->RemoveListener(this);
  }
  m_stunSource = source;
  if (source != nullptr && source != this) {
    source->AddListener(this);
  }
}

void CEntityGrenade::Notify(CPersistentObject* sender, const char* text)
{
  if (m_stunSource != nullptr && sender == static_cast<CPersistentObject*>(m_stunSource) &&
      CompareNoCase(text, "Delete") == 0) {
    // Its listener list goes with it.
    m_stunSource = nullptr;
  }
  CEntityProjectile::Notify(sender, text);
}

bool CEntityGrenade::HandleMessage(CAIMessage& message)
{
  if (CAIMessage::IsType(message, CSetStunMessage::kTypeName)) {
    if (const auto* arm = dynamic_cast<const CSetStunMessage*>(&message)) {
      m_shouldStun = arm->ShouldStun() ? 1 : 0;
      m_showEffect = arm->ShowsEffect() ? 1 : 0;
      m_stunDuration = arm->GetDuration();
      SetStunSource(arm->GetSource());
    }
  }
  return CLayerPart::HandleMessage(message);
}

void CEntityGrenade::ExplodeOnDeath()
{
  if (m_shouldStun == 0) {
    CEntityProjectile::ExplodeOnDeath();
    return;
  }
  const CModel* model = GetModel();
  if (model != nullptr && model->GetExplosionRadialDamage() > 0.0f) {
    StunCharactersAround(model->GetExplosionRadialDamage());
  }
}

namespace
{
struct SStunReach {
  float radialValue;
  std::vector<CLayerPart*> reached;
};

void CollectWithinStunReach(CLayerPart* part, void* context, float squaredDistance)
{
  auto& reach = *static_cast<SStunReach*>(context);
  const float distance = std::sqrt(squaredDistance);
  // Same as distance < radialValue - 0.5: for a value of 40, distance 39 gives 80 - 78 = 2 and is
  // in, while distance 39.5 gives 1 and is out.
  if (2.0f * reach.radialValue - 2.0f * distance > 1.0f && dynamic_cast<CEntityCharacter*>(part) != nullptr) {
    reach.reached.push_back(part);
  }
}
} // namespace

void CEntityGrenade::StunCharactersAround(float radialValue)
{
  CLayer* layer = GetLayer();
  CSortList2D* grid = layer != nullptr ? layer->GetGrid() : nullptr;
  if (grid == nullptr) {
    return;
  }
  SFloatPair position;
  GetPosition(position);
  SStunReach reach{radialValue, {}};
  // The query circle is twice the value, wider than the stun reach; the callback makes the exact
  // cut.
  grid->QuerySweptCircle(&CollectWithinStunReach, &reach, position, this, 2.0f * radialValue, kVerticalFactor,
                         ShapeKindCentre, LayerPartActive, 0, 0, false, nullptr);
  // Told once the query is done: a stunned character may act on the grid.
  for (CLayerPart* character : reach.reached) {
    // The part responsible is the source the throw named, else the thrower;
    // a stun does no damage, so the damage type is the first of the list.
    CLayerPart* stunner = m_stunSource != nullptr ? m_stunSource : GetCreatedBy();
    // The stunner is looked up again for each character, because Notify clears a source that is
    // deleted during the loop.
    CStunMessage stun(stunner, 0, m_showEffect != 0, m_stunDuration);
    character->HandleMessage(stun);
  }
}
