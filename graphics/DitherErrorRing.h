#pragma once
// Floyd-Steinberg error diffusion over one image row of pending error, held
// as a ring of width + 1 cells: a cell is read and cleared when its pixel is
// taken, so one ring carries the rest of the current row and the start of the
// next. When the quantised colour of a pixel lies further from the pixel's own
// colour than the reset distance, the pixel drops its accumulated error and is
// quantised from its own colour instead.
//
// Channels are floats 0..1 (byte / 255). Per pixel: Take; quantise; Spread,
// and while Spread answers true quantise the returned channels and Spread
// again (at most once more).

#include <cstdint>
#include <vector>

class CDitherErrorRing
{
public:
  void Init(std::uint32_t width, float resetDistance);
  void Free();

  // Starts a pixel: its channels minus the error pending for it, clamped to 0..1.
  void Take(float& c0, float& c1, float& c2);
  // Ends a pixel with its quantised channels; true when the caller must
  // quantise the returned (own) channels again.
  bool Spread(float& q0, float& q1, float& q2);

  // Quantises a channel to levels steps: trunc(c * levels) / levels.
  static float Quantise(float channel, int levels);
  // A quantised channel back to a byte, rounded to nearest.
  static std::uint8_t ToByte(float channel);
  // 1/255 as the single-precision constant the conversions use.
  static constexpr float kByteScale = 0.003921569f;

private:
  std::uint32_t m_width = 0;
  std::uint32_t m_cellCount = 0;
  std::uint32_t m_position = 0;
  std::uint32_t m_column = 0;
  std::vector<float> m_error[3];
  float m_adjusted[3] = {};
  float m_own[3] = {};
  float m_resetDistance = 0.0f;
  float m_resetDistanceSquared = 0.0f;
  bool m_reset = false;
  // The column of the pixel that was taken last.
  std::uint32_t m_takenColumn = 0;
};

// Quantises one pixel (8-bit red, green, blue) through a ring: the channels
// with levels steps each; the result as bytes.
void DitherPixel(CDitherErrorRing& ring, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue, int redLevels,
                 int greenLevels, int blueLevels);
