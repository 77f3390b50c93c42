/*
 * Keeps the open movies in numbered slots, decodes their frames as they fall due and plays their
 * sound as separate mixer voices. Open returns a slot index; the caller then polls IsFrameDue and
 * calls ShowFrame or DecodeTo, which use Advance to move the frame counter, the clock and the
 * sound together. A slot whose movie is null is free, and Find returns null for it, so the methods
 * then do nothing or give a default.
 */
#include "sound/MoviePlayer.h"

#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/Paths.h"
#include "core/StringUtil.h"
#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"
#include "graphics/ScreenFrame.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"
#include "platform/MovieBackEnd.h"
#include "platform/PlatformClock.h"
#include "sound/MovieFileInput.h"
#include "sound/SoundDevice.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
// The movies whose second sound track holds the German speech.
constexpr const char* kGermanTrackMovies[] = {"Movies/Intro.bik", "Movies/Mission 01/Mission 01 Final.bik",
                                              "Movies/Mission 02/Mission 02 Final.bik",
                                              "Movies/Mission 04/Mission 04 Final.bik", "Movies/EndGame.bik"};

// A German installation marks itself with "German*.RED" files in the game folder.
bool IsGermanInstallation()
{
  CFileSearchSpec spec;
  spec.Set("./", "RED");
  spec.SetMode(kSearchFolderOnly);
  CFileNameList names;
  EnumerateFiles(names, spec, kOpenAsIs);
  for (int i = 0; i < names.GetCount(); ++i) {
    if (StartsWithNoCase(GetFileNamePart(names.GetName(i).GetText()), "German")) {
      return true;
    }
  }
  return false;
}

bool ToPixelFormat(int bitsPerPixel, EMoviePixelFormat& format)
{
  // 8-bit targets are absent here because DecodeTo sends them through DecodePaletted.
  switch (bitsPerPixel) {
  case 15:
    format = MoviePixelRgb555;
    return true;
  case 16:
    format = MoviePixelRgb565;
    return true;
  case 24:
    format = MoviePixelBgr24;
    return true;
  case 32:
    format = MoviePixelBgra32;
    return true;
  default:
    return false;
  }
}

void DeleteMoviePlayerAtExit()
{
  GetMoviePlayer().CloseAll();
}
} // namespace

CMoviePlayer& GetMoviePlayer()
{
  // The player is allocated once and never deleted. The exit handler only closes its movies, so
  // code that runs later during shutdown still finds an object.
  static CMoviePlayer* player = [] {
    auto* made = new CMoviePlayer;
    std::atexit(&DeleteMoviePlayerAtExit);
    return made;
  }();
  return *player;
}

namespace
{
// The comma expression exists for its side effect: initialising the constant registers the player
// before it is asked for by anything that goes through the registration.
const bool kMoviePlayerRegistered = (SetApplicationMovies(&GetMoviePlayer()), true);
const bool kMoviePlayerResetAdded = AddEngineStateReset([] {
  GetMoviePlayer().CloseAll();
  GetMoviePlayer().EnableSound();
});
} // namespace

CMoviePlayer::SEntry::SEntry() = default;
CMoviePlayer::SEntry::SEntry(SEntry&&) noexcept = default;
CMoviePlayer::SEntry& CMoviePlayer::SEntry::operator=(SEntry&&) noexcept = default;
CMoviePlayer::SEntry::~SEntry() = default;

CMoviePlayer::CMoviePlayer() = default;

CMoviePlayer::~CMoviePlayer()
{
  CloseAll();
}

CMovieBackEnd& CMoviePlayer::GetBackEnd()
{
  // The back end is made at first use and made again when the configured name has changed since.
  if (m_backEnd == nullptr || m_backEndName != GetMovieBackEnd()) {
    m_backEndName = GetMovieBackEnd();
    m_backEnd = CreateMovieBackEnd(m_backEndName.c_str());
  }
  return *m_backEnd;
}

