// One 640x480 movie frame decoded and converted to RGB565 through the movie
// player (the file layer, the FFmpeg back end, swscale) beside a plain
// libavformat + libavcodec + sws_scale loop over the same file. Both go back
// to the start after the last frame. The movie is made by the ffmpeg command
// in a temporary folder when the program starts. Before timing, the first
// frames of both must be the same pixels.

#include <benchmark/benchmark.h>

#include "core/ApplicationMovies.h"
#include "core/FileHandle.h"
#include "sound/MoviePlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The movie is made at this size, so the ffmpeg command must change along with it. At two bytes a
// pixel a row is 1280 bytes and a picture 614,400, which is what the buffers below hold.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Owns the temporary folder: the constructor creates it and the movie, the destructor deletes
// both.
class CMovieFixture
{
public:
  CMovieFixture()
  {
    m_folder = std::filesystem::temp_directory_path() / "tavrel-movie-bench";
    std::filesystem::create_directories(m_folder / "Movies");
    // 25 frames a second for 4 seconds make 100 frames, so a longer run goes past the end and has
    // to start over. The container is named with -f avi because the file name ends in .bik, and -y
    // replaces a file left by an earlier run.
    const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=640x480:rate=25:duration=4 "
                                "-c:v mpeg4 -q:v 4 -f avi '" +
                                (m_folder / "Movies" / "Bench.bik").string() + "'";
    // Any nonzero status, from a missing command or a failed encode, leaves the fixture not ready,
    // and the benchmarks then skip.
    m_ready = std::system(command.c_str()) == 0;
  }
  ~CMovieFixture()
  {
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }

  bool IsReady() const { return m_ready; }
  std::string Folder() const { return m_folder.string(); }
  std::string Path() const { return (m_folder / "Movies" / "Bench.bik").string(); }

private:
  std::filesystem::path m_folder;
  bool m_ready = false;
};

// The movie is made on the first call and kept until the program exits, so ffmpeg runs only once.
const CMovieFixture& Fixture()
{
  static const CMovieFixture fixture;
  return fixture;
}

bool FramesAgree();

void BM_MoviePlayerFrame(benchmark::State& state)
{
  if (!Fixture().IsReady()) {
    state.SkipWithError("the ffmpeg command is missing");
    return;
  }
  if (!FramesAgree()) {
    state.SkipWithError("the movie player and the plain loop decode different frames");
    return;
  }
  SetBaseFolder(Fixture().Folder().c_str());
  SetMovieBackEnd("ffmpeg");
  CMoviePlayer& player = GetMoviePlayer();
  const int index = player.Open("Movies/Bench.bik", CMoviePlayer::kDecodeToPixels, 0);
  if (index < 0) {
    state.SkipWithError("the movie does not open");
    return;
  }
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 2);
  for (auto _ : state) {
    player.DecodeTo(index, pixels.data(), kWidth * 2, kHeight, 0, 0, 16);
    benchmark::DoNotOptimize(pixels.data());
  }
  player.Close(index);
}
BENCHMARK(BM_MoviePlayerFrame);

// The same work with the libraries alone.
class CPlainDecoder
{
public:
  explicit CPlainDecoder(const std::string& path)
  {
    // An early return here leaves m_codec null, which is how IsOpen tells that the file failed to
    // open.
    if (avformat_open_input(&m_format, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(m_format, nullptr) < 0) {
      return;
    }
    m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(m_format->streams[m_stream]->codecpar->codec_id);
    m_codec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(m_codec, m_format->streams[m_stream]->codecpar);
    // Decodes on one thread; this has to be set before avcodec_open2.
    m_codec->thread_count = 1;
    avcodec_open2(m_codec, codec, nullptr);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
  }
  ~CPlainDecoder()
  {
    // These calls all accept null, so a decoder that failed to open is destroyed the same way.
    sws_freeContext(m_scaler);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_codec);
    avformat_close_input(&m_format);
  }

  bool IsOpen() const { return m_codec != nullptr; }

  // Feeds packets to the decoder until it yields a frame, then converts that frame into pixels,
  // which must have room for kHeight rows of kWidth * 2 bytes.
  void NextFrameTo(std::uint8_t* pixels)
  {
    while (avcodec_receive_frame(m_codec, m_frame) != 0) {
      if (av_read_frame(m_format, m_packet) < 0) {
        // At the end of the file it seeks back to the start; the flush clears the decoder's old
        // state so that it takes packets again.
        av_seek_frame(m_format, m_stream, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(m_codec);
        continue;
      }
      if (m_packet->stream_index == m_stream) {
        avcodec_send_packet(m_codec, m_packet);
      }
      // Each packet read holds a reference that must be released, including packets of other
      // streams.
      av_packet_unref(m_packet);
    }
    // The scaler is reused while the sizes and formats stay the same, so only the first frame pays
    // for its setup.
    m_scaler = sws_getCachedContext(m_scaler, kWidth, kHeight, static_cast<AVPixelFormat>(m_frame->format), kWidth,
                                    kHeight, AV_PIX_FMT_RGB565LE, SWS_BICUBIC, nullptr, nullptr, nullptr);
    // RGB565 is a packed format, so only the first plane is used.
    std::uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
    int pitches[4] = {kWidth * 2, 0, 0, 0};
    sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, kHeight, planes, pitches);
  }

private:
  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_codec = nullptr;
  AVFrame* m_frame = nullptr;
  AVPacket* m_packet = nullptr;
  SwsContext* m_scaler = nullptr;
  int m_stream = -1;
};

// The movie's first frames through the player and through the plain loop
// are the same pixels.
bool FramesAgree()
{
  // Runs once and keeps its answer, since the library may call a benchmark function several times
  // while choosing the iteration count.
  static const bool agree = [] {
    constexpr int kFramesCompared = 3;
    SetBaseFolder(Fixture().Folder().c_str());
    SetMovieBackEnd("ffmpeg");
    CMoviePlayer& player = GetMoviePlayer();
    const int index = player.Open("Movies/Bench.bik", CMoviePlayer::kDecodeToPixels, 0);
    CPlainDecoder decoder(Fixture().Path());
    // If either side failed to open, the loop is skipped and the answer is false.
    bool same = index >= 0 && decoder.IsOpen();
    std::vector<std::uint8_t> ours(kWidth * kHeight * 2);
    std::vector<std::uint8_t> theirs(kWidth * kHeight * 2);
    for (int frame = 0; same && frame < kFramesCompared; ++frame) {
      player.DecodeTo(index, ours.data(), kWidth * 2, kHeight, 0, 0, 16);
      decoder.NextFrameTo(theirs.data());
      same = ours == theirs;
    }
    if (index >= 0) {
      player.Close(index);
    }
    return same;
  }();
  return agree;
}

void BM_PlainLibavcodecFrame(benchmark::State& state)
{
  if (!Fixture().IsReady()) {
    state.SkipWithError("the ffmpeg command is missing");
    return;
  }
  if (!FramesAgree()) {
    state.SkipWithError("the movie player and the plain loop decode different frames");
    return;
  }
  CPlainDecoder decoder(Fixture().Path());
  if (!decoder.IsOpen()) {
    state.SkipWithError("the movie does not open");
    return;
  }
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 2);
  for (auto _ : state) {
    decoder.NextFrameTo(pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_PlainLibavcodecFrame);
} // namespace
