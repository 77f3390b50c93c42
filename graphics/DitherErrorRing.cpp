/*
 * Spreads the rounding error of each pixel to neighbours that have not been drawn yet. Take
 * subtracts the pending error and advances the ring, the caller quantises, and Spread stores the
 * new error relative to the advanced position. Pixels must therefore arrive strictly left to
 * right, row by row, with Init called first.
 */
#include "graphics/DitherErrorRing.h"

#include <algorithm>
#include <cmath>

void CDitherErrorRing::Init(std::uint32_t width, float resetDistance)
{
  // A width of at least 1 keeps the column arithmetic and the modulo in Spread valid.
  m_width = std::max<std::uint32_t>(width, 1);
  m_cellCount = m_width + 1;
  for (auto& error : m_error) {
    error.assign(m_cellCount, 0.0f);
  }
  m_position = 0;
  m_column = 0;
  m_takenColumn = 0;
  m_resetDistance = resetDistance;
  m_resetDistanceSquared = resetDistance * resetDistance;
  m_reset = false;
}

void CDitherErrorRing::Free()
{
  for (auto& error : m_error) {
    error.clear();
    error.shrink_to_fit();
  }
  m_width = m_cellCount = 0;
}

void CDitherErrorRing::Take(float& c0, float& c1, float& c2)
{
  float* channels[3] = {&c0, &c1, &c2};
  for (int c = 0; c < 3; ++c) {
    m_own[c] = *channels[c];
    *channels[c] -= m_error[c][m_position];
    // The cell must be emptied now, because Spread reuses it for the pixel below and to the right.
    m_error[c][m_position] = 0.0f;
  }
  m_takenColumn = m_column;
  m_position = m_position + 1 == m_cellCount ? 0 : m_position + 1;
  m_column = m_column + 1 == m_width ? 0 : m_column + 1;
  for (int c = 0; c < 3; ++c) {
    *channels[c] = std::clamp(*channels[c], 0.0f, 1.0f);
    m_adjusted[c] = *channels[c];
  }
  m_reset = false;
}

bool CDitherErrorRing::Spread(float& q0, float& q1, float& q2)
{
  float* quantised[3] = {&q0, &q1, &q2};
  // m_reset stays set until the next Take, so a pixel restarts only once. Otherwise a colour whose
  // plain quantisation is already too far off would loop forever.
  if (!m_reset) {
    float distance = 0.0f;
    for (int c = 0; c < 3; ++c) {
      const float d = *quantised[c] - m_own[c];
      distance += d * d;
    }
    if (distance > m_resetDistanceSquared) {
      m_reset = true;
      for (int c = 0; c < 3; ++c) {
        m_adjusted[c] = m_own[c];
        *quantised[c] = m_own[c];
      }
      return true;
    }
  }
  const std::uint32_t p = m_position;
  const std::uint32_t w = m_width;
  const std::uint32_t s = m_cellCount;
  const bool firstColumn = m_takenColumn == 0;
  const bool lastColumn = m_takenColumn + 1 == m_width;
  for (int c = 0; c < 3; ++c) {
    // Positive when the output came out too bright, hence the subtraction in Take. With 3 levels,
    // 0.5 becomes 0.333, and the right neighbour is raised by 0.167 * 7/16 = 0.073.
    const float e = *quantised[c] - m_adjusted[c];
    std::vector<float>& error = m_error[c];
    error[p] += e * (7.0f / 16.0f);
    if (!firstColumn) {
      // Below left, below and below right lie w - 1, w and w + 1 cells after the taken one. For
      // width 4 and taken cell 2, p is 3 and they are cells 0, 1 and 2.
      error[(w + p - 2) % s] += e * (3.0f / 16.0f);
    }
    error[(w + p - 1) % s] += e * (5.0f / 16.0f);
    if (!lastColumn) {
      error[(w + p) % s] += e * (1.0f / 16.0f);
    }
  }
  return false;
}

float CDitherErrorRing::Quantise(float channel, int levels)
{
  return std::trunc(channel * static_cast<float>(levels)) / static_cast<float>(levels);
}

std::uint8_t CDitherErrorRing::ToByte(float channel)
{
  return static_cast<std::uint8_t>(std::clamp(std::lround(channel * 255.0f), 0L, 255L));
}

void DitherPixel(CDitherErrorRing& ring, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue, int redLevels,
                 int greenLevels, int blueLevels)
{
  float c0 = red * CDitherErrorRing::kByteScale;
  float c1 = green * CDitherErrorRing::kByteScale;
  float c2 = blue * CDitherErrorRing::kByteScale;
  ring.Take(c0, c1, c2);
  float q0 = CDitherErrorRing::Quantise(c0, redLevels);
  float q1 = CDitherErrorRing::Quantise(c1, greenLevels);
  float q2 = CDitherErrorRing::Quantise(c2, blueLevels);
  while (ring.Spread(q0, q1, q2)) {
    q0 = CDitherErrorRing::Quantise(q0, redLevels);
    q1 = CDitherErrorRing::Quantise(q1, greenLevels);
    q2 = CDitherErrorRing::Quantise(q2, blueLevels);
  }
  red = CDitherErrorRing::ToByte(q0);
  green = CDitherErrorRing::ToByte(q1);
  blue = CDitherErrorRing::ToByte(q2);
}
