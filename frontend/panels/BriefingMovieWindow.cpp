/*
 * Plays one movie after a start delay. SetMovie opens the movie and ends in RestartDelay, which
 * rewinds and pauses it; Update then counts m_delay down and decodes frames, and DrawFace shows
 * them. An m_delay of exactly 0 means that no wait is left.
 */
#include "frontend/panels/BriefingMovieWindow.h"

#include "frontend/orvane/OrvaneBriefingMenu.h"
#include "frontend/panels/SpokenLine.h"
#include "graphics/DefaultBlitter.h"
#include "sound/MovieFrame.h"
#include "ui/MovieList.h"

namespace
{
constexpr float kDefaultMovieDelay = 1.0f;
} // namespace

CBriefingMovieWindow::CBriefingMovieWindow(CJWindow* parent, COrvaneBriefingMenu* layout)
    : CJFrameWindow(parent, nullptr), m_layout(layout)
{
  if (layout != nullptr) {
    MoveTo(layout->GetMovieDisplayPos().x, layout->GetMovieDisplayPos().y);
  }
}

CBriefingMovieWindow::~CBriefingMovieWindow() = default;

float CBriefingMovieWindow::LayoutDelay() const
{
  return m_layout != nullptr ? m_layout->GetMovieDisplayDelay() : kDefaultMovieDelay;
}

void CBriefingMovieWindow::SetMovie(int movieIndex, bool loop)
{
  // The old movie goes first, so an index of 0 or -1 or a failed Open leaves none. The index is
  // kept even when Open fails.
  m_movie.reset();
  m_movieIndex = movieIndex;
  if (movieIndex == 0 || movieIndex == -1) {
    return;
  }
  auto movie = std::make_unique<CMovieFrame>();
  movie->SetLooping(loop);
  // The sound switch is static and not part of this one movie, so it is set either way before each
  // Open.
  if (CSpokenLine::AreVoiceOversOn()) {
    CMovieFrame::EnableMovieSound();
  } else {
    CMovieFrame::DisableMovieSound();
  }
  if (!movie->Open(GetMovieList().GetPath(movieIndex).c_str())) {
    return;
  }
  m_movie = std::move(movie);
  SetSize(m_movie->GetWidth(), m_movie->GetHeight());
  RestartDelay();
}

void CBriefingMovieWindow::RestartDelay()
{
  m_delay = LayoutDelay();
  // With a delay of 0 a movie is neither rewound nor paused.
  if (m_movie != nullptr && m_delay != 0.0f) {
    m_movie->Restart();
    m_movie->Pause(true);
  }
}

void CBriefingMovieWindow::Update(float seconds)
{
  if (m_delay != 0.0f) {
    m_delay -= seconds;
    if (m_delay < 0.0f) {
      m_delay = 0.0f;
      if (m_movie != nullptr) {
        m_movie->Pause(false);
      }
    }
  }
  // Tested after the countdown, so decoding can begin in the same update that uses up the delay.
  if (m_delay == 0.0f && m_movie != nullptr && !m_movie->IsFinished()) {
    m_movie->Update();
  }
  CJFrameWindow::Update(seconds);
}

bool CBriefingMovieWindow::IsShowingMovie() const
{
  return m_delay == 0.0f && m_movie != nullptr && !m_movie->IsFinished();
}

void CBriefingMovieWindow::DrawFace(CFrameInterface* target)
{
  if (IsShowingMovie()) {
    target->DrawFrame(m_movie.get(), 0, 0, &DefaultBlitter());
  }
}
