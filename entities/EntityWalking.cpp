/*
 * Declares the walking character's firing flags and movement speed as properties; the speed is
 * stored as a number and shown by name through the list built here.
 */
#include "entities/EntityWalking.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CEntityWalking, 1.0f, CEntityCharacter)

void CEntityWalking::DeclareProperties(CPropertyBuilder<CEntityWalking>& p)
{
  p.Byte("Debug/Waiting For Discharge", &CEntityWalking::m_waitingForDischarge, 0);
  p.Byte("Debug/Still Shooting", &CEntityWalking::m_stillShooting, 0);
  p.Enum("Debug/Movement Speed", &CEntityWalking::m_movementSpeed, &CEntityWalking::GetMovementSpeedList, "Walk");
}

CNamedList* CEntityWalking::GetMovementSpeedList()
{
  // The numbers must stay equal to the EMovementSpeed values. The last record ends the table; its
  // 0 is also Walk's number, so the null name marks the end.
  static const SNamedRecord records[] = {{MovementWalk, "Walk", nullptr},
                                         {MovementRun, "Run", nullptr},
                                         {MovementCrouch, "Crouch", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}
