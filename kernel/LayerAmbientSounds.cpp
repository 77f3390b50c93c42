// The layer's ambient sounds: the operations on its record's list and their
// per-step update while the layer is heard.

#include "kernel/Layer.h"
#include "kernel/map/AmbientSound.h"

#include "sound/SoundDevice.h"

// Looks up the record's ambient sounds by index and drives them. Starting, deleting and setting
// parameters go through GetAmbientSoundAt, which turns a negative index into null before the cast
// to unsigned could make it a huge one. The per-step update walks the record's list directly.
CAmbientSound* CLayer::GetAmbientSoundAt(int index) const
{
  return index >= 0 ? m_record.GetAmbientSound(static_cast<std::uint32_t>(index)) : nullptr;
}

int CLayer::AddAmbientSound(int soundIndex, CLayerPart* emitter)
{
  auto* sound = new CAmbientSound();
  sound->ResetProperties();
  // Without a sample the sound never reaches the record, so it is still owned here and must be
  // freed.
  if (!sound->CreateSample(soundIndex)) {
    delete sound;
    return -1;
  }
  sound->SetEmitter(emitter);
  return m_record.PutAmbientSound(sound);
}

void CLayer::DeleteAmbientSound(int index)
{
  if (GetAmbientSoundAt(index) != nullptr) {
    m_record.DeleteAmbientSound(static_cast<std::uint32_t>(index));
  }
}

void CLayer::StartAmbientSound(int index)
{
  if (CAmbientSound* sound = GetAmbientSoundAt(index)) {
    sound->Start();
  }
}

void CLayer::SetAmbientSoundParams(int index, float innerRadius, float minimumDistance, float maximumDistance)
{
  if (CAmbientSound* sound = GetAmbientSoundAt(index)) {
    sound->SetParams(innerRadius, minimumDistance, maximumDistance);
  }
}

void CLayer::UpdateAmbientSounds(float seconds)
{
  if (GetAudibleLayer() != this || m_record.GetAmbientSoundCount() == 0) {
    return;
  }
  const SSoundPoint listener = GetSoundDevice()->GetListenerPosition();
  for (std::uint32_t i = 0; i < m_record.GetAmbientSoundCount(); ++i) {
    // Empty slots count towards the list's length, so a null entry is passed over and the walk
    // goes on.
    if (CAmbientSound* sound = m_record.GetAmbientSound(i)) {
      sound->Update(listener, seconds);
    }
  }
}
