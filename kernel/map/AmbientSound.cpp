/*
 * Drives one looping sample from the distance between the listener and the emitter's centre.
 * Update first sees that a sample exists, then that the layer is the audible one, then that an
 * emitter is still known; UpdateAround then chooses between muted, positional and full sound. Two
 * flags carry state from step to step: m_shouldBePlaying asks for a restart when the sample is
 * found not playing, and m_muted records a pause made here. The listener registration at the
 * emitter has to change together with m_emitter.
 */
#include "kernel/map/AmbientSound.h"

#include "core/PropertyBuilder.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "sound/SoundBank.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSample.h"

#include <cmath>
#include <cstring>

IMPLEMENT_PERSISTENT(CAmbientSound, 1.0f, CPersistentObject)

void CAmbientSound::DeclareProperties(CPropertyBuilder<CAmbientSound>& p)
{
  // The sample, the layer and the positional flag are not declared here: Update makes the sample
  // and finds the layer again, and PrepareSample sets the flag.
  p.Int("Ambient Sound Index", &CAmbientSound::m_soundIndex, -1);
  p.ObjectRef("Who Started", &CAmbientSound::m_emitter, CLayerPart::GetStaticClassInfo());
  p.Float("Outer Ambient Radius", &CAmbientSound::m_outerRadius);
  p.Float("Max Distance", &CAmbientSound::m_maxDistance);
  p.Float("Inner Ambient Radius", &CAmbientSound::m_innerRadius);
  p.Float("Inner Ambient Radius Sqrd", &CAmbientSound::m_innerRadiusSquared);
  p.Float("Dest Occlusion Value", &CAmbientSound::m_destinationOcclusion);
  p.Float("Cur Occlusion Value", &CAmbientSound::m_currentOcclusion);
  p.Byte("Muted", &CAmbientSound::m_muted);
  p.Byte("ShouldBePlaying", &CAmbientSound::m_shouldBePlaying);
}

CAmbientSound::~CAmbientSound()
{
  if (m_sample != nullptr) {
    m_sample->Stop();
    GetSoundDevice()->DeleteSample(m_sample);
    m_sample = nullptr;
  }
  if (CLayerPart* emitter = GetEmitter()) {
    emitter->RemoveListener(this);
  }
}

CLayerPart* CAmbientSound::GetEmitter() const
{
  return m_emitter.Get();
}

bool CAmbientSound::CreateSample(int soundIndex)
{
  // A negative index never reaches the bank. On failure m_soundIndex keeps its old value, so
  // Update clears it itself.
  m_sample = soundIndex >= 0 ? GetSoundBank().CreateCopy(soundIndex) : nullptr;
  if (m_sample == nullptr) {
    return false;
  }
  m_soundIndex = soundIndex;
  // A copy of a bank sound not loaded yet would be completed at its first
  // play, taking the bank entry's loop and group over ours: complete it now.
  m_sample->EnsureLoaded();
  PrepareSample();
  return true;
}

void CAmbientSound::PrepareSample()
{
  m_sample->Set3D(true);
  // Set together with the sample's 3-D state, because UpdateAround switches that state off only
  // while this flag is set.
  m_positional = 1;
  m_sample->SetLooping(true);
  m_sample->SetGroup(kAmbientSoundGroup);
}

void CAmbientSound::SetEmitter(CLayerPart* part)
{
  // Removing before adding lets Update pass the current emitter again and still end with one
  // registration. A null part leaves m_layer as it was.
  if (CLayerPart* old = GetEmitter()) {
    old->RemoveListener(this);
  }
  m_emitter.Set(part);
  if (part != nullptr) {
    part->AddListener(this);
    m_layer = part->GetLayer();
  }
}

void CAmbientSound::ForgetEmitter(bool stopListening)
{
  if (CLayerPart* emitter = GetEmitter(); emitter != nullptr && stopListening) {
    emitter->RemoveListener(this);
  }
  m_emitter.Set(nullptr);
}

void CAmbientSound::Notify(CPersistentObject* sender, const char* text)
{
  CPersistentObject::Notify(sender, text);
  // Null is tested on its own: without an emitter, a null sender would compare equal to
  // GetEmitter().
  if (sender == nullptr || sender != GetEmitter() || text == nullptr) {
    return;
  }
  // A deleted part drops its listeners itself; one leaving scope stays.
  if (std::strcmp(text, "Delete") == 0) {
    ForgetEmitter(false);
  } else if (std::strcmp(text, "Leaving Scope") == 0) {
    ForgetEmitter(true);
  }
}

void CAmbientSound::AfterLoad()
{
  CPersistentObject::AfterLoad();
  if (CLayerPart* emitter = GetEmitter()) {
    emitter->AddListener(this);
  }
}

void CAmbientSound::SetParams(float innerRadius, float minimumDistance, float maximumDistance)
{
  if (m_sample != nullptr) {
    m_sample->SetDistances(minimumDistance, maximumDistance, true);
  }
  // The radii are kept even without a sample, so that Update can hand them to one made later. The
  // outer radius is the sample's minimum distance.
  m_outerRadius = minimumDistance;
  m_maxDistance = maximumDistance;
  m_innerRadius = innerRadius;
  m_innerRadiusSquared = innerRadius * innerRadius;
}

