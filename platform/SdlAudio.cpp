#include "platform/SdlAudio.h"

#include "platform/AudioMixer.h"
#include "platform/CaptureAudio.h"
#include "platform/NullAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>

namespace
{
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBlockFrames = 1024;

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints every step of a failed device search (eight lines
// on a machine without a sound card) straight to standard error. SDL loads it
// by name when it tries ALSA; loaded first here, it takes a handler that drops
// them, and the one line below says what they meant.
void QuietAlsa()
{
  static const bool quiet = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) {
      return false;
    }
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    auto* setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    return setHandler != nullptr && setHandler(&IgnoreAlsaMessage) == 0;
  }();
  (void)quiet;
}

bool ReportSilence()
{
  std::fprintf(stderr, "No sound device (%s); the game runs silent.\n", SDL_GetError());
  return false;
}
} // namespace

CSdlAudio::~CSdlAudio()
{
  Close();
}

bool CSdlAudio::Open()
{
  if (m_device != 0) {
    return true;
  }
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return ReportSilence();
  }
  m_subsystemStarted = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = kBlockFrames;
  wanted.callback = &CSdlAudio::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The mixer follows the device's rate; the format stays 16-bit, which SDL
  // converts when the device wants another.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0 || (obtained.channels != 1 && obtained.channels != 2)) {
    if (device != 0) {
      SDL_CloseAudioDevice(device);
    }
    ReportSilence();
    Close();
    return false;
  }
  m_channels = obtained.channels;
  m_mixer = std::make_unique<CAudioMixer>(obtained.freq, obtained.channels);
  m_device = device;
  SDL_PauseAudioDevice(m_device, 0);
  return true;
}

void CSdlAudio::Close()
{
  if (m_device != 0) {
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
  }
  m_mixer.reset();
  if (m_subsystemStarted) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystemStarted = false;
  }
}

void CSdlAudio::Callback(void* self, std::uint8_t* stream, int bytes)
{
  auto* audio = static_cast<CSdlAudio*>(self);
  const int frames = bytes / static_cast<int>(sizeof(std::int16_t) * audio->m_channels);
  audio->m_mixer->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

std::unique_ptr<CPlatformAudio> CreatePlatformAudio(const std::string& backEnd)
{
  if (backEnd == "sdl") {
    return std::make_unique<CSdlAudio>();
  }
  if (backEnd == "capture") {
    return std::make_unique<CCaptureAudio>();
  }
  if (backEnd == "null") {
    return std::make_unique<CNullAudio>();
  }
  return nullptr;
}