void CMoviePlayer::SetScreen(int width, int height, void (*present)())
{
  m_screenWidth = width;
  m_screenHeight = height;
  m_present = present;
}

int CMoviePlayer::ChooseSoundTrack(const char* name, int flags) const
{
  if ((flags & (kOpenNameAsIs | kOpenNameAsAddress)) != 0) {
    return 0;
  }
  const bool listed = std::any_of(std::begin(kGermanTrackMovies), std::end(kGermanTrackMovies),
                                  [name](const char* movie) { return CompareNoCase(name, movie) == 0; });
  // The folder is searched only for a listed movie, because the second test is skipped when the
  // first fails.
  return listed && IsGermanInstallation() ? 1 : 0;
}

int CMoviePlayer::Open(const char* name, int mode, int flags)
{
  if (name == nullptr || name[0] == '\0') {
    return -1;
  }
  const int track = ChooseSoundTrack(name, flags);
  const std::uint32_t openFlags = (flags & (kOpenNameAsIs | kOpenNameAsAddress)) != 0 ? kOpenAsIs : 0;
  m_path = name;
  std::unique_ptr<CMovieFileInput> input = CMovieFileInput::Open(name, openFlags | kOpenOwnArchiveHandle);
  if (input == nullptr) {
    return -1;
  }
  SEntry entry;
  // Track -1 stands for no sound. The switch is read only here, so EnableSound and DisableSound do
  // not affect movies that are already open.
  entry.soundTrack = m_soundOn ? track : -1;
  // The input is handed over to the back end and must not be used after this call.
  entry.movie = GetBackEnd().Open(std::move(input), entry.soundTrack);
  if (entry.movie == nullptr) {
    return -1;
  }
  entry.mode = mode;
  entry.firstFrameDue = true;
  if (entry.soundTrack >= 0) {
    LoadSoundTrack(entry);
  }
  if (mode == kCentredOnScreen) {
    CentreOnScreen(entry);
  }
  return StoreEntry(std::move(entry));
}

void CMoviePlayer::CentreOnScreen(SEntry& entry)
{
  const SMovieSummary& summary = entry.movie->GetSummary();
  // A 320x240 movie on a 640x480 screen lands at 160, 120. A movie larger than the screen gets a
  // negative position: 800 wide on 640 gives -80.
  entry.x = (m_screenWidth - summary.width) / 2;
  entry.y = (m_screenHeight - summary.height) / 2;
  entry.hasScreenBuffer = true;
}

void CMoviePlayer::LoadSoundTrack(SEntry& entry)
{
  CSoundDevice* device = GetSoundDevice();
  CAudioMixer* mixer = device != nullptr ? device->GetMixer() : nullptr;
  SMovieSound sound;
  // The whole track is decoded up front. Without a mixer or a decodable track the entry keeps a
  // null voice, and the movie plays silently.
  if (mixer == nullptr || !entry.movie->DecodeSoundTrack(sound)) {
    return;
  }
  const SAudioFormat format{sound.channels, 16, sound.samplesPerSecond};
  entry.sound = mixer->CreateVoice(format, static_cast<std::uint32_t>(sound.pcm.size()), false);
  std::uint8_t* first = nullptr;
  std::uint8_t* second = nullptr;
  std::uint32_t firstBytes = 0;
  std::uint32_t secondBytes = 0;
  if (entry.sound == nullptr ||
      !entry.sound->Lock(0, static_cast<std::uint32_t>(sound.pcm.size()), first, firstBytes, second, secondBytes)) {
    // A voice that could not be filled is dropped, so later code need only test for null.
    entry.sound.reset();
    return;
  }
  std::memcpy(first, sound.pcm.data(), std::min<std::size_t>(firstBytes, sound.pcm.size()));
  entry.sound->Unlock();
}

