#pragma once
// CMovieNernie: a decoration that plays a movie of the movie list in place,
// looping, at its position. A movie that cannot be opened draws nothing and
// is tried again on the next draw.

#include "ui/Nernie.h"

#include <memory>

class CMovieFrame;

class CMovieNernie : public CNernie
{
  DECLARE_PERSISTENT(CMovieNernie)
public:
  CMovieNernie();
  ~CMovieNernie() override;

  // Frees the movie frame (the screen closes).
  void Release() override;
  void Draw(CFrameInterface* frame) override;

  // The movie list's entry; 0 is no movie.
  int GetMovie() const { return m_movie; }
  // Releases the movie playing, then takes the entry.
  void SetMovie(int entry);
  CMovieFrame* GetMovieFrame() const { return m_movieFrame.get(); }

private:
  std::int32_t m_movie = 0;
  std::unique_ptr<CMovieFrame> m_movieFrame;
};
