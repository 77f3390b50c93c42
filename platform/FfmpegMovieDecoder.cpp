/*
 * Plays a movie through FFmpeg: packets are read from the caller's input by two callbacks, decoded
 * to frames one at a time, and converted into the caller's pixel buffer. Opening goes in a fixed
 * order, container, video decoder, sound track, frame count, since each step uses what the earlier
 * ones set up. Video and sound share one demuxer and one packet, so whatever reads ahead, as
 * counting or sound decoding does, must rewind before video goes on. A frame can be copied only
 * after a successful decode, and a rewind takes that permission away.
 */
#include "platform/FfmpegMovieDecoder.h"

#include "platform/MovieBackEnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace
{
constexpr int kInputBufferSize = 32768;
// The conversion the ffmpeg command uses by default, so that our frames equal
// what it writes for the same pixel format.
constexpr int kScalerFlags = SWS_BICUBIC;

AVPixelFormat ToAvPixelFormat(EMoviePixelFormat format)
{
  switch (format) {
  case MoviePixelRgb565:
    return AV_PIX_FMT_RGB565LE;
  case MoviePixelRgb555:
    return AV_PIX_FMT_RGB555LE;
  case MoviePixelBgr24:
    return AV_PIX_FMT_BGR24;
  case MoviePixelBgra32:
    return AV_PIX_FMT_BGRA;
  }
  // Reached only for a value outside the enumeration. CopyFrame turns such a value away first,
  // because BytesPerPixel gives 0 for it.
  return AV_PIX_FMT_NONE;
}

int BytesPerPixel(EMoviePixelFormat format)
{
  switch (format) {
  case MoviePixelRgb565:
  case MoviePixelRgb555:
    return 2;
  case MoviePixelBgr24:
    return 3;
  case MoviePixelBgra32:
    return 4;
  }
  return 0;
}

// A sound track is decoded whole; a file that claims more is refused rather
// than allowed to take the memory.
constexpr std::size_t kLargestSoundTrack = std::size_t(256) << 20;

// What converts one audio stream's frames to 16-bit samples at its own rate.
class CSoundTrackDecoder
{
public:
  // Each of these calls accepts a pointer that is still null, so a decoder whose Open stopped
  // halfway is cleaned up the same way.
  ~CSoundTrackDecoder()
  {
    swr_free(&m_resampler);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_codec);
  }

  bool Open(const AVStream& stream, SMovieSound& sound)
  {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    m_codec = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    if (m_codec == nullptr || avcodec_parameters_to_context(m_codec, stream.codecpar) < 0 ||
        avcodec_open2(m_codec, codec, nullptr) < 0 || m_codec->sample_rate <= 0 ||
        m_codec->ch_layout.nb_channels <= 0) {
      return false;
    }
    // Anything above stereo is mixed down to two channels: a six-channel stream gives 2, a mono
    // one stays 1. The rate is kept, so the resampler changes only layout and sample format.
    sound.channels = m_codec->ch_layout.nb_channels >= 2 ? 2 : 1;
    sound.samplesPerSecond = m_codec->sample_rate;
    AVChannelLayout output;
    av_channel_layout_default(&output, sound.channels);
    const int made = swr_alloc_set_opts2(&m_resampler, &output, AV_SAMPLE_FMT_S16, sound.samplesPerSecond,
                                         &m_codec->ch_layout, m_codec->sample_fmt, m_codec->sample_rate, 0, nullptr);
    // The resampler holds its own copy of the layout by now.
    av_channel_layout_uninit(&output);
    m_frame = av_frame_alloc();
    return made >= 0 && swr_init(m_resampler) >= 0 && m_frame != nullptr;
  }

  // Decodes the packet (null drains the decoder) and appends what comes out.
  bool Decode(const AVPacket* packet, SMovieSound& sound)
  {
    const int sent = avcodec_send_packet(m_codec, packet);
    // A damaged packet costs only its own samples. End of file here means the decoder has been
    // drained already, which is no failure.
    if (sent < 0 && sent != AVERROR_INVALIDDATA) {
      return sent == AVERROR_EOF;
    }
    // Everything ready is taken out after each packet, so the decoder has room for the next one
    // when it is sent.
    while (avcodec_receive_frame(m_codec, m_frame) == 0) {
      if (!Append(sound)) {
        return false;
      }
    }
    return true;
  }

private:
  bool Append(SMovieSound& sound)
  {
    // This is an upper bound on what the conversion can give, not the exact count, so the buffer
    // is grown by it first and cut back afterwards.
    const int capacity = swr_get_out_samples(m_resampler, m_frame->nb_samples);
    const std::size_t blockAlign = static_cast<std::size_t>(sound.channels) * 2;
    const std::size_t start = sound.pcm.size();
    // A capacity of 0 means nothing to add and counts as success, while a negative one or a track
    // over the limit stops the decoding. For stereo a block is 4 bytes, so room for 1024 samples
    // takes 4096.
    if (capacity <= 0 || start + static_cast<std::size_t>(capacity) * blockAlign > kLargestSoundTrack) {
      return capacity == 0;
    }
    sound.pcm.resize(start + static_cast<std::size_t>(capacity) * blockAlign);
    // Taken after the resize, which may move the buffer.
    std::uint8_t* out = sound.pcm.data() + start;
    const int converted = swr_convert(m_resampler, &out, capacity,
                                      const_cast<const std::uint8_t**>(m_frame->extended_data), m_frame->nb_samples);
    // Keeps only the samples really written. A failed conversion counts as 0, which puts the size
    // back to where it began.
    sound.pcm.resize(start + static_cast<std::size_t>(std::max(converted, 0)) * blockAlign);
    return converted >= 0;
  }

  AVCodecContext* m_codec = nullptr;
  SwrContext* m_resampler = nullptr;
  AVFrame* m_frame = nullptr;
};

