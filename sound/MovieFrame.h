#pragma once
// CMovieFrame: a frame whose pixels are the frames of a movie, decoded by the
// movie player as they fall due, so that the interface draws a movie like any
// picture (the briefing screen, movie decorations).

#include "graphics/Frame.h"

#include <cstdint>

class CMovieFrame : public CFrame
{
public:
  CMovieFrame() = default;
  // Closes the movie it owns.
  ~CMovieFrame() override;

  // Opens the movie to decode into the frame and sizes the frame to it at the
  // screen's depth; the movie it had before is closed. False when the movie
  // cannot be opened.
  bool Open(const char* name);
  // Decodes the next frame when one is due; nothing without movie or when a
  // movie that does not loop is done.
  void Update();
  // From the first frame again.
  void Restart();
  // True without movie, or when a movie that does not loop is done.
  bool IsFinished() const;
  void GotoFrame(int frame);
  void Pause(bool on);
  // 0 without movie.
  int GetCurrentFrame() const;
  void SetLooping(bool looping) { m_looping = looping; }
  bool IsLooping() const { return m_looping; }
  // The player's sound switch: movies opened afterwards play with or without sound.
  static void EnableMovieSound();
  static void DisableMovieSound();
  int GetMovieIndex() const { return m_movieIndex; }
  // Grows whenever any movie frame's pixels may have changed: a frame draws
  // a movie by its address, so a picture that shows one compares this too.
  static std::uint64_t GetPictureChangeCount();

private:
  void CloseMovie();

  int m_movieIndex = -1;
  bool m_looping = false;
  bool m_ownsMovie = false;
};
