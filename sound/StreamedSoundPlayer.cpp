/*
 * Feeds a looping ring voice from a decoder while the main thread controls it. Play opens the
 * file, fills the ring and makes sure the timer runs; Refill then tops the ring up until the data
 * ends or stopRequest is set. Both endings go through StopRing, which clears playing but leaves
 * the decoder for Stop or Pump to release on the main thread. Functions with Locked in their name
 * expect the caller to hold the state's mutex, which is not recursive, so they must not lock it
 * again.
 */
#include "sound/StreamedSoundPlayer.h"

#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "platform/AudioMixer.h"
#include "platform/StreamTimer.h"
#include "sound/SoundDevice.h"
#include "sound/StreamState.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace
{

constexpr std::uint32_t kRing = CStreamedSoundPlayer::kRingBytes;

void FillSilence(std::uint8_t* bytes, std::uint32_t count, const SAudioFormat& format)
{
  if (bytes != nullptr && count > 0) {
    // 8-bit samples are unsigned and rest at 0x80; 16-bit samples are signed and rest at 0.
    std::memset(bytes, format.bitsPerSample == 8 ? 0x80 : 0, count);
  }
}

SAudioFormat ToAudioFormat(const SSoundFormat& format)
{
  return SAudioFormat{format.channels, format.bitsPerSample, static_cast<int>(format.samplesPerSecond)};
}

// The ring bytes the play cursor has passed since the previous refill.
std::uint32_t PlayedSince(std::uint32_t last, std::uint32_t play)
{
  // With last at 90000 and play at 5000 the cursor wrapped and passed 15000 bytes. A full lap
  // would look like 0, so refills must come more often than the ring goes round.
  return play >= last ? play - last : play + kRing - last;
}

// Stops and rewinds the ring: the refill's answer to a stop request.
void StopRing(SStreamState& state)
{
  // The rewind matches writePosition 0, so the next start finds both at the ring's beginning.
  // playing is cleared last because Stop waits for it without the mutex.
  state.buffer->Stop();
  state.buffer->SetPlayCursor(0);
  state.writePosition = 0;
  state.endReached = false;
  state.playing = false;
}

// Writes the next free bytes of the ring from the decoder (silence after
// the end, or when a stop came in meanwhile); returns the bytes written.
std::uint32_t WriteFree(SStreamState& state, std::uint32_t freeBytes)
{
  std::uint8_t* first = nullptr;
  std::uint8_t* second = nullptr;
  std::uint32_t firstBytes = 0;
  std::uint32_t secondBytes = 0;
  // A range that runs over the ring's end comes back in two parts; the second may be null with no
  // bytes.
  if (!state.buffer->Lock(state.writePosition, freeBytes, first, firstBytes, second, secondBytes)) {
    return 0;
  }
  std::uint32_t written = 0;
  // Stop sets the request without taking the mutex, so it can arrive after RefillLocked has tested
  // it. Silence is written now and the next refill stops the ring.
  if (state.stopRequest) {
    FillSilence(first, firstBytes, state.format);
    FillSilence(second, secondBytes, state.format);
    written = freeBytes;
  } else {
    const std::uint32_t decoded =
        state.decoder != nullptr ? state.decoder->ReadSplit(first, firstBytes, second, secondBytes, state.scratch) : 0;
    state.pcmLeft -= std::min(decoded, state.pcmLeft);
    written = decoded;
    if (state.pcmLeft == 0 || decoded == 0) {
      // Only the first write that meets the end sets the count; later passes write silence and
      // must not restart it. With 40000 bytes free and 10000 decoded, 60000 were still queued, so
      // 70000 remain to be heard.
      if (!state.endReached) {
        state.endReached = true;
        // What was queued before this write, plus what it added.
        state.bytesToPlay = static_cast<std::int32_t>(decoded) - static_cast<std::int32_t>(freeBytes) +
                            static_cast<std::int32_t>(kRing);
      }
      const std::uint32_t firstDecoded = std::min(decoded, firstBytes);
      FillSilence(first + firstDecoded, firstBytes - firstDecoded, state.format);
      const std::uint32_t secondDecoded = decoded - firstDecoded;
      FillSilence(second != nullptr ? second + secondDecoded : nullptr, secondBytes - secondDecoded, state.format);
      written = freeBytes;
    }
  }
  state.buffer->Unlock();
  return written;
}

void RefillLocked(SStreamState& state)
{
  std::uint32_t play = 0;
  std::uint32_t write = 0;
  state.buffer->GetCursors(play, write);
  // Counting comes before the early returns below, so a pass that writes nothing still moves the
  // end nearer and no played bytes are lost from the count.
  if (state.bytesToPlay > 0) {
    state.bytesToPlay -= static_cast<std::int32_t>(PlayedSince(state.lastPlayPosition, play));
  }
  state.lastPlayPosition = play;
  // The natural end becomes a stop request, so it takes the same path as Stop and lets Pump see
  // that the decoder can go.
  if (state.endReached && !state.stopRequest && state.bytesToPlay <= 0) {
    state.stopRequest = true;
  }
  if (state.stopRequest) {
    StopRing(state);
    return;
  }
  if (play >= write) {
    return; // the write cursor has wrapped ahead of the play cursor: next time
  }
  // With writePosition at 80000 and play at 30000, 50000 bytes are free. Equal positions give 0,
  // meaning a full ring, which is the state right after a complete first fill.
  const std::uint32_t freeBytes =
      state.writePosition > play ? play + kRing - state.writePosition : play - state.writePosition;
  if (freeBytes < CStreamedSoundPlayer::kMinimumRefillBytes) {
    return;
  }
  const std::uint32_t written = WriteFree(state, freeBytes);
  state.writePosition = (state.writePosition + written) % kRing;
}

} // namespace