bool IsAcceptedSize(int width, int height)
{
  return width > 0 && height > 0 && width <= kMaximumMovieSide && height <= kMaximumMovieSide;
}
} // namespace

CFfmpegMovieDecoder::CFfmpegMovieDecoder(std::unique_ptr<CMovieInput> input) : m_input(std::move(input)) {}

std::unique_ptr<CFfmpegMovieDecoder> CFfmpegMovieDecoder::Open(std::unique_ptr<CMovieInput> input, int soundTrack)
{
  std::unique_ptr<CFfmpegMovieDecoder> decoder(new CFfmpegMovieDecoder(std::move(input)));
  if (!decoder->OpenContainer() || !decoder->OpenVideoDecoder()) {
    return nullptr;
  }
  decoder->ChooseSoundTrack(soundTrack);
  // Counting may read packets and rewind, so it needs the packet and the decoder that
  // OpenVideoDecoder made.
  decoder->m_summary.frameCount = decoder->CountFrames();
  if (decoder->m_summary.frameCount <= 0) {
    std::fprintf(stderr, "Movie: no video frames\n");
    return nullptr;
  }
  return decoder;
}

CFfmpegMovieDecoder::~CFfmpegMovieDecoder()
{
  sws_freeContext(m_scaler);
  av_packet_free(&m_packet);
  av_frame_free(&m_frame);
  avcodec_free_context(&m_video);
  // The demuxer is closed while its I/O context still exists. The input object outlives both,
  // since members are destroyed after this body.
  avformat_close_input(&m_format);
  if (m_io != nullptr) {
    // The buffer is freed through the context, because libavformat may have replaced the one
    // allocated in OpenContainer.
    av_freep(&m_io->buffer);
    avio_context_free(&m_io);
  }
}

int CFfmpegMovieDecoder::ReadPacket(void* opaque, std::uint8_t* buffer, int size)
{
  const int read = static_cast<CFfmpegMovieDecoder*>(opaque)->m_input->Read(buffer, size);
  // FFmpeg expects the end-of-file code rather than 0, so an empty read and a failed one both end
  // the stream here.
  return read > 0 ? read : AVERROR_EOF;
}

