/*
 * Steps a character through a loop of firing states. Update hands the step to the handler of
 * m_state, and the handlers lead from idle through raising, holding and recovering to finished,
 * from where Begin leads back to idle. m_weaponDefinition, set while idling and when the arm goes
 * up, tells the later states which weapon was fired without asking for the focus again.
 * m_playSequence serves both the raise and the recovery, so the old one is ended before another is
 * held. A sequence or wait that returns true from its Update is still running.
 */
#include "entities/ShootWeaponBehavior.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityBehaviorPlaySequenceOnce.h"
#include "entities/EntityBehaviorWait.h"
#include "entities/EntityCharacter.h"
#include "entities/ShootEntityBehavior.h"
#include "entities/actions/UseWeaponAction.h"
#include "graphics/Model.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"

#include <cmath>

CNamedList* ShootWeaponStateList()
{
  // Both the records and the list are static because callers get a bare pointer that must stay
  // valid after the return.
  static const SNamedRecord records[] = {{ShootWeaponFinished, "Finished", nullptr},
                                         {ShootWeaponRaisingArm, "Raising Arm", nullptr},
                                         {ShootWeaponHoldingBeam, "Holding Beam", nullptr},
                                         {ShootWeaponRecovering, "Recovering", nullptr},
                                         {ShootWeaponIdle, "Idle", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

IMPLEMENT_PERSISTENT(CShootWeaponBehavior, 3.0f, CEntityBehavior)

void CShootWeaponBehavior::DeclareProperties(CPropertyBuilder<CShootWeaponBehavior>& p)
{
  p.Object("Play Sequence", &CShootWeaponBehavior::m_playSequence,
           CEntityBehaviorPlaySequenceOnce::GetStaticClassInfo(), nullptr, 0);
  p.Embedded("Turn/Turn Behavior", &CShootWeaponBehavior::m_turnBehavior, 1);
  p.Embedded("Idle/Idle Behavior", &CShootWeaponBehavior::m_idleBehavior, 0);
  p.Enum("Debug/State", &CShootWeaponBehavior::m_state, &ShootWeaponStateList, nullptr, 3);
  p.AddDescriptor(new CIndexEnumProperty("Debug/Weapon Definition",
                                         CFieldAccess::Of(&CShootWeaponBehavior::m_weaponDefinition), 4,
                                         &GetInventoryDefinitionList, 3, false));
  p.Object("Debug/Wait Behavior", &CShootWeaponBehavior::m_waitBehavior, CEntityBehaviorWait::GetStaticClassInfo(),
           nullptr, 3);
}

CShootWeaponBehavior::CShootWeaponBehavior() = default;
CShootWeaponBehavior::~CShootWeaponBehavior() = default;

CEntityBehaviorPlaySequenceOnce* CShootWeaponBehavior::GetHeldSequence() const
{
  return m_playSequence.Get();
}

CEntityBehaviorWait* CShootWeaponBehavior::GetWaitBehavior() const
{
  return m_waitBehavior.Get();
}

bool CShootWeaponBehavior::IsIdle() const
{
  // Recovering still counts as busy although the shot is over, because the arm is on its way down.
  return m_state == ShootWeaponFinished || m_state == ShootWeaponIdle;
}

bool CShootWeaponBehavior::Begin(CEntityAnimated* entity)
{
  m_state = ShootWeaponIdle;
  m_turnBehavior.Begin(entity);
  m_idleBehavior.Begin(entity);
  return true;
}

bool CShootWeaponBehavior::Update(float step, CEntityAnimated* entity)
{
  auto* character = dynamic_cast<CEntityCharacter*>(entity);
  if (character == nullptr) {
    return true;
  }
  switch (m_state) {
  case ShootWeaponFinished:
    // The qualified name keeps a derived Begin from running here; the one of
    // CShootWeaponOnceBehavior would raise the arm again. The restart takes up this step, so
    // aiming resumes with the next one.
    CShootWeaponBehavior::Begin(character);
    break;
  case ShootWeaponIdle:
    UpdateIdle(step, character);
    break;
  case ShootWeaponRaisingArm:
    UpdateRaisingArm(step, character);
    break;
  case ShootWeaponHoldingBeam:
    UpdateHoldingBeam(step, character);
    break;
  case ShootWeaponRecovering:
    UpdateRecovering(step, character);
    break;
  default:
    // A state read from damaged data: start over.
    m_state = ShootWeaponFinished;
    break;
  }
  return true;
}

COrvaneWeaponInventoryItem* CShootWeaponBehavior::FindUsableWeapon(CEntityCharacter* character)
{
  CInventory& inventory = character->GetInventoryObject();
  // The cast gives null for an empty pointer as well as for an item of another kind, so one test
  // below covers both.
  auto* weapon = dynamic_cast<COrvaneWeaponInventoryItem*>(
      inventory.GetItem(inventory.GetFocusIndex(FindInventoryType("Primary"))));
  return weapon != nullptr && weapon->CanBeUsedBy(character) ? weapon : nullptr;
}

bool CShootWeaponBehavior::IsAimed(CEntityCharacter* character, const COrvaneWeaponInventoryItem& weapon)
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(&weapon);
  if (definition == nullptr) {
    return false;
  }
  const float bearing =
      character->GetRelativeBearing(*character->GetTargetingPoint(), character->GetWeaponOffset(), 1.0f);
  // The limit holds to either side and is exclusive: with 0.2, bearings of -0.1 and 0.1 pass and
  // 0.2 does not. A limit of 0 lets no shot through.
  return std::fabs(bearing) < definition->GetMaxShootAngle();
}

void CShootWeaponBehavior::UpdateIdle(float step, CEntityCharacter* character)
{
  // Turning and idling go on without a usable weapon too. The turn comes before IsAimed, so the
  // check sees the facing this step has left.
  m_turnBehavior.Update(step, character);
  m_idleBehavior.Update(step, character);
  COrvaneWeaponInventoryItem* weapon = FindUsableWeapon(character);
  if (weapon == nullptr) {
    return;
  }
  // Noted before the aim is checked, so GetWeaponDefinition names the usable weapon even while the
  // character is still turning.
  m_weaponDefinition = weapon->GetDefinitionIndex();
  if (IsAimed(character, *weapon)) {
    RaiseArm(character, *weapon);
  }
}

void CShootWeaponBehavior::RaiseArm(CEntityCharacter* character, COrvaneWeaponInventoryItem& weapon)
{
  // Set here as well because CShootWeaponOnceBehavior raises the arm without passing through
  // UpdateIdle.
  m_weaponDefinition = weapon.GetDefinitionIndex();
  character->SetLastDischargeDefinitionIndex(m_weaponDefinition);
  m_state = ShootWeaponRaisingArm;
  const char* sequence = weapon.GetDischargeSequence(character);
  // If the model lacks the sequence nothing is held, and UpdateRaisingArm fires the weapon itself
  // on the next step.
  HoldSequence(character, sequence, 1.0f, sequence, -1.0f);
}

void CShootWeaponBehavior::UpdateRaisingArm(float step, CEntityCharacter* character)
{
  if (CEntityBehaviorPlaySequenceOnce* playing = m_playSequence.Get()) {
    const bool running = playing->Update(step, character);
    // The character keeps turning while the arm goes up, also in the step in which the sequence
    // ends; hence the result is kept in a variable and tested afterwards.
    m_turnBehavior.Update(step, character);
    if (running) {
      return;
    }
  } else {
    // No raise to play: its triggers cannot fire the weapon, so it is used
    // here.
    CUseWeaponAction use;
    use.ResetProperties();
    CAction::Run(&use, character->GetLayer(), character, nullptr, character, this, nullptr);
  }
  // Both ways meet here, after a played raise and after a direct use; with nothing held the call
  // does nothing.
  EndHeldSequence(character);
  m_state = ShootWeaponHoldingBeam;
  m_waitBehavior.Reset(static_cast<CEntityBehaviorWait*>(CreateWaitBehavior(ShotDuration())));
}

// Reads the duration from the definition table by the stored index, so a change of focus during
// the raise does not alter it. An entry that is not of the expected kind gives 0.
float CShootWeaponBehavior::ShotDuration() const
{
  const auto* definition =
      dynamic_cast<COrvaneInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(m_weaponDefinition));
  return definition != nullptr ? definition->GetShotDuration() : 0.0f;
}

void CShootWeaponBehavior::UpdateHoldingBeam(float step, CEntityCharacter* character)
{
  // With no wait held, the arm recovers at once instead of the state being stuck.
  if (CEntityBehaviorWait* wait = m_waitBehavior.Get()) {
    if (wait->Update(step, character)) {
      return;
    }
    wait->End(character);
    m_waitBehavior.Reset(nullptr);
  }
  Recover(character);
}

void CShootWeaponBehavior::Recover(CEntityCharacter* character)
{
  const auto* definition =
      dynamic_cast<CInventoryItemDefinition*>(GetInventoryDefinitionTable().GetEntry(m_weaponDefinition));
  // Only a definition that is found and has the flag clear skips the recovery; with no definition
  // the arm still comes down.
  if (definition != nullptr && !definition->GetRecoverFromDischarge()) {
    m_state = ShootWeaponFinished;
    return;
  }
  // Searched by definition rather than by focus, as the focus may have moved since the shot. If
  // the item has left the inventory, "Shoot1" takes the place of its sequence.
  auto* weapon = dynamic_cast<COrvaneWeaponInventoryItem*>(
      character->GetInventoryObject().FindItemByDefinition(m_weaponDefinition));
  m_state = ShootWeaponRecovering;
  // The speed of -1 runs the sequence of the raise backwards, and "Idle" from frame 0 follows it.
  HoldSequence(character, weapon != nullptr ? weapon->GetDischargeSequence(character) : "Shoot1", -1.0f, "Idle", 0.0f);
}

void CShootWeaponBehavior::UpdateRecovering(float step, CEntityCharacter* character)
{
  // Without a held sequence the recovery ends in its first step. Finished then lasts until the
  // next Update, which is where the looping and the single-shot behaviour part ways.
  CEntityBehaviorPlaySequenceOnce* playing = m_playSequence.Get();
  if (playing != nullptr && playing->Update(step, character)) {
    return;
  }
  EndHeldSequence(character);
  m_state = ShootWeaponFinished;
}

void CShootWeaponBehavior::HoldSequence(CEntityCharacter* character, const char* name, float speed,
                                        const char* doneSequence, float doneFrame)
{
  // The old sequence gets its End before the new one gets its Begin, so the two never act on the
  // character at once.
  EndHeldSequence(character);
  CEntityBehavior* play = CreatePlaySequenceOnceBehavior(character, name, speed, doneSequence, doneFrame);
  m_playSequence.Reset(static_cast<CEntityBehaviorPlaySequenceOnce*>(play));
  if (play != nullptr) {
    play->Begin(character);
  }
}

void CShootWeaponBehavior::EndHeldSequence(CEntityCharacter* character)
{
  if (CEntityBehaviorPlaySequenceOnce* playing = m_playSequence.Get()) {
    // End must come before the reset, which gives up the object.
    playing->End(character);
    m_playSequence.Reset(nullptr);
  }
}

void CShootWeaponBehavior::DrawDebug(CEntityAnimated* entity, CFrameInterface* frame)
{
  CShootEntityBehavior::DrawShootAngle(entity, frame);
}