void CMoviePlayer::SyncSound(SEntry& entry)
{
  if (entry.sound == nullptr) {
    return;
  }
  const SAudioFormat& format = entry.sound->GetFormat();
  // Frames count from 1, so frame 1 lies at 0 seconds. Frame 31 at 15 frames per second lies at 2
  // seconds, which at 22050 Hz is 44100 sample frames, or byte 176400 with blocks of 4 bytes.
  const double seconds = std::max(entry.currentFrame - 1, 0) / entry.movie->GetSummary().frameRate;
  const auto frames = static_cast<std::uint32_t>(seconds * format.samplesPerSecond);
  // Rounding down to whole sample frames before multiplying keeps the cursor on a block boundary;
  // an offset inside a block would mix up the channels.
  const std::uint32_t offset = frames * static_cast<std::uint32_t>(format.BlockAlign());
  // A movie may run longer than its sound, so the offset stops at the end of the voice.
  entry.sound->SetPlayCursor(std::min(offset, entry.sound->GetSize()));
}

int CMoviePlayer::StoreEntry(SEntry entry)
{
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    // The first free slot is used again. Entries are never moved, because callers hold their
    // indices.
    if (m_entries[i].movie == nullptr) {
      m_entries[i] = std::move(entry);
      return static_cast<int>(i);
    }
  }
  m_entries.push_back(std::move(entry));
  return static_cast<int>(m_entries.size()) - 1;
}

CMoviePlayer::SEntry* CMoviePlayer::Find(int index)
{
  if (index < 0 || index >= static_cast<int>(m_entries.size())) {
    return nullptr;
  }
  SEntry& entry = m_entries[static_cast<std::size_t>(index)];
  return entry.movie != nullptr ? &entry : nullptr;
}

const CMoviePlayer::SEntry* CMoviePlayer::Find(int index) const
{
  return const_cast<CMoviePlayer*>(this)->Find(index);
}

void CMoviePlayer::Close(int index)
{
  // The slot is emptied rather than erased; erasing it would shift the indices of the movies after
  // it.
  if (SEntry* entry = Find(index)) {
    *entry = SEntry{};
  }
}

void CMoviePlayer::CloseAll()
{
  // Every index handed out before is void after this, and the next movie opened gets index 0.
  m_entries.clear();
  m_entries.shrink_to_fit();
  m_conversionBuffer.clear();
  m_conversionBuffer.shrink_to_fit();
}

bool CMoviePlayer::IsFrameDue(int index)
{
  SEntry* entry = Find(index);
  if (entry == nullptr) {
    return false;
  }
  // This comes before the pause test, so a movie paused right after opening still shows its first
  // frame.
  if (entry->firstFrameDue) {
    entry->firstFrameDue = false;
    return true;
  }
  if (entry->paused) {
    return false;
  }
  // Zero means the clock is not running, as after opening, seeking or rewinding. The next frame is
  // then due at once, and Advance starts the clock.
  if (entry->clockStart == 0) {
    return true;
  }
  const double rate = entry->movie->GetSummary().frameRate;
  const double elapsed =
      static_cast<double>(PlatformCounter() - entry->clockStart) / static_cast<double>(PlatformCounterFrequency());
  // Time is measured from the clock's start, not from the last frame, so small delays do not add
  // up. At 15 frames per second the second frame is due after 1/15 second and the third after
  // 2/15; a late caller finds frames due one after another until it has caught up.
  return elapsed * rate >= entry->timedFrames;
}

void CMoviePlayer::Advance(SEntry& entry)
{
  if (entry.clockStart == 0) {
    entry.clockStart = PlatformCounter();
    entry.timedFrames = 0;
  }
  ++entry.timedFrames;
  ++entry.currentFrame;
  // The counter runs from 1 to the frame count: after frame 100 of 100 comes frame 1.
  if (entry.currentFrame > entry.movie->GetSummary().frameCount) {
    entry.currentFrame = 1;
  }
  // The sound starts with the first frame shown and starts over when the movie does.
  if (entry.sound != nullptr && (entry.soundDue || entry.currentFrame == 1) && !entry.paused) {
    // The cursor is set before playing, so the sound begins at the current frame even after a
    // jump.
    SyncSound(entry);
    entry.sound->Play(false);
  }
  entry.soundDue = false;
}