std::int64_t CFfmpegMovieDecoder::SeekInput(void* opaque, std::int64_t offset, int whence)
{
  CMovieInput& input = *static_cast<CFfmpegMovieDecoder*>(opaque)->m_input;
  // The force flag is only a hint added to the mode, so it is masked off before the comparison.
  switch (whence & ~AVSEEK_FORCE) {
  case AVSEEK_SIZE:
    // FFmpeg asks for the size through the seek callback; the position must not move.
    return input.GetSize();
  case SEEK_SET:
    break;
  case SEEK_CUR:
    offset += input.Tell();
    break;
  case SEEK_END:
    offset += input.GetSize();
    break;
  default:
    return -1;
  }
  // By now the offset counts from the start of the input. With the input at 4096, a SEEK_CUR of
  // -100 seeks to 3996 and returns that.
  return input.Seek(offset) ? offset : -1;
}

bool CFfmpegMovieDecoder::OpenContainer()
{
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kInputBufferSize));
  if (buffer == nullptr) {
    return false;
  }
  m_io = avio_alloc_context(buffer, kInputBufferSize, 0, this, &ReadPacket, nullptr, &SeekInput);
  if (m_io == nullptr) {
    // No context took the buffer, so the destructor would not find it.
    av_free(buffer);
    return false;
  }
  m_format = avformat_alloc_context();
  if (m_format == nullptr) {
    return false;
  }
  m_format->pb = m_io;
  // Tells libavformat that the I/O context is ours, so closing the container leaves it for the
  // destructor to free.
  m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // On failure avformat_open_input frees the context and clears the pointer.
  if (avformat_open_input(&m_format, nullptr, nullptr, nullptr) < 0) {
    return false;
  }
  if (avformat_find_stream_info(m_format, nullptr) < 0) {
    return false;
  }
  m_videoStream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  return m_videoStream >= 0;
}

bool CFfmpegMovieDecoder::OpenVideoDecoder()
{
  AVStream* stream = m_format->streams[m_videoStream];
  const AVCodecParameters* parameters = stream->codecpar;
  // The sizes come from the file: check them before anything is sized by them.
  if (!IsAcceptedSize(parameters->width, parameters->height)) {
    std::fprintf(stderr, "Movie: frame size %d x %d refused\n", parameters->width, parameters->height);
    return false;
  }
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (codec == nullptr) {
    return false;
  }
  m_video = avcodec_alloc_context3(codec);
  if (m_video == nullptr || avcodec_parameters_to_context(m_video, parameters) < 0) {
    return false;
  }
  // One thread: frames come out in step with the calls, with no lag to fill.
  m_video->thread_count = 1;
  if (avcodec_open2(m_video, codec, nullptr) < 0) {
    return false;
  }
  m_frame = av_frame_alloc();
  m_packet = av_packet_alloc();
  if (m_frame == nullptr || m_packet == nullptr) {
    return false;
  }
  m_summary.width = parameters->width;
  m_summary.height = parameters->height;
  const AVRational rate = av_guess_frame_rate(m_format, stream, nullptr);
  // Without a usable rate from the file, 25 frames per second is assumed. A rate of 30000/1001
  // becomes about 29.97.
  m_summary.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
  return true;
}

// Turns a number that counts audio streams only into an index among all streams. With video,
// audio, audio in the container, track 1 becomes stream 2. A negative number, or one past the last
// audio stream, leaves -1, which means no sound.
void CFfmpegMovieDecoder::ChooseSoundTrack(int soundTrack)
{
  m_soundTrack = -1;
  int audioStreams = 0;
  for (unsigned i = 0; soundTrack >= 0 && i < m_format->nb_streams; ++i) {
    if (m_format->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) {
      continue;
    }
    if (audioStreams == soundTrack) {
      m_soundTrack = static_cast<int>(i);
      return;
    }
    ++audioStreams;
  }
}

