/*
 * Plays the sound that fits the ground at a part's position. Execute finds the part, works out the
 * point and asks the virtual GetSurfaceTypeAt for the surface, which a derived class can override
 * to observe the lookup. ChooseSound then maps the surface to a specialization or the default
 * sound.
 */
#include "scripting/actions/sound/PlaySoundBySurfaceTypeAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CPlaySoundBySurfaceTypeAction, 2.0f, CPositionedAction)

void CPlaySoundBySurfaceTypeAction::DeclareProperties(CPropertyBuilder<CPlaySoundBySurfaceTypeAction>& p)
{
  p.EnumOfList("Sound/Default Sound", &CPlaySoundBySurfaceTypeAction::m_defaultSound, "Sounds");
  p.ObjectArray("Sound/Specializations", &CPlaySoundBySurfaceTypeAction::m_specializations);
  TargetNameProperty(p, "Position/Position Relative To", &CPlaySoundBySurfaceTypeAction::m_relativeTo, "$Trigger")
      .AlternateName("Position");
}

namespace
{
CObjectArrayProperty& SpecializationsDescriptor()
{
  // Looked up once, by the name without its "Sound/" group; renaming the property in
  // DeclareProperties needs the same change here.
  static auto* descriptor = static_cast<CObjectArrayProperty*>(
      CPlaySoundBySurfaceTypeAction::GetStaticClassInfo()->FindProperty("Specializations"));
  return *descriptor;
}

int TruncatedToInt(float value)
{
  // Converting a float beyond the int range is undefined, so huge values give 0, as does NaN,
  // which fails the comparison. Others lose their fraction: -12.9 becomes -12.
  return std::fabs(value) < 2.0e9f ? static_cast<int>(value) : 0;
}
} // namespace

void CPlaySoundBySurfaceTypeAction::AddSpecialization(std::int32_t surfaceType, std::int32_t sound)
{
  // The old count is the index of the new entry: with 2 entries the array grows to 3 and index 2
  // is filled.
  const std::uint32_t count = m_specializations.GetCount();
  SpecializationsDescriptor().Resize(PropertyTarget(this), count + 1);
  m_specializations[count].Set(surfaceType, sound);
}

int CPlaySoundBySurfaceTypeAction::GetSurfaceTypeAt(CLayer* layer, int x, int y)
{
  return layer != nullptr ? layer->GetSurfaceTypeAt(x, y) : -1;
}

std::int32_t CPlaySoundBySurfaceTypeAction::ChooseSound(int surfaceType) const
{
  for (std::uint32_t i = 0; i < m_specializations.GetCount(); ++i) {
    // The first match wins, so a later entry for the same surface has no effect.
    if (m_specializations[i].GetSurfaceType() == surfaceType) {
      return m_specializations[i].GetSound();
    }
  }
  return m_defaultSound;
}

bool CPlaySoundBySurfaceTypeAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                            CLayerPart* instigator)
{
  CLayerPart* part =
      FindSingleTarget(layer, m_relativeTo.Get(), triggerPart, instigator, triggerAI, this, true, nullptr);
  // No single target means success without sound, and the surface lookup is skipped.
  if (part == nullptr) {
    return true;
  }
  SFloatPair point;
  GetWorldPoint(part, point, "");
  // With y at 100.5 and a height of 30, the lookup uses row 70.
  point.y -= GetHeight();
  const int surfaceType = GetSurfaceTypeAt(layer, TruncatedToInt(point.x), TruncatedToInt(point.y));
  part->PlaySound(ChooseSound(surfaceType));
  return true;
}
