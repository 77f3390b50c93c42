/*
 * Ties a picture frame to one movie in the shared player, held by index, with -1 for none. Open
 * sizes the pixels to the movie, and Update has the player decode into them when a frame is due.
 * Steps that may change the pixels raise one counter shared by all movie frames.
 */
#include "sound/MovieFrame.h"

#include "graphics/ScreenFrame.h"
#include "sound/MoviePlayer.h"

namespace
{
constexpr int kDefaultDepth = 16;

std::uint64_t& PictureChangeCount()
{
  static std::uint64_t s_count = 0;
  return s_count;
}

int ScreenDepth()
{
  const CScreenFrame* screen = GetScreenFrame();
  return screen != nullptr && screen->GetBitDepth() > 0 ? screen->GetBitDepth() : kDefaultDepth;
}
} // namespace

std::uint64_t CMovieFrame::GetPictureChangeCount()
{
  return PictureChangeCount();
}

CMovieFrame::~CMovieFrame()
{
  CloseMovie();
}

void CMovieFrame::CloseMovie()
{
  if (m_ownsMovie) {
    GetMoviePlayer().Close(m_movieIndex);
  }
  m_movieIndex = -1;
  m_ownsMovie = false;
}

bool CMovieFrame::Open(const char* name)
{
  // The new movie is opened before the old one is closed, so a failure leaves the current movie
  // and its pixels as they were.
  const int index = GetMoviePlayer().Open(name, CMoviePlayer::kDecodeToPixels, 0);
  if (index < 0) {
    return false;
  }
  SMovieSummary summary;
  GetMoviePlayer().GetSummary(index, summary);
  Create(summary.width, summary.height, ScreenDepth());
  ++PictureChangeCount();
  CloseMovie();
  m_movieIndex = index;
  m_ownsMovie = true;
  return true;
}

void CMovieFrame::Update()
{
  CMoviePlayer& player = GetMoviePlayer();
  if (m_movieIndex < 0 || GetPixelData() == nullptr || (!m_looping && player.IsDone(m_movieIndex))) {
    return;
  }
  // Asking uses up the player's first-frame flag, so a true answer has to be followed by decoding.
  if (player.IsFrameDue(m_movieIndex)) {
    const int depth = GetBitDepth();
    // The frame's pitch counts pixels and the player wants bytes: 640 pixels of 2 bytes make 1280.
    player.DecodeTo(m_movieIndex, GetPixelData(), GetPitch() * GetBytesPerPixel(), GetHeight(), 0, 0, depth);
    ++PictureChangeCount();
  }
}

void CMovieFrame::Restart()
{
  GetMoviePlayer().Rewind(m_movieIndex);
  ++PictureChangeCount();
  // Rewinding clears the movie's clock, so unless it is paused the first frame is due at once and
  // is decoded here.
  Update();
}

bool CMovieFrame::IsFinished() const
{
  return m_movieIndex < 0 || (!m_looping && GetMoviePlayer().IsDone(m_movieIndex));
}

void CMovieFrame::GotoFrame(int frame)
{
  GetMoviePlayer().GotoFrame(m_movieIndex, frame);
  ++PictureChangeCount();
}

void CMovieFrame::Pause(bool on)
{
  GetMoviePlayer().Pause(m_movieIndex, on);
}

int CMovieFrame::GetCurrentFrame() const
{
  return m_movieIndex >= 0 ? GetMoviePlayer().GetCurrentFrame(m_movieIndex) : 0;
}

void CMovieFrame::EnableMovieSound()
{
  GetMoviePlayer().EnableSound();
}

void CMovieFrame::DisableMovieSound()
{
  GetMoviePlayer().DisableSound();
}
