#pragma once
// SStreamState: what a streamed player shares with the stream timer's
// thread. The flags are atomic so that either side may read them at any
// time; the mutex guards everything else (the decoder, the ring voice and
// the positions) between a refill and the main thread.

#include "platform/AudioFormat.h"
#include "sound/SoundDecoder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class CAudioVoice;
class CStreamTimer;

struct SStreamState {
  std::atomic<int> volume{0}; // hundredths of a decibel
  std::atomic<bool> paused{false};
  std::atomic<bool> playing{false};
  std::atomic<bool> inRefill{false};
  std::atomic<bool> stopRequest{false};
  unsigned timerId = 0; // 0: no timer yet
  CStreamTimer* timer = nullptr;

  std::mutex mutex;
  std::unique_ptr<CSoundDecoder> decoder;
  std::uint32_t pcmTotal = 0;
  std::uint32_t pcmLeft = 0;
  SAudioFormat format;
  std::unique_ptr<CAudioVoice> buffer;
  std::uint32_t writePosition = 0;
  bool endReached = false;
  std::uint32_t lastPlayPosition = 0;
  std::int32_t bytesToPlay = 0; // after the end: written bytes the play cursor has yet to pass
  SoundSplitScratch scratch;
};