CStreamedSoundPlayer::CStreamedSoundPlayer()
{
  // The sound device must exist before a player is made; only its mixer may be absent.
  if (GetSoundDevice()->GetMixer() != nullptr) {
    m_state = std::make_unique<SStreamState>();
  }
}

CStreamedSoundPlayer::~CStreamedSoundPlayer()
{
  if (m_state == nullptr) {
    return;
  }
  // Kill returns only once no refill of this stream runs, so nothing is
  // freed under a running refill.
  if (m_state->timerId != 0) {
    // The mutex must not be held here: a refill waiting for it could never finish, and Kill waits
    // for that refill.
    m_state->timer->Kill(m_state->timerId);
  }
  std::lock_guard lock(m_state->mutex);
  ReleaseLocked();
  m_state->buffer.reset();
}

void CStreamedSoundPlayer::Refill(void* user)
{
  auto* state = static_cast<SStreamState*>(user);
  // Only one refill runs at a time. A second caller leaves at once instead of waiting on the
  // mutex, which is why Stop has to retry.
  if (state == nullptr || state->inRefill.exchange(true)) {
    return;
  }
  {
    std::lock_guard lock(state->mutex);
    // A paused stream is skipped, yet it still answers a stop request; otherwise Stop would wait
    // forever on a paused stream.
    const bool idle = !state->playing || (state->paused && !state->stopRequest);
    if (!idle && state->buffer != nullptr) {
      RefillLocked(*state);
    }
  }
  state->inRefill = false;
}

bool CStreamedSoundPlayer::Play(const char* fileName)
{
  if (m_state == nullptr || fileName == nullptr || fileName[0] == '\0') {
    return false;
  }
  // Stop returns with playing false, so the timer's refills stay idle while the stream is rebuilt.
  // Only then can the old request be cleared.
  Stop();
  m_state->stopRequest = false;
  CAudioMixer* mixer = GetSoundDevice()->GetMixer();
  bool started = false;
  if (mixer != nullptr) {
    std::lock_guard lock(m_state->mutex);
    started = StartLocked(fileName, *mixer);
  }
  // The timer is started outside the mutex. A refill that fires at once finds playing false and
  // does nothing.
  if (started && !StartTimer()) {
    std::lock_guard lock(m_state->mutex);
    ReleaseLocked();
    m_state->buffer.reset();
    started = false;
  }
  if (!started) {
    m_state->stopRequest = true;
    return false;
  }
  std::lock_guard lock(m_state->mutex);
  // A stream started while the volume is at the pause level waits, paused,
  // for a louder volume.
  m_state->paused = m_state->volume <= kPauseVolume;
  m_state->buffer->SetVolume(m_state->volume);
  if (!m_state->paused) {
    m_state->buffer->Play(true);
  }
  // Set once the voice is ready, since this flag is what lets refills touch the ring.
  m_state->playing = true;
  return true;
}

