#pragma once
// The music player: a streamed player over the list of music tracks.

#include "core/ApplicationMusic.h"
#include "sound/StreamedSoundPlayer.h"

#include <string>
#include <vector>

// The names of the music tracks, in the order the search found them.
class CMusicTrackList
{
public:
  void Add(const std::string& name) { m_names.push_back(name); }
  int GetCount() const { return static_cast<int>(m_names.size()); }
  // The name of an entry; empty for an index out of range (-1 included).
  std::string GetName(int index) const;
  // Index of a track by name (without regard to case); a ".wav" name that is
  // not found is tried again as ".ogg"; -1 when absent.
  int FindTrack(const std::string& name, int hint) const;

private:
  std::vector<std::string> m_names;
};

class CMusicPlayer : public CStreamedSoundPlayer, public CApplicationMusic
{
public:
  // The track list starts empty; the sound device fills it from the folder.
  CMusicPlayer(const char* searchPattern, int flag);
  ~CMusicPlayer() override;

  // With a name: nothing when that track already plays, otherwise stops the
  // current track and starts the named one; with null: the next track of the
  // list. False when the list is empty or the track cannot be played.
  bool PlayTrack(const char* name) override;
  int FindTrack(const std::string& name) const override { return m_tracks.FindTrack(name, -1); }
  std::string GetTrackName(int index) const override { return m_tracks.GetName(index); }
  void Pump() override { CStreamedSoundPlayer::Pump(); }
  int GetVolume() const override { return CStreamedSoundPlayer::GetVolume(); }
  void SetVolume(int volume) override { CStreamedSoundPlayer::SetVolume(volume); }
  bool IsPlaying() const override { return CStreamedSoundPlayer::IsPlaying(); }
  void WaitUntilStopped() override { CStreamedSoundPlayer::WaitUntilStopped(); }

  CMusicTrackList& GetTrackList() { return m_tracks; }
  const std::string& GetCurrentTrack() const { return m_current; }

private:
  CMusicTrackList m_tracks;
  std::string m_current;
  int m_nextIndex = 0;
};
