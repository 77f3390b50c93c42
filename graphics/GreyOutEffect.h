#pragma once
// A blitter that draws 16-bit run-length sprites desaturated and darkened by
// an effect level between 0.0 (grey and dim) and 1.0 (normal colours). The
// level glides towards a target at a fixed rate, so an icon fades between its
// normal and greyed-out look. At level 1.0 the draw is the Transparent Mask
// blitter's. Routines: 16-bit packed runs and byte runs into plain 16-bit.

#include "graphics/Blitter.h"

#include <cstdint>

class CGreyOutEffect : public CBlitter
{
public:
  CGreyOutEffect(float level, float rate);
  ~CGreyOutEffect() override;

  // Sets the saturation and brightness the routines use, then looks up the
  // routine; at level 1.0 the Transparent Mask blitter's routine.
  BlitRoutine FindRoutine(const CFrameInterface& source, const CFrameInterface& dest) override;
  // The record is four floats: alpha, current level, parameter, minimum
  // brightness. The target and the rate are not part of it.
  void WriteAlpha(CStream& stream) const override;
  void ReadAlpha(CStream& stream) override;

  // The parameter is kept and saved but no drawing reads it.
  void SetParams(float parameter, float minimumBrightness)
  {
    m_parameter = parameter;
    m_minimumBrightness = minimumBrightness;
  }
  void SetTarget(float level) { m_target = level; }
  // Moves the current level towards the target by seconds x rate.
  void Update(float seconds);

  float GetLevel() const { return m_level; }
  float GetTarget() const { return m_target; }
  float GetParameter() const { return m_parameter; }
  float GetMinimumBrightness() const { return m_minimumBrightness; }

private:
  float m_parameter = 0.0f;
  float m_minimumBrightness = 0.5f;
  float m_rate;
  float m_level;
  float m_target;
};

// The colour rules at saturation s and brightness v (0..255), exposed for
// tests: the grey-out colour of a pixel, and its blend at alpha over d.
std::uint16_t GreyOutColor(std::uint16_t pixel, int saturation, int brightness);
std::uint16_t GreyOutBlend(std::uint16_t pixel, std::uint16_t dest, int alpha, int saturation, int brightness);
// The saturation and brightness the last FindRoutine below level 1.0 set.
int GetGreyOutSaturation();
int GetGreyOutBrightness();
