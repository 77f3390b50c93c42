#pragma once
// CMusicPlayer: the streamed player of the music tracks. Without a name it
// plays what the next-track function names (the game gives the current
// mission's music), else the next track of the shuffled list.

#include "core/ApplicationMusic.h"
#include "sound/MusicTrackList.h"
#include "sound/StreamedSoundPlayer.h"

#include <string>

class CFileSearchSpec;

// Names the track to play when none is asked for; null for the list's next.
using MusicNextTrackFunction = const char* (*)();

class CMusicPlayer : public CStreamedSoundPlayer, public CApplicationMusic
{
public:
  // Builds the track list from the search, shuffled.
  explicit CMusicPlayer(const CFileSearchSpec& spec);
  ~CMusicPlayer() override;

  // With a name: nothing when that track already plays, otherwise stops the
  // current track and starts the named one; without: the next track. True
  // while music plays; false when the list is empty or the track cannot play.
  bool PlayTrack(const char* name) override;
  int FindTrack(const std::string& name) const override;
  std::string GetTrackName(int index) const override;
  void Pump() override { CStreamedSoundPlayer::Pump(); }
  int GetVolume() const override { return CStreamedSoundPlayer::GetVolume(); }
  void SetVolume(int volume) override { CStreamedSoundPlayer::SetVolume(volume); }
  bool IsPlaying() const override { return CStreamedSoundPlayer::IsPlaying(); }
  void WaitUntilStopped() override { CStreamedSoundPlayer::Stop(); }

  void SetNextTrackFunction(MusicNextTrackFunction function) { m_nextTrack = function; }
  CMusicTrackList& GetTrackList() { return m_tracks; }
  // The track handed out last; empty before the first.
  std::string GetCurrentTrack() const;

private:
  // The list's find is not const (lists may load entries to search them).
  mutable CMusicTrackList m_tracks;
  MusicNextTrackFunction m_nextTrack = nullptr;
};

// The next-track function every new music player gets (the game sets it at
// start-up); null for none.
void SetMusicNextTrackFunction(MusicNextTrackFunction function);
MusicNextTrackFunction GetMusicNextTrackFunction();
