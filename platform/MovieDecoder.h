#pragma once
// One open movie of a movie back end: its summary, the next frame decoded and
// converted into a caller's pixels, and a jump to any frame. After its last
// frame the movie goes on with its first, as a looping player expects.

#include <cstdint>
#include <vector>

struct SMovieSummary {
  int width = 0;
  int height = 0;
  int frameCount = 0;
  // Frames per second.
  double frameRate = 0.0;
};

// A movie's sound track decoded whole: signed 16-bit samples, one or two
// interleaved channels.
struct SMovieSound {
  int channels = 0;
  int samplesPerSecond = 0;
  std::vector<std::uint8_t> pcm;
};

// The pixel layouts a movie frame is copied in, each little-endian.
enum EMoviePixelFormat {
  MoviePixelRgb565,
  MoviePixelRgb555,
  // Blue, green, red bytes.
  MoviePixelBgr24,
  // Blue, green, red and an opaque fourth byte.
  MoviePixelBgra32,
};

class CMovieDecoder
{
public:
  virtual ~CMovieDecoder() = default;

  virtual const SMovieSummary& GetSummary() const = 0;
  // The audio stream chosen when the movie was opened; -1 when it plays silent.
  virtual int GetSoundTrack() const = 0;
  // Decodes the frame after the last one decoded (the first after opening or
  // a jump). False when the movie holds no more decodable frame.
  virtual bool DecodeNextFrame() = 0;
  // Converts the last decoded frame into pixels of the given layout with its
  // top left at (x, y); what falls outside the target's width (pitch over
  // bytes per pixel) and height is left out. False without a decoded frame.
  virtual bool CopyFrame(std::uint8_t* pixels, int pitch, int height, int x, int y, EMoviePixelFormat format) = 0;
  // The next DecodeNextFrame gives frame index (0 = the first).
  virtual bool SeekToFrame(int index) = 0;
  // The chosen sound track, decoded whole; false without one or when it
  // cannot be decoded. The frames start over from the first afterwards.
  virtual bool DecodeSoundTrack(SMovieSound& sound) = 0;
};
