#pragma once
// One movie open through FFmpeg: the demuxer reads through an AVIOContext
// over the caller's input, the video stream's decoder runs on the calling
// thread, and swscale converts each frame into the layout asked for.

#include "platform/MovieDecoder.h"
#include "platform/MovieInput.h"

#include <memory>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwsContext;

class CFfmpegMovieDecoder : public CMovieDecoder
{
public:
  // Null when the input holds no playable video stream or its frames are
  // empty or larger than kMaximumMovieSide on a side.
  static std::unique_ptr<CFfmpegMovieDecoder> Open(std::unique_ptr<CMovieInput> input, int soundTrack);
  ~CFfmpegMovieDecoder() override;

  const SMovieSummary& GetSummary() const override { return m_summary; }
  int GetSoundTrack() const override { return m_soundTrack; }
  bool DecodeNextFrame() override;
  bool CopyFrame(std::uint8_t* pixels, int pitch, int height, int x, int y, EMoviePixelFormat format) override;
  bool SeekToFrame(int index) override;
  bool DecodeSoundTrack(SMovieSound& sound) override;

private:
  explicit CFfmpegMovieDecoder(std::unique_ptr<CMovieInput> input);
  bool OpenContainer();
  bool OpenVideoDecoder();
  void ChooseSoundTrack(int soundTrack);
  int CountFrames();
  // The next frame of the video stream out of the decoder; false at its end.
  bool ReceiveFrame();
  bool Rewind();
  bool ConvertInto(std::uint8_t* destination, int pitch, EMoviePixelFormat format);

  static int ReadPacket(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t SeekInput(void* opaque, std::int64_t offset, int whence);

  std::unique_ptr<CMovieInput> m_input;
  AVIOContext* m_io = nullptr;
  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_video = nullptr;
  AVFrame* m_frame = nullptr;
  AVPacket* m_packet = nullptr;
  SwsContext* m_scaler = nullptr;
  int m_videoStream = -1;
  int m_soundTrack = -1;
  bool m_hasFrame = false;
  bool m_flushed = false;
  SMovieSummary m_summary;
  std::vector<std::uint8_t> m_scratch;
};
