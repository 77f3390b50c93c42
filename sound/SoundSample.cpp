/*
 * Implements the part of a sample that does not depend on the output: its settings, deferred
 * loading, copies and the decision whether a play request may start. A sample may wait with a file
 * name or with a source to copy, and EnsureLoaded settles either one before the sound data is
 * needed. StartPlay checks pause, mute, volume and the group's limit, then lists the sample or
 * passes an overlapping play to a chain of duplicates. Release undoes all of it and must run
 * before the sample is filled again.
 */
#include "sound/SoundSample.h"

#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "core/Stream.h"
#include "platform/AudioVolume.h"
#include "sound/SoundDevice.h"

CSoundSample::~CSoundSample() = default;

// Flags other than looping, paused and loaded survive, so 3-D mode stays as it was. The duplicate
// pointer is dropped without deleting it, which is why LoadFile and CopyFrom call Release first.
bool CSoundSample::Init()
{
  // A sample still listed (finished but not yet counted) leaves the playing
  // list first: clearing its link would cut the list behind it.
  GetSoundDevice()->RemovePlaying(this);
  m_frequency = kUnloadedFrequency;
  m_fileFrequency = kUnloadedFrequency;
  m_flags &= ~(kFlagLooping | kFlagPaused | kFlagLoaded);
  m_volume = 0;
  m_loadedBytes = 0;
  m_group = 0;
  m_duplicate = nullptr;
  m_channelStamp = 0;
  m_next = nullptr;
  m_pan = 0;
  m_position = SSoundPoint{};
  m_minDistance = kDefaultMinDistance;
  m_maxDistance = kDefaultMaxDistance;
  m_obstructionLevel = -1;
  m_obstructionRatio = 0.0f;
  m_occlusionLevel = -1;
  m_occlusionRatio = 0.0f;
  m_occlusionRoomRatio = 0.0f;
  return true;
}

bool CSoundSample::CopyFrom(CSoundSample* source)
{
  if (source == nullptr || source == this) {
    return false;
  }
  if (source->IsPending()) {
    // The source has no data to share yet, so only the pointer is kept and EnsureLoaded finishes
    // the copy. The source is not owned and has to stay alive until then.
    m_pendingCopy = source;
    return false;
  }
  Release();
  Init();
  m_group = source->m_group;
  m_flags = source->m_flags & ~(kFlagPaused | kFlagLooping);
  m_frequency = source->m_frequency;
  m_fileFrequency = source->m_fileFrequency;
  m_userIndex = source->m_userIndex;
  m_volume = source->m_volume;
  m_minDistance = source->m_minDistance;
  m_maxDistance = source->m_maxDistance;
  m_position = source->m_position;
  m_pan = 0;
  // A copy shares the source's data: it never counts as loaded bytes.
  m_loadedBytes = 0;
  if (!CopyBufferFrom(source)) {
    return false;
  }
  ApplyPan(0);
  SetBufferVolume(GetSoundDevice()->ScaleVolume(m_volume + GetSoundDevice()->GetDuckOffset()));
  return true;
}

bool CSoundSample::Set3D(bool on)
{
  SetFlag(kFlag3D, on);
  Apply3DMode(on);
  return true;
}

bool CSoundSample::SetPosition(const SSoundPoint& point, bool commit)
{
  if (!Is3D()) {
    Set3D(true);
  }
  m_position = point;
  return ApplyPosition(commit);
}

bool CSoundSample::SetDistances(float minimum, float maximum, bool commit)
{
  m_minDistance = minimum;
  m_maxDistance = maximum;
  return ApplyDistances(commit);
}

bool CSoundSample::SetFrequency(int hertz)
{
  // The output takes 100 to 100000 Hz; the sample records what it plays at.
  m_frequency = ClampFrequency(hertz);
  return ApplyFrequency(m_frequency);
}

bool CSoundSample::SetPan(int pan)
{
  EnsureLoaded();
  if (pan == m_pan) {
    return true;
  }
  m_pan = pan;
  return ApplyPan(pan);
}

// False means nothing was playing, and the sample may still be listed. Release and StopAll
// therefore remove it themselves.
bool CSoundSample::Stop()
{
  if (!IsPlaying()) {
    return false;
  }
  GetSoundDevice()->RemovePlaying(this);
  StopBuffer();
  return true;
}

bool CSoundSample::Release()
{
  Stop();
  CSoundDevice* device = GetSoundDevice();
  device->RemovePlaying(this);
  if (m_loadedBytes != 0) {
    device->RemoveLoadedBytes(m_loadedBytes);
    m_loadedBytes = 0;
  }
  DeleteMemoryStreamPath(m_pendingName.c_str());
  m_pendingName.clear();
  m_pendingCopy = nullptr;
  if (m_duplicate != nullptr) {
    // DeleteSample releases the duplicate too, so the whole chain of duplicates goes with it.
    device->DeleteSample(m_duplicate);
    m_duplicate = nullptr;
  }
  ReleaseBuffer();
  m_flags &= ~kFlagLoaded;
  m_obstructionLevel = -1;
  m_occlusionLevel = -1;
  return true;
}