int CFfmpegMovieDecoder::CountFrames()
{
  const AVStream* stream = m_format->streams[m_videoStream];
  if (stream->nb_frames > 0) {
    // The header's count is taken as it is, only held to what an int can carry.
    return static_cast<int>(std::min<std::int64_t>(stream->nb_frames, 0x7fffffff));
  }
  // The container does not say: count the video packets once, then start over.
  int count = 0;
  while (av_read_frame(m_format, m_packet) >= 0) {
    if (m_packet->stream_index == m_videoStream && count < 0x7fffffff) {
      ++count;
    }
    av_packet_unref(m_packet);
  }
  // Counting has read the file to its end, so a failed rewind gives 0, and Open then refuses the
  // movie.
  return Rewind() ? count : 0;
}

// Asks the decoder for a frame first and feeds it one packet whenever it wants more, until a frame
// comes out. One packet need not give one frame, as codecs may hold frames back to reorder them.
bool CFfmpegMovieDecoder::ReceiveFrame()
{
  for (;;) {
    int result = avcodec_receive_frame(m_video, m_frame);
    if (result == 0) {
      return true;
    }
    if (result != AVERROR(EAGAIN) || m_flushed) {
      return false;
    }
    if (av_read_frame(m_format, m_packet) < 0) {
      // At the end of the file a null packet makes the decoder give out the frames it still holds.
      // The flag keeps this to one time and lets the next request for input end the loop.
      avcodec_send_packet(m_video, nullptr);
      m_flushed = true;
      continue;
    }
    // For a packet of another stream, result still holds the EAGAIN from above, which the test
    // below lets pass.
    if (m_packet->stream_index == m_videoStream) {
      result = avcodec_send_packet(m_video, m_packet);
    }
    av_packet_unref(m_packet);
    // A damaged packet is skipped; the decoder picks up at the next one.
    if (result < 0 && result != AVERROR_INVALIDDATA && result != AVERROR(EAGAIN)) {
      return false;
    }
  }
}

bool CFfmpegMovieDecoder::Rewind()
{
  const AVStream* stream = m_format->streams[m_videoStream];
  const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
  // Seeks by time to a key frame at or before the start; if the container cannot do that, goes to
  // byte 0 instead.
  if (av_seek_frame(m_format, m_videoStream, start, AVSEEK_FLAG_BACKWARD) < 0 &&
      av_seek_frame(m_format, -1, 0, AVSEEK_FLAG_BYTE) < 0) {
    return false;
  }
  if (m_video != nullptr) {
    // Throws away frames from the old position and lets a drained decoder accept packets again.
    avcodec_flush_buffers(m_video);
  }
  m_flushed = false;
  m_hasFrame = false;
  return true;
}

bool CFfmpegMovieDecoder::DecodeNextFrame()
{
  // When no frame comes, normally at the end, the movie starts over, so repeated calls loop it. A
  // second failure right after the rewind is final.
  m_hasFrame = ReceiveFrame() || (Rewind() && ReceiveFrame());
  // A stream that changes its size midway would overrun buffers sized for
  // the first frames: such frames are not shown.
  if (m_hasFrame && (m_frame->width != m_summary.width || m_frame->height != m_summary.height)) {
    m_hasFrame = false;
  }
  return m_hasFrame;
}

bool CFfmpegMovieDecoder::SeekToFrame(int index)
{
  if (!Rewind()) {
    return false;
  }
  // The clamp's range is valid because Open refuses a movie with no frames. Of 100 frames, index
  // 250 becomes 99.
  const int target = std::clamp(index, 0, m_summary.frameCount - 1);
  // Frames are decoded and dropped from the start, since later ones depend on earlier ones. For
  // index 3, frames 0 to 2 go by and the next DecodeNextFrame gives frame 3, so the cost grows
  // with the index.
  for (int skipped = 0; skipped < target; ++skipped) {
    if (!ReceiveFrame()) {
      return false;
    }
  }
  return true;
}