bool CStreamedSoundPlayer::StartLocked(const char* fileName, CAudioMixer& mixer)
{
  SStreamState& state = *m_state;
  if (state.buffer != nullptr) {
    state.buffer->Stop();
  }
  ReleaseLocked();
  BeginLogSection("Stream sound");
  state.decoder = OpenSoundDecoder(fileName, kStreamOpenFlags);
  EndLogSection();
  if (state.decoder == nullptr || state.decoder->GetFormatPointer() == nullptr) {
    ReleaseLocked();
    // A track that is there but cannot be decoded is damaged content: the
    // game plays on silent, and the log says which file is at fault.
    if (FileExists(fileName, kStreamOpenFlags)) {
      LogContentProblem(fileName, "sound refused: not a sound the game can decode");
    }
    return false;
  }
  // pcmLeft counts down as bytes are decoded, and reaching 0 marks the end even before a read
  // returns nothing.
  state.pcmTotal = state.pcmLeft = state.decoder->GetPcmSize();
  state.endReached = false;
  state.bytesToPlay = 0;
  state.lastPlayPosition = 0;
  state.format = ToAudioFormat(*state.decoder->GetFormatPointer());
  state.buffer.reset();
  state.buffer = mixer.CreateStreamVoice(state.format, kRing);
  if (state.buffer == nullptr) {
    ReleaseLocked();
    return false;
  }
  std::uint8_t* first = nullptr;
  std::uint8_t* second = nullptr;
  std::uint32_t firstBytes = 0;
  std::uint32_t secondBytes = 0;
  if (!state.buffer->Lock(0, kRing, first, firstBytes, second, secondBytes)) {
    ReleaseLocked();
    return false;
  }
  // The lock starts at 0 and spans the ring, so the first part alone is filled. A 30000-byte sound
  // leaves 70000 bytes of silence and bytesToPlay at 30000.
  std::uint32_t written = state.decoder->Read(first, std::min(firstBytes, state.pcmLeft));
  state.pcmLeft -= std::min(written, state.pcmLeft);
  if (state.pcmLeft == 0 || written == 0) {
    state.endReached = true;
    state.bytesToPlay = static_cast<std::int32_t>(written);
    FillSilence(first + written, firstBytes - written, state.format);
    written = firstBytes;
  }
  state.buffer->Unlock();
  // A full ring wraps to 0; a shorter read leaves the position where the next refill must
  // continue.
  state.writePosition = written % kRing;
  return true;
}

bool CStreamedSoundPlayer::StartTimer()
{
  if (m_state->timerId != 0) {
    return true; // the timer lives as long as the player
  }
  CStreamTimer& timer = GetStreamTimer();
  // The timer keeps the raw state pointer, so the state must outlive it; the destructor kills the
  // timer first.
  m_state->timerId = timer.Start(&CStreamedSoundPlayer::Refill, m_state.get());
  if (m_state->timerId == 0) {
    LogFileAccessNote("Stream sound: the stream timer cannot start, so the sound does not play");
    return false;
  }
  m_state->timer = &timer;
  return true;
}

void CStreamedSoundPlayer::ReleaseLocked()
{
  m_state->decoder.reset();
}

void CStreamedSoundPlayer::Stop()
{
  if (m_state == nullptr) {
    return;
  }
  if (m_state->playing) {
    m_state->stopRequest = true;
    // The refill answers the request; run it here rather than wait for the
    // timer, yielding while the timer's own refill holds the stream.
    while (m_state->playing) {
      Refill(m_state.get());
      if (m_state->playing) {
        std::this_thread::yield();
      }
    }
  }
  std::lock_guard lock(m_state->mutex);
  ReleaseLocked();
}

void CStreamedSoundPlayer::Pump()
{
  // True after a natural end as well, because the refill raises stopRequest itself. The refill
  // never releases the decoder, so without this call it would stay open until the next Stop or
  // Play.
  if (m_state != nullptr && m_state->stopRequest && !m_state->playing) {
    std::lock_guard lock(m_state->mutex);
    ReleaseLocked();
  }
}

void CStreamedSoundPlayer::Pause()
{
  if (m_state == nullptr || m_state->paused) {
    return;
  }
  std::lock_guard lock(m_state->mutex);
  m_state->paused = true;
  if (m_state->buffer != nullptr) {
    // The voice stops without a rewind, and writePosition is kept, so Resume can continue in the
    // same place.
    m_state->buffer->Stop();
  }
}

void CStreamedSoundPlayer::Resume()
{
  if (m_state == nullptr || !m_state->paused) {
    return;
  }
  std::lock_guard lock(m_state->mutex);
  m_state->paused = false;
  // playing is tested so that a stream which has stopped is not started again with old ring
  // contents.
  if (m_state->buffer != nullptr && m_state->playing) {
    m_state->buffer->Play(true);
  }
}

void CStreamedSoundPlayer::SetVolume(int volume)
{
  if (m_state == nullptr || volume == m_state->volume) {
    return;
  }
  m_state->volume = volume;
  // -3000 pauses and -2999 plays. Any changed volume above the level also ends a pause made
  // through Pause.
  if (volume <= kPauseVolume) {
    Pause();
    return;
  }
  // Resume takes the mutex itself, so it has to run before the lock below.
  Resume();
  std::lock_guard lock(m_state->mutex);
  if (m_state->buffer != nullptr) {
    m_state->buffer->SetVolume(volume);
  }
}

int CStreamedSoundPlayer::GetVolume() const
{
  return m_state != nullptr ? m_state->volume.load() : 0;
}

bool CStreamedSoundPlayer::IsPlaying() const
{
  return m_state != nullptr && m_state->playing;
}

bool CStreamedSoundPlayer::IsPaused() const
{
  return m_state != nullptr && m_state->paused;
}