bool CSoundSample::LoadFile(const char* name, bool looping, bool deferred, std::uint32_t openFlags)
{
  // Release rather than only Stop: data loaded before leaves the device's
  // count instead of being counted twice.
  Release();
  Init();
  if (name == nullptr) {
    return false;
  }
  // A deferred load returns true without looking for the file; a missing one shows only when
  // EnsureLoaded loads it.
  if (deferred) {
    m_pendingName = name;
    m_pendingOpenFlags = openFlags;
    SetFlag(kFlagLooping, looping);
    return true;
  }
  if (!Load(name, openFlags)) {
    // Without a sound output nothing loads, and the file is not at fault.
    // Bytes read ahead into memory name their file after the stream's prefix.
    const bool silent = GetSoundDevice()->GetMixer() == nullptr;
    if (!silent && (FileExists(name, openFlags) || ParseMemoryStreamPath(name) != nullptr)) {
      LogContentProblem(name, "sound refused: not a sound the game can decode");
    }
    return false;
  }
  SetFlag(kFlagLoaded, true);
  SetFlag(kFlagLooping, looping);
  CSoundDevice* device = GetSoundDevice();
  device->AddLoadedBytes(m_loadedBytes);
  m_pendingCopy = nullptr;
  m_volume = 0;
  // A sound loaded during a duck starts lowered: with SFx factor 1 its volume is -400.
  SetBufferVolume(device->ScaleVolume(device->GetDuckOffset()));
  m_pan = 0;
  ApplyPan(0);
  m_fileFrequency = m_frequency;
  return true;
}

// With now false the file's bytes are read into memory but not decoded. The pending name then
// points at that stream, so a second call finds it and returns. If the read fails, the plain name
// stays and the first use goes to the file.
void CSoundSample::Preload(bool now)
{
  if (now) {
    EnsureLoaded();
    return;
  }
  if (m_pendingName.empty() || ParseMemoryStreamPath(m_pendingName.c_str()) != nullptr) {
    return;
  }
  CMemoryStream* stream = OpenMemoryStream(m_pendingName.c_str(), m_pendingOpenFlags);
  if (stream == nullptr) {
    return;
  }
  m_pendingName = MakeMemoryStreamPath(stream, m_pendingName.c_str());
}

void CSoundSample::EnsureLoaded()
{
  if (!m_pendingName.empty()) {
    // The name moves out of the member because LoadFile calls Release, which deletes the memory
    // stream named by m_pendingName. Left there, the bytes read ahead would be gone before
    // decoding.
    const std::string name = std::move(m_pendingName);
    m_pendingName.clear();
    LoadFile(name.c_str(), IsLooping(), false, m_pendingOpenFlags);
    // Bytes read into memory by Preload(false) served their one decode.
    DeleteMemoryStreamPath(name.c_str());
    return;
  }
  if (m_pendingCopy != nullptr) {
    CSoundSample* source = m_pendingCopy;
    m_pendingCopy = nullptr;
    source->EnsureLoaded();
    CopyFrom(source);
  }
}

void CSoundSample::PlayAt(const SSoundPoint& point, int mode)
{
  SetPosition(point, true);
  Play(mode);
}

// True means the sample itself is listed and may start; false means the play was refused or handed
// to a duplicate.
bool CSoundSample::StartPlay(int mode)
{
  CSoundDevice* device = GetSoundDevice();
  // Taken off first so that a restart does not count against its own limit: with 16 listed and a
  // limit of 16, the sample sees 15 and passes.
  device->RemovePlaying(this);
  if (IsPaused() || device->IsMuted() || device->GetMasterVolume() < CSoundDevice::kSilentMasterVolume) {
    return false;
  }
  if (device->CountPlaying(m_group) >= device->GetChannelLimit()) {
    return false;
  }
  EnsureLoaded();
  if ((mode & kPlayOverlap) != 0 && IsPlaying()) {
    if (CSoundSample* channel = GetChannel()) {
      channel->Play(mode);
    }
    return false;
  }
  if (IsLooping() && IsPlaying()) {
    return false;
  }
  SetBufferVolume(device->ScaleVolume(m_volume + device->GetDuckOffset()));
  device->AddPlaying(this);
  return true;
}

// Finds a free sample along the duplicate chain, adding a copy at the end when all are busy. If
// the sample plays at stamp 5, its idle duplicate is returned; a second request at stamp 5 gets
// null. At the group's limit, or when no copy can be made, the sample itself is returned with 3-D
// mode off.
CSoundSample* CSoundSample::GetChannel()
{
  CSoundDevice* device = GetSoundDevice();
  if (m_channelStamp == device->GetUpdateStamp()) {
    return nullptr;
  }
  m_channelStamp = device->GetUpdateStamp();
  if (device->CountPlaying(m_group) >= device->GetChannelLimit()) {
    Set3D(false);
    return this;
  }
  if (!IsPaused() && !IsPlaying()) {
    device->RemovePlaying(this);
    return this;
  }
  if (m_duplicate == nullptr) {
    CSoundSample* copy = device->CreateSample();
    if (copy == nullptr || !copy->CopyFrom(this)) {
      if (copy != nullptr) {
        device->DeleteSample(copy);
      }
      Set3D(false);
      return this;
    }
    m_duplicate = copy;
  }
  return m_duplicate->GetChannel();
}

bool CSoundSample::CheckPlaying()
{
  if (IsPlaying()) {
    return true;
  }
  GetSoundDevice()->RemovePlaying(this);
  return false;
}

void CSoundSample::SetVolume(int volume)
{
  // Loading sets the volume back to 0, so it must happen before the new value is stored.
  EnsureLoaded();
  m_volume = volume;
  CSoundDevice* device = GetSoundDevice();
  SetBufferVolume(device->ScaleVolume(volume + device->GetDuckOffset()));
}

// Pausing stops the sound, and StartPlay refuses while the flag is set. Clearing it does not start
// the sound again.
void CSoundSample::SetPaused(bool paused)
{
  if (paused) {
    Stop();
  }
  SetFlag(kFlagPaused, paused);
}

void CSoundSample::SetLooping(bool looping)
{
  SetFlag(kFlagLooping, looping);
}