bool CFfmpegMovieDecoder::ConvertInto(std::uint8_t* destination, int pitch, EMoviePixelFormat format)
{
  // Gives back the same context while sizes and formats stay the same, and otherwise frees it and
  // makes a new one, so the result must always replace the old pointer.
  m_scaler = sws_getCachedContext(m_scaler, m_summary.width, m_summary.height,
                                  static_cast<AVPixelFormat>(m_frame->format), m_summary.width, m_summary.height,
                                  ToAvPixelFormat(format), kScalerFlags, nullptr, nullptr, nullptr);
  if (m_scaler == nullptr) {
    return false;
  }
  // The target formats are packed, so only the first plane is used.
  std::uint8_t* planes[4] = {destination, nullptr, nullptr, nullptr};
  int pitches[4] = {pitch, 0, 0, 0};
  return sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_summary.height, planes, pitches) > 0;
}

bool CFfmpegMovieDecoder::CopyFrame(std::uint8_t* pixels, int pitch, int height, int x, int y, EMoviePixelFormat format)
{
  const int bytesPerPixel = BytesPerPixel(format);
  if (!m_hasFrame || pixels == nullptr || bytesPerPixel == 0 || pitch <= 0 || height <= 0) {
    return false;
  }
  const int width = m_summary.width;
  // The target's width comes from its pitch: 1280 bytes at 2 per pixel is 640 pixels, any padding
  // included.
  const int targetWidth = pitch / bytesPerPixel;
  if (x >= 0 && y >= 0 && x + width <= targetWidth && y + m_summary.height <= height) {
    return ConvertInto(pixels + static_cast<std::ptrdiff_t>(y) * pitch + x * bytesPerPixel, pitch, format);
  }
  // Partly outside the target: convert aside and copy the part that shows.
  const int rowBytes = width * bytesPerPixel;
  m_scratch.resize(static_cast<std::size_t>(rowBytes) * m_summary.height);
  if (!ConvertInto(m_scratch.data(), rowBytes, format)) {
    return false;
  }
  // Clips the frame against the target, in target coordinates. A 320-wide frame at x = -20 in a
  // 640-wide target gives left 0 and right 300, and each row is read from 20 pixels into the
  // frame.
  const int left = std::max(x, 0);
  const int right = std::min(x + width, targetWidth);
  const int top = std::max(y, 0);
  const int bottom = std::min(y + m_summary.height, height);
  // A frame wholly outside the target copies nothing, and the call still succeeds.
  for (int row = top; row < bottom && left < right; ++row) {
    const std::uint8_t* source = m_scratch.data() + static_cast<std::ptrdiff_t>(row - y) * rowBytes +
                                 static_cast<std::ptrdiff_t>(left - x) * bytesPerPixel;
    std::memcpy(pixels + static_cast<std::ptrdiff_t>(row) * pitch + left * bytesPerPixel, source,
                static_cast<std::size_t>(right - left) * bytesPerPixel);
  }
  return true;
}

bool CFfmpegMovieDecoder::DecodeSoundTrack(SMovieSound& sound)
{
  sound = SMovieSound{};
  if (m_soundTrack < 0) {
    return false;
  }
  CSoundTrackDecoder decoder;
  bool decoded = decoder.Open(*m_format->streams[m_soundTrack], sound);
  while (decoded && av_read_frame(m_format, m_packet) >= 0) {
    if (m_packet->stream_index == m_soundTrack) {
      decoded = decoder.Decode(m_packet, sound);
    }
    av_packet_unref(m_packet);
  }
  // The null packet brings out the samples the decoder still holds.
  decoded = decoded && decoder.Decode(nullptr, sound);
  // Done even after a failed decode, because the reading above moved the demuxer that the video
  // uses.
  const bool rewound = Rewind();
  return decoded && rewound && !sound.pcm.empty();
}
