#pragma once
// Volumes and pans are integers in hundredths of a decibel, as the game's
// sound code gives them: 0 is full volume and -3333 the floor of silence.

constexpr int kMinAudioVolume = -10000;
constexpr int kMaxAudioVolume = 0;
constexpr int kSilentAudioVolume = -3333;
constexpr int kMinAudioPan = -10000;
constexpr int kMaxAudioPan = 10000;
constexpr int kMinAudioFrequency = 100;
constexpr int kMaxAudioFrequency = 100000;

// The linear gain of a volume: 10^(v / 2000); -3333 and below are silent.
float VolumeToGain(int volume);
// A setting kept within the range the output accepts, so that no setting
// amplifies or reverses the sound.
int ClampVolume(int volume);
int ClampPan(int pan);
int ClampFrequency(int hertz);