// Map y becomes negative z at height 0: a centre of (100, 40) gives (100, 0, -40). There is no
// null check, so callers make sure of an emitter first.
SSoundPoint CAmbientSound::EmitterPoint() const
{
  SFloatPair centre;
  GetEmitter()->GetCenter(centre);
  return SSoundPoint{centre.x, 0.0f, -centre.y};
}

void CAmbientSound::Start()
{
  if (m_sample != nullptr && m_layer != nullptr && m_layer == CLayer::GetAudibleLayer()) {
    if (GetEmitter() != nullptr) {
      m_sample->PlayAt(EmitterPoint(), 0);
    } else {
      m_sample->Play(0);
    }
  }
  // Set even when nothing could be played, so that a later Update starts the sound once its layer
  // is heard and the listener is in range.
  m_shouldBePlaying = 1;
}

void CAmbientSound::StopPlaying()
{
  if (m_sample != nullptr) {
    m_sample->Stop();
  }
  m_shouldBePlaying = 0;
}

// Leaves m_shouldBePlaying alone, so a muted sound can resume. The flag is set even without a
// sample.
void CAmbientSound::Mute()
{
  if (m_muted == 0) {
    if (m_sample != nullptr) {
      m_sample->SetPaused(true);
    }
    m_muted = 1;
  }
}

void CAmbientSound::Update(const SSoundPoint& listener, float seconds)
{
  if (m_sample == nullptr && m_soundIndex != -1) {
    // Made again after loading: a saved sound has no sample.
    if (CreateSample(m_soundIndex)) {
      // Called for its side effect: it sets m_layer from the emitter, which the layer test below
      // needs.
      SetEmitter(GetEmitter());
      m_sample->SetDistances(m_outerRadius, m_maxDistance, true);
      if (m_muted != 0) {
        m_sample->SetPaused(true);
      }
      m_shouldBePlaying = 1;
    } else {
      // Without an index the next steps do not try the bank again.
      m_soundIndex = -1;
      ForgetEmitter(true);
    }
  }
  if (m_layer == nullptr && GetEmitter() != nullptr) {
    m_layer = GetEmitter()->GetLayer();
  }
  if (m_layer != CLayer::GetAudibleLayer()) {
    Mute();
    return;
  }
  if (m_sample == nullptr) {
    return;
  }
  if (GetEmitter() != nullptr) {
    UpdateAround(listener, seconds);
  } else if (m_sample->IsPlaying()) {
    // The emitter was deleted or left scope, so the loop ends here instead of playing on without a
    // place.
    m_sample->Stop();
    m_shouldBePlaying = 0;
  }
}

void CAmbientSound::UpdateAround(const SSoundPoint& listener, float seconds)
{
  // A muted sample is left to the end of the method, which lifts the pause before starting it.
  if (m_shouldBePlaying != 0 && !m_sample->CheckPlaying() && m_muted == 0) {
    Start();
  }
  const SSoundPoint emitter = EmitterPoint();
  const float factor = GetSoundDevice()->GetDistanceFactor();
  // With factor 0.5, a listener at (130, 20, -40) and an emitter at (100, 0, -40) give 15, 10 and
  // 0, squared 325. A maximum of 18 (324) mutes the sound; a maximum of 20 (400) keeps it.
  const float dx = (listener.x - emitter.x) * factor;
  const float dy = listener.y * factor;
  const float dz = (listener.z - emitter.z) * factor;
  const float squared = dx * dx + dy * dy + dz * dz;
  const float maximum = m_sample->GetMaxDistance();
  if (squared >= maximum * maximum) {
    Mute();
    return;
  }
  if (squared >= m_innerRadiusSquared) {
    m_positional = 1;
    m_sample->SetPosition(emitter, true);
    MoveOcclusion(seconds);
  } else if (m_positional != 0) {
    m_positional = 0;
    m_sample->Set3D(false);
  }
  // Resumes only after position and mode are set, so the sound does not come back at its old
  // place.
  if (m_muted != 0) {
    m_sample->SetPaused(false);
    if (!m_sample->IsPlaying()) {
      Start();
    }
    m_muted = 0;
  }
}

void CAmbientSound::MoveOcclusion(float seconds)
{
  if (m_currentOcclusion == m_destinationOcclusion) {
    return;
  }
  const float step = kObstructionRate * seconds;
  if (m_currentOcclusion < m_destinationOcclusion) {
    // At 6000 per second a step of 0.05 s moves 300: from 0 toward 500 the value goes to 300, then
    // is held at exactly 500, which the equality test above needs to stop.
    m_currentOcclusion = std::fmin(m_currentOcclusion + step, m_destinationOcclusion);
  } else {
    m_currentOcclusion = std::fmax(m_currentOcclusion - step, m_destinationOcclusion);
  }
  m_sample->SetObstruction(static_cast<int>(std::lround(m_currentOcclusion)), kObstructionLowFrequencyRatio);
}
