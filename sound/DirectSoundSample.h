#pragma once
// CDirectSoundSample: the sample over a voice of the sound output. Its voice
// holds the decoded data (shared with its duplicates); a voice made without
// 3-D placement gets software panning at each play start instead.

#include "platform/AudioFormat.h"
#include "sound/SoundSample.h"

#include <memory>

class CAudioVoice;

class CDirectSoundSample : public CSoundSample
{
public:
  CDirectSoundSample();
  ~CDirectSoundSample() override;

  bool Init() override;
  void Play(int mode) override;
  void SetObstruction(int level, float lowFrequencyRatio) override;
  void SetOcclusion(int level, float lowFrequencyRatio, float roomRatio) override;
  void SetBufferVolume(int volume) override;
  bool IsPlaying() const override;
  bool Load(const char* name, std::uint32_t openFlags) override;

  // Gives the voice its 3-D state after the voice was made.
  void Attach3D();
  // Volume and pan from the listener for a 3-D sample without 3-D voice.
  void ApplySoftware3D();

  // The voice of the output; none before loading or without output.
  CAudioVoice* GetVoice() const { return m_voice.get(); }
  bool Has3DBuffer() const;
  const SAudioFormat& GetFormat() const { return m_format; }

protected:
  bool ApplyFrequency(int hertz) override;
  bool ApplyPan(int pan) override;
  bool Apply3DMode(bool on) override;
  bool ApplyPosition(bool commit) override;
  bool ApplyDistances(bool commit) override;
  void StopBuffer() override;
  bool CopyBufferFrom(CSoundSample* source) override;
  void ReleaseBuffer() override;

private:
  bool CreateVoice(std::uint32_t bytes);

  SAudioFormat m_format;
  std::unique_ptr<CAudioVoice> m_voice;
};