void CMoviePlayer::ShowFrame(int index)
{
  SEntry* entry = Find(index);
  if (entry == nullptr || !entry->hasScreenBuffer) {
    return;
  }
  if (entry->movie->DecodeNextFrame()) {
    CopyToScreen(*entry);
  }
  // The movie advances even when decoding failed or the screen could not be drawn on, so its
  // timing goes on.
  Advance(*entry);
}

void CMoviePlayer::CopyToScreen(SEntry& entry)
{
  CScreenFrame* screen = GetScreenFrame();
  // A screen that is already locked (a system dialog shows) is not drawn on;
  // the movie goes on regardless.
  if (screen == nullptr || screen->IsLocked() || screen->GetPixelData() == nullptr) {
    return;
  }
  EMoviePixelFormat format;
  // A 16-bit screen that is not 5-6-5 is passed on as depth 15, which selects the 5-5-5 format.
  const int depth = screen->GetBitDepth() == 16 && !screen->IsRgb565() ? 15 : screen->GetBitDepth();
  if (!ToPixelFormat(depth, format)) {
    return;
  }
  screen->Lock();
  // The frame's pitch counts pixels; the back end's counts bytes.
  const int pitchBytes = screen->GetPitch() * screen->GetBytesPerPixel();
  entry.movie->CopyFrame(screen->GetPixelData(), pitchBytes, screen->GetHeight(), entry.x, entry.y, format);
  screen->Unlock();
  if (m_present != nullptr) {
    m_present();
  }
}

void CMoviePlayer::DecodeTo(int index, std::uint8_t* pixels, int pitch, int height, int x, int y, int bitsPerPixel)
{
  SEntry* entry = Find(index);
  if (entry == nullptr || pixels == nullptr) {
    return;
  }
  EMoviePixelFormat format;
  if (bitsPerPixel == 8) {
    DecodePaletted(*entry, pixels, pitch, height, x, y);
  } else if (ToPixelFormat(bitsPerPixel, format)) {
    if (entry->movie->DecodeNextFrame()) {
      entry->movie->CopyFrame(pixels, pitch, height, x, y, format);
    }
  } else {
    // An unsupported depth returns before Advance, so the movie keeps its place.
    return;
  }
  Advance(*entry);
}

void CMoviePlayer::DecodePaletted(SEntry& entry, std::uint8_t* pixels, int pitch, int height, int x, int y)
{
  if (pitch <= 0 || height <= 0 || !entry.movie->DecodeNextFrame()) {
    return;
  }
  // The target has one byte per pixel, the buffer three: 640 by 480 needs 921600 bytes.
  const std::size_t needed = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height) * 3;
  // The buffer grows to the largest target and never shrinks.
  if (m_conversionBuffer.size() < needed) {
    m_conversionBuffer.resize(needed);
  }
  // The buffer's rows hold as many pixels as the target's, so the same x and y apply to both.
  const int truePitch = pitch * 3;
  if (!entry.movie->CopyFrame(m_conversionBuffer.data(), truePitch, height, x, y, MoviePixelBgr24)) {
    return;
  }
  const CPaletteValue& inverseTable = GetInverseColorTable();
  if (!inverseTable.HasData()) {
    return;
  }
  const std::uint8_t* inverse = inverseTable.GetData();
  const SChannelPackingTables& packing = GetChannelPackingTables();
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* source = m_conversionBuffer.data() + static_cast<std::size_t>(row) * truePitch;
    std::uint8_t* target = pixels + static_cast<std::size_t>(row) * pitch;
    for (int column = 0; column < pitch; ++column, source += 3) {
      // The source bytes lie in the order blue, green, red. The three table values add up to one
      // index into the inverse colour table, which yields the 8-bit pixel.
      target[column] = inverse[packing.red555[source[2]] + packing.green555[source[1]] + packing.blue5[source[0]]];
    }
  }
}

