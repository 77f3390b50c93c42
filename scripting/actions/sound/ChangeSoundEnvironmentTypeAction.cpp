/*
 * Passes the number of a named room environment to the sound device; layer, trigger and instigator
 * play no part, since the setting is made on the device itself.
 */
#include "scripting/actions/sound/ChangeSoundEnvironmentTypeAction.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "sound/SoundDevice.h"

IMPLEMENT_PERSISTENT(CChangeSoundEnvironmentTypeAction, 1.0f, CAction)

CNamedList* CChangeSoundEnvironmentTypeAction::GetEnvironmentList()
{
  // These values go to SetEAXEnvironment unchanged, so a number must keep its meaning for the
  // device. The last record ends the table by its null name, not by its 0, which "Generic" uses
  // too.
  static const SNamedRecord records[] = {
      {0, "Generic", nullptr},     {1, "Padded Cell", nullptr},     {2, "Room", nullptr},
      {3, "Bathroom", nullptr},    {4, "Living Room", nullptr},     {5, "Stone Room", nullptr},
      {6, "Auditorium", nullptr},  {7, "Concert Hall", nullptr},    {8, "Cave", nullptr},
      {9, "Arena", nullptr},       {10, "Hangar", nullptr},         {11, "Carpeted Hallway", nullptr},
      {12, "Hallway", nullptr},    {13, "Stone Corridor", nullptr}, {14, "Alley", nullptr},
      {15, "Forest", nullptr},     {16, "City", nullptr},           {17, "Mountains", nullptr},
      {18, "Quarry", nullptr},     {19, "Plain", nullptr},          {20, "Parking Lot", nullptr},
      {21, "Sewer Pipe", nullptr}, {22, "Under Water", nullptr},    {23, "Drugged", nullptr},
      {24, "Dizzy", nullptr},      {25, "Psychotic", nullptr},      {0, nullptr, nullptr}};
  // Static, because callers get a pointer to the list that has to outlive this call.
  static CRecordTableList list(records);
  return &list;
}

void CChangeSoundEnvironmentTypeAction::DeclareProperties(CPropertyBuilder<CChangeSoundEnvironmentTypeAction>& p)
{
  p.Enum("Environment Type", &CChangeSoundEnvironmentTypeAction::m_environmentType,
         &CChangeSoundEnvironmentTypeAction::GetEnvironmentList, "Generic");
}

bool CChangeSoundEnvironmentTypeAction::Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*)
{
  // Without a sound device nothing is set and the action still succeeds, so scripts run the same
  // way with and without sound.
  if (CSoundDevice* device = GetSoundDevice()) {
    device->SetEAXEnvironment(m_environmentType);
  }
  return true;
}
