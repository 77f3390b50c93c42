/*
 * Keeps one looping layer sound in step with the settings of a part. Update creates the sound once
 * a layer and a sound are known, and the setters then adjust or replace it. m_handle is the shared
 * state: -1 means there is no layer sound, and that alone lets Update make one.
 */
#include "ai/devices/AmbientSoundAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "sound/SoundBank.h"

namespace
{
CNamedList* GameSoundList()
{
  return &GetSoundBank();
}
} // namespace

IMPLEMENT_PERSISTENT(CAmbientSoundAI, 1.0f, CLayerPartAI)

void CAmbientSoundAI::DeclareProperties(CPropertyBuilder<CAmbientSoundAI>& p)
{
  p.Enum("Sound", &CAmbientSoundAI::m_sound, &GameSoundList).Setter(&CAmbientSoundAI::SetSound);
  p.Float("Ambient Inner Radius", &CAmbientSoundAI::m_innerRadius, 0.0f, 1, 0.0f, 5000.0f, 1.0f)
      .Unit("Pixels")
      .Setter(&CAmbientSoundAI::SetInnerRadius);
  p.Float("Ambient Outer Radius", &CAmbientSoundAI::m_outerRadius, 0.0f, 1, 0.0f, 5000.0f, 1.0f)
      .Unit("Pixels")
      .AlternateName("Ambient Radius")
      .Setter(&CAmbientSoundAI::SetOuterRadius);
  p.Float("Max Distance", &CAmbientSoundAI::m_maxDistance, 0.0f, 1, 0.0f, 500000.0f, 1.0f)
      .Unit("Pixels")
      .Setter(&CAmbientSoundAI::SetMaxDistance);
  p.Int("Layer Sound Handle", &CAmbientSoundAI::m_handle, -1);
}

CAmbientSoundAI::~CAmbientSoundAI()
{
  if (m_handle != -1 && m_layer != nullptr) {
    m_layer->DeleteAmbientSound(m_handle);
  }
}

bool CAmbientSoundAI::Begin(CLayerPart* owner)
{
  m_layer = owner != nullptr ? owner->GetLayer() : nullptr;
  if (m_layer != nullptr && m_layer->GetSaveData() != nullptr) {
    m_layer->GetSaveData()->AddUpdateMonitor(owner, 0, 0);
  }
  return true;
}

void CAmbientSoundAI::Update(CLayerPart* owner, float)
{
  // Begin may have run before the owner had a layer, so it is looked up again here.
  if (m_layer == nullptr && owner != nullptr) {
    m_layer = owner->GetLayer();
  }
  if (m_sound == 0 || m_handle != -1 || m_layer == nullptr) {
    return;
  }
  m_handle = m_layer->AddAmbientSound(m_sound, owner);
  if (m_handle == -1) {
    m_sound = 0; // the bank has no such sound: do not try again
    return;
  }
  // The distances are set before the start, so the sound does not begin with other values.
  ApplyParams();
  m_layer->StartAmbientSound(m_handle);
}

void CAmbientSoundAI::ApplyParams()
{
  if (m_handle != -1 && m_layer != nullptr) {
    // The radii add up: inner 100, outer 200 and maximum 500 give the layer 100, 300 and 800.
    const float minimum = m_innerRadius + m_outerRadius;
    m_layer->SetAmbientSoundParams(m_handle, m_innerRadius, minimum, minimum + m_maxDistance);
  }
}

void CAmbientSoundAI::SetSound(std::int32_t sound)
{
  if (m_handle != -1 && m_layer != nullptr) {
    m_layer->DeleteAmbientSound(m_handle);
  }
  // Resetting the handle is what makes the next Update create the new sound; with sound 0 it stays
  // silent.
  m_handle = -1;
  m_sound = sound;
}

void CAmbientSoundAI::SetInnerRadius(float radius)
{
  m_innerRadius = radius;
  ApplyParams();
}

void CAmbientSoundAI::SetOuterRadius(float radius)
{
  m_outerRadius = radius;
  ApplyParams();
}

void CAmbientSoundAI::SetMaxDistance(float distance)
{
  m_maxDistance = distance;
  ApplyParams();
}