bool CMoviePlayer::IsDone(int index)
{
  const SEntry* entry = Find(index);
  // A missing movie counts as done, so a caller waiting for the end does not wait forever. The
  // test holds while the last frame is current; one more Advance wraps the counter and ends it.
  return entry == nullptr || entry->currentFrame == entry->movie->GetSummary().frameCount;
}

void CMoviePlayer::GotoFrame(int index, int frame)
{
  SEntry* entry = Find(index);
  if (entry == nullptr) {
    return;
  }
  // In a movie of 100 frames, 150 becomes 100 and -3 becomes 0.
  const int limited = std::clamp(frame, 0, entry->movie->GetSummary().frameCount);
  entry->movie->SeekToFrame(std::max(limited - 1, 0));
  entry->currentFrame = limited;
  // Clearing the clock makes the next frame due at once unless the movie is paused, and soundDue
  // has Advance place and start the stopped voice again.
  entry->clockStart = 0;
  entry->soundDue = true;
  if (entry->sound != nullptr) {
    entry->sound->Stop();
  }
}

void CMoviePlayer::Rewind(int index)
{
  SEntry* entry = Find(index);
  if (entry == nullptr) {
    return;
  }
  entry->movie->SeekToFrame(0);
  // From 0 the next Advance reaches frame 1, the first one.
  entry->currentFrame = 0;
  entry->clockStart = 0;
  entry->soundDue = true;
  if (entry->sound != nullptr) {
    entry->sound->Stop();
  }
}

int CMoviePlayer::GetCurrentFrame(int index) const
{
  const SEntry* entry = Find(index);
  return entry != nullptr ? entry->currentFrame : 0;
}

void CMoviePlayer::Pause(int index, bool on)
{
  SEntry* entry = Find(index);
  // Pausing twice must not overwrite pausedAt, or the time since the first pause would count as
  // playing time.
  if (entry == nullptr || entry->paused == on) {
    return;
  }
  entry->paused = on;
  const std::int64_t now = PlatformCounter();
  if (on) {
    // If the pause starts at counter 500 and ends at 800, the clock's start moves on by 300.
    entry->pausedAt = now;
    if (entry->sound != nullptr) {
      entry->sound->Stop();
    }
  } else if (entry->clockStart != 0) {
    // The paused time does not count towards the frames that fall due.
    entry->clockStart += now - entry->pausedAt;
    // When the clock has not started, no sound resumes here; Advance starts it with the next
    // frame.
    if (entry->sound != nullptr) {
      entry->sound->Play(false);
    }
  }
}

bool CMoviePlayer::GetSummary(int index, SMovieSummary& summary) const
{
  const SEntry* entry = Find(index);
  if (entry == nullptr) {
    // The caller's summary is left unchanged in this case.
    return false;
  }
  summary = entry->movie->GetSummary();
  return true;
}

int CMoviePlayer::GetSoundTrack(int index) const
{
  const SEntry* entry = Find(index);
  return entry != nullptr ? entry->soundTrack : -1;
}

const CAudioVoice* CMoviePlayer::GetSoundVoice(int index) const
{
  const SEntry* entry = Find(index);
  // The voice stays the entry's own, so the pointer is good only until the movie is closed.
  return entry != nullptr ? entry->sound.get() : nullptr;
}

int CMoviePlayer::GetMode(int index) const
{
  const SEntry* entry = Find(index);
  return entry != nullptr ? entry->mode : 0;
}

void CMoviePlayer::GetPosition(int index, int& x, int& y) const
{
  const SEntry* entry = Find(index);
  x = entry != nullptr ? entry->x : 0;
  y = entry != nullptr ? entry->y : 0;
}
