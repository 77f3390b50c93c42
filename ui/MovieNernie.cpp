/*
 * Draws the chosen movie, opening it on the first Draw that needs it and advancing it on each
 * later one.
 */
#include "ui/MovieNernie.h"

#include "core/PropertyBuilder.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/FrameInterface.h"
#include "sound/MovieFrame.h"
#include "ui/MovieList.h"

IMPLEMENT_PERSISTENT(CMovieNernie, 1.0f, CNernie)

void CMovieNernie::DeclareProperties(CPropertyBuilder<CMovieNernie>& p)
{
  p.Enum("Movie to Play", &CMovieNernie::m_movie, &GetMovieNamedList, "!None.bik").Setter(&CMovieNernie::SetMovie);
}

CMovieNernie::CMovieNernie() = default;

// Defined here, where CMovieFrame is a complete type, because the unique_ptr must be able to
// delete it.
CMovieNernie::~CMovieNernie() = default;

void CMovieNernie::Release()
{
  m_movieFrame.reset();
}

void CMovieNernie::SetMovie(int entry)
{
  // Without this, Draw would find the old frame and go on playing the previous movie.
  Release();
  m_movie = entry;
}

void CMovieNernie::Draw(CFrameInterface* frame)
{
  if (m_movie == 0 || frame == nullptr) {
    return;
  }
  if (m_movieFrame == nullptr) {
    auto movieFrame = std::make_unique<CMovieFrame>();
    movieFrame->SetLooping(true);
    if (!movieFrame->Open(GetMovieList().GetPath(m_movie).c_str())) {
      return;
    }
    // Kept only after a successful open, so a failure leaves the pointer null.
    m_movieFrame = std::move(movieFrame);
  }
  m_movieFrame->Update();
  int x = 0;
  int y = 0;
  GetPosition(x, y);
  frame->DrawFrame(m_movieFrame.get(), x, y, &DefaultBlitter());
}
