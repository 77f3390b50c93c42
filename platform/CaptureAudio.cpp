/*
 * Owns a mixer between Open and Close and appends what it renders to a growing buffer, which
 * outlasts Close.
 */
#include "platform/CaptureAudio.h"

#include "platform/AudioMixer.h"

CCaptureAudio::CCaptureAudio(int rate, int channels) : m_rate(rate), m_channels(channels == 1 ? 1 : 2) {}

CCaptureAudio::~CCaptureAudio() = default;

bool CCaptureAudio::Open()
{
  // Opening again keeps the existing mixer and its voices.
  if (m_mixer == nullptr) {
    m_mixer = std::make_unique<CAudioMixer>(m_rate, m_channels);
  }
  return true;
}

void CCaptureAudio::Close()
{
  m_mixer.reset();
}

void CCaptureAudio::Render(int frames)
{
  if (m_mixer == nullptr || frames <= 0) {
    return;
  }
  const std::size_t start = m_captured.size();
  // Growing may move the samples, so the write pointer is taken afterwards.
  m_captured.resize(start + static_cast<std::size_t>(frames) * m_channels);
  m_mixer->Mix(m_captured.data() + start, frames);
}
