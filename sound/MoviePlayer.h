#pragma once
// CMoviePlayer: the one movie player, a table of open movies shown two ways:
// centred on the screen (mode 2, the application's intro and cutscene
// movies) or decoded frame by frame into a caller's pixels (mode 1, movie
// frames that the interface draws like any picture). Movies are decoded by
// the movie back end chosen at start-up (GetMovieBackEnd); a back end that
// opens nothing makes every Open answer -1, and the callers show their still
// pictures. Frames fall due at the movie's frame rate on the platform clock.
// A movie's sound track plays through the sound device's mixer from its first
// frame on. Main thread only.
//
// A first version: the sound track is decoded whole when the movie opens and
// played as one voice, not yet streamed through a stream voice of the mixer.

#include "core/ApplicationMovies.h"
#include "platform/MovieDecoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAudioVoice;
class CMovieBackEnd;

class CMoviePlayer : public CApplicationMovies
{
public:
  static constexpr int kDecodeToPixels = 1;
  static constexpr int kCentredOnScreen = 2;
  // Open flags: the name is passed to the back end as it stands.
  static constexpr int kOpenNameAsIs = 1;
  static constexpr int kOpenNameAsAddress = 2;

  CMoviePlayer();
  ~CMoviePlayer() override;
  CMoviePlayer(const CMoviePlayer&) = delete;
  CMoviePlayer& operator=(const CMoviePlayer&) = delete;

  void SetScreen(int width, int height, void (*present)()) override;
  // Without a name (the movie library's own logo movie) there is nothing to
  // open: -1.
  int Open(const char* name, int mode, int flags) override;
  void Close(int index) override;
  // Closes every movie and frees the table and the conversion buffer.
  void CloseAll();
  // The first call after opening is true; later ones when the frame rate says
  // the next frame is due. False for -1 and while paused.
  bool IsFrameDue(int index) override;
  // Mode 2: the next frame onto the screen at the movie's place, presented.
  void ShowFrame(int index) override;
  // Mode 1: the next frame into the pixels at (x, y); 8 bits go through the
  // game palette's inverse colour table; depths other than 8, 15, 16, 24 and
  // 32 decode nothing.
  void DecodeTo(int index, std::uint8_t* pixels, int pitch, int height, int x, int y, int bitsPerPixel);
  // The current frame equals the movie's frame count.
  bool IsDone(int index) override;
  // Frame n (1 = the first) is shown next; n is limited to the frame count.
  void GotoFrame(int index, int frame);
  // Back to before the first frame: current frame 0.
  void Rewind(int index);
  int GetCurrentFrame(int index) const;
  void Pause(int index, bool on) override;
  // False for an index without movie.
  bool GetSummary(int index, SMovieSummary& summary) const;
  void EnableSound() { m_soundOn = true; }
  void DisableSound() { m_soundOn = false; }
  bool IsSoundEnabled() const { return m_soundOn; }

  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  // The sound track a movie was opened with: 0 or 1, -1 without sound.
  int GetSoundTrack(int index) const;
  int GetMode(int index) const;
  // The voice playing the movie's sound track; null without one.
  const CAudioVoice* GetSoundVoice(int index) const;
  // Mode 2: the movie's top left on the screen.
  void GetPosition(int index, int& x, int& y) const;
  // The full path of the last movie opened by name.
  const std::string& GetLastPath() const { return m_path; }

private:
  struct SEntry {
    SEntry();
    SEntry(SEntry&&) noexcept;
    SEntry& operator=(SEntry&&) noexcept;
    ~SEntry();
    std::unique_ptr<CMovieDecoder> movie;
    std::unique_ptr<CAudioVoice> sound;
    // The sound starts with the next frame shown: after opening and after a jump.
    bool soundDue = true;
    bool hasScreenBuffer = false;
    int mode = 0;
    int currentFrame = 0;
    int x = 0;
    int y = 0;
    bool firstFrameDue = false;
    int soundTrack = -1;
    // The clock reading at which the timed frames started, 0 before the first.
    std::int64_t clockStart = 0;
    int timedFrames = 0;
    bool paused = false;
    std::int64_t pausedAt = 0;
  };

  SEntry* Find(int index);
  const SEntry* Find(int index) const;
  int ChooseSoundTrack(const char* name, int flags) const;
  int StoreEntry(SEntry entry);
  void CentreOnScreen(SEntry& entry);
  static void LoadSoundTrack(SEntry& entry);
  // Moves the sound to where the current frame is.
  static void SyncSound(SEntry& entry);
  void CopyToScreen(SEntry& entry);
  void DecodePaletted(SEntry& entry, std::uint8_t* pixels, int pitch, int height, int x, int y);
  // Advances the current frame and the frame clock after a frame was decoded.
  void Advance(SEntry& entry);
  CMovieBackEnd& GetBackEnd();

  std::vector<SEntry> m_entries;
  int m_screenWidth = 0;
  int m_screenHeight = 0;
  void (*m_present)() = nullptr;
  std::vector<std::uint8_t> m_conversionBuffer;
  bool m_soundOn = true;
  std::string m_path;
  std::unique_ptr<CMovieBackEnd> m_backEnd;
  std::string m_backEndName;
};

// The program's movie player; every movie still open is closed at exit.
CMoviePlayer& GetMoviePlayer();
