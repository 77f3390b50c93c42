#pragma once
// CBriefingMovieWindow: the briefing's movie, held back by the layout's start
// delay, then decoded as its frames fall due and drawn at the window's
// corner until it finishes. A movie that cannot be opened leaves the window
// empty.

#include "ui/JFrameWindow.h"

#include <memory>

class CMovieFrame;
class COrvaneBriefingMenu;

class CBriefingMovieWindow : public CJFrameWindow
{
public:
  CBriefingMovieWindow(CJWindow* parent, COrvaneBriefingMenu* layout);
  ~CBriefingMovieWindow() override;

  // The movie of that index in the movie list (0 or -1: none), with its sound
  // track only while "Play Voiceovers" is on; the window takes the movie's
  // size.
  void SetMovie(int movieIndex, bool loop);
  // The start delay taken from the layout again; a movie rewinds and waits
  // for it.
  void RestartDelay();
  void Update(float seconds) override;
  void DrawFace(CFrameInterface* target) override;
  // The movie is drawn: past its delay and not finished.
  bool IsShowingMovie() const;

  CMovieFrame* GetMovieFrame() const { return m_movie.get(); }
  int GetMovieIndex() const { return m_movieIndex; }
  float GetDelayLeft() const { return m_delay; }

private:
  float LayoutDelay() const;

  COrvaneBriefingMenu* m_layout;
  std::unique_ptr<CMovieFrame> m_movie;
  int m_movieIndex = 0;
  float m_delay = 0.0f;
};
