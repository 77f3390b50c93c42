#pragma once
// The PCM layout of a sound buffer or of the output: 8 (unsigned) or 16
// (signed, little-endian) bits, one or two interleaved channels.

#include <cstdint>

struct SAudioFormat {
  int channels = 1;
  int bitsPerSample = 16;
  int samplesPerSecond = 22050;

  int BlockAlign() const { return channels * (bitsPerSample / 8); }
  int AverageBytesPerSecond() const { return BlockAlign() * samplesPerSecond; }
  // The layouts the mixer plays.
  bool IsPlayable() const
  {
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) && samplesPerSecond > 0;
  }
  bool operator==(const SAudioFormat&) const = default;
};
