/*
 * Adds an inventory, a home position and the memory of the last weapon discharge to a movable
 * entity. A step runs the inventory first and the movement after it. The stored discharge offset
 * is relative to facing 0 and is turned by the present facing when asked for. The item questions
 * all end in CInventoryItem::CanBeUsedBy, which weighs readiness, ammunition and battery charge.
 */
#include "entities/EntityCharacter.h"

#include "core/GameApplication.h"
#include "core/PropertyBuilder.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/AIBase.h"

#include <cmath>

IMPLEMENT_PERSISTENT_ABSTRACT(CEntityCharacter, 6.0f, CEntityMovable)

void CEntityCharacter::DeclareProperties(CPropertyBuilder<CEntityCharacter>& p)
{
  p.Embedded("Inventory/Inventory", &CEntityCharacter::m_inventory);
  p.Float("Home Pos X", &CEntityCharacter::m_homeX, 0.0f);
  p.Float("Home Pos Y", &CEntityCharacter::m_homeY, 0.0f);
  p.Bit("Inventory/Weapons Use Amo", &CEntityCharacter::m_flags, kWeaponsUseAmmunition, 0);
  p.Float("LastDischargePosX", &CEntityCharacter::m_lastDischargeX, 0.0f);
  p.Float("LastDischargePosY", &CEntityCharacter::m_lastDischargeY, 0.0f);
  p.Int("LastDischargeDefIndex", &CEntityCharacter::m_lastDischargeDefinition, -1);
  p.String("LastDischargeSequenceName", &CEntityCharacter::m_lastDischargeSequence);
}

CEntityCharacter::CEntityCharacter() = default;
CEntityCharacter::~CEntityCharacter() = default;

// --- Steps ---

void CEntityCharacter::Update(float step)
{
  if ((GetFlags() & LayerPartActive) == 0) {
    return;
  }
  UpdateInventory(step);
  UpdateMovable(step);
}

void CEntityCharacter::UpdateOnGround(float step)
{
  // Damage comes before the active test in Update, so a character it leaves inactive gets no
  // inventory or movement step this time.
  TakeGroundDamage(step);
  // The qualified name calls this class's own Update, not an override in a derived class.
  CEntityCharacter::Update(step);
}

void CEntityCharacter::UpdateInventory(float step)
{
  const CGameApplication* application = GetApplication();
  // A pause stops the inventory here but not UpdateMovable. Without an application the game counts
  // as not paused.
  if (application != nullptr && application->IsPaused()) {
    return;
  }
  m_inventory.Update(this, step);
}

void CEntityCharacter::OnEnterLayer(CLayer* layer)
{
  m_inventory.UpdateHudRenderers(this, layer);
  for (std::uint32_t i = 0; i < GetAICount(); ++i) {
    // An AI slot may be empty, so each one is tested.
    if (CAIBase* ai = GetAI(i)) {
      ai->OnEnterLayer(this, layer);
    }
  }
}

// --- Positions ---

void CEntityCharacter::StoreHomePosition()
{
  SFloatPair position;
  GetPosition(position);
  m_homeX = position.x;
  m_homeY = position.y;
}

void CEntityCharacter::SetLastDischarge(const SFloatPair& offset, const char* sequenceName)
{
  // Expects the offset as it is at facing 0, since the getters do the turning. The definition
  // index is not touched here.
  m_lastDischargeX = offset.x;
  m_lastDischargeY = offset.y;
  m_lastDischargeSequence = sequenceName;
}

const SFloatPair* CEntityCharacter::GetWeaponOffset() const
{
  float facing = GetFacing();
  const CModel* model = GetModel();
  // Without a model or a sequence of that name, the exact facing is used below.
  const int index = model != nullptr ? model->FindSequence(m_lastDischargeSequence.GetText()) : -1;
  if (const CRotationSequence* sequence =
          index >= 0 ? model->GetSequence(static_cast<std::uint32_t>(index)) : nullptr) {
    // The weapon was drawn at the rotation that shows the facing.
    facing = sequence->GetAngleOfRotation(sequence->GetRotationForAngle(facing));
  }
  // Exact functions: the table ones read a step ahead, which would turn an
  // offset at facing 0.
  const float cosine = std::cos(facing);
  const float sine = std::sin(facing);
  m_turnedWeaponOffset.x = cosine * m_lastDischargeX - sine * m_lastDischargeY;
  // An offset of (10, 0) at a quarter turn becomes (0, 10) before y is scaled by the vertical
  // factor.
  m_turnedWeaponOffset.y = (sine * m_lastDischargeX + cosine * m_lastDischargeY) * kInverseVerticalFactor;
  // Points at a member that the next call overwrites, so copy the value if it must last.
  return &m_turnedWeaponOffset;
}

bool CEntityCharacter::GetDischargeOffset(SFloatPair& offset) const
{
  const float facing = GetFacing();
  const float cosine = std::cos(facing);
  const float sine = std::sin(facing);
  // Unlike GetWeaponOffset, this uses the exact facing and leaves y unscaled: (10, 0) at a quarter
  // turn gives (0, 10).
  offset.x = cosine * m_lastDischargeX - sine * m_lastDischargeY;
  offset.y = sine * m_lastDischargeX + cosine * m_lastDischargeY;
  return true;
}

// --- Items ---

CInventoryItemDefinition* CEntityCharacter::GetLastDischargeItemDefinition() const
{
  // Null when the entry is not an inventory item definition, so callers must test the result.
  return dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(m_lastDischargeDefinition));
}

bool CEntityCharacter::CanUseItem(int inventoryType)
{
  // The item in focus for the type is the one tested; when there is none the answer is false.
  return CanUseItemObject(m_inventory.GetItem(m_inventory.GetFocusIndex(inventoryType)));
}

bool CEntityCharacter::CanUseItemObject(const CInventoryItem* item)
{
  return item != nullptr && item->CanBeUsedBy(this);
}

// The item's rule lives with the characters: it is theirs to decide what
// their weapons need.
bool CInventoryItem::CanBeUsedBy(CLayerPart* part) const
{
  auto* character = dynamic_cast<CEntityCharacter*>(part);
  if (character == nullptr || !IsReady(character)) {
    return false;
  }
  // Characters whose weapons need no ammunition pass here, before the definition is looked at.
  if (!character->WeaponsUseAmmunition()) {
    return true;
  }
  const CInventoryItemDefinition* definition = GetDefinition();
  if (definition == nullptr || definition->GetProjectileModel() == 0) {
    return false;
  }
  if (!definition->UsesAmmunition()) {
    // A cost is a negative energy: at -5 a charge of 5 will do and 4 will not. With zero or
    // positive energy even an empty battery passes.
    return !(GetBatteryCharge(character->GetInventory()) < -definition->GetEnergy());
  }
  // Having exactly the needed rounds is enough: 3 of 3 passes, 2 of 3 does not.
  return GetAmmunitionCount(character, definition) >= definition->GetRoundsNeeded();
}
