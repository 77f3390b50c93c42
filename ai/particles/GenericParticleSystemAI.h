#pragma once
// CGenericParticleSystemAI: the creatable emitter. It registers every
// persistent property of the emitter, adds the offsets, the burst limit and
// the switches the accessors return, reads the old keys that held the
// envelopes' start values, and draws its cones for the debug view.

#include "ai/particles/ParticleSystemAI.h"

#include <cstdint>

class CGenericParticleSystemAI : public CParticleSystemAI
{
  DECLARE_PERSISTENT(CGenericParticleSystemAI)
public:
  // No start shape and no shot flag first, then every property to its
  // default (which gives the start shape its default point).
  void ResetProperties() override;
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  int GetXOffset() const override { return m_xOffset; }
  int GetYOffset() const override { return m_yOffset; }
  int GetHeightOffset() const override { return m_heightOffset; }
  int GetMaxBursts() const override { return m_maxBursts; }
  bool UseParticleAsShot() const override { return m_useParticleAsShot != 0; }
  bool OrientToParent() const override { return m_orientToParent != 0; }
  bool ChooseSoundByBurst() const override { return m_chooseSoundByBurst != 0; }

  void SetOffsets(int x, int y, int height)
  {
    m_xOffset = x;
    m_yOffset = y;
    m_heightOffset = height;
  }
  void SetMaxBursts(int bursts) { m_maxBursts = bursts; }
  void SetUseParticleAsShot(bool use) { m_useParticleAsShot = use ? 1 : 0; }
  void SetOrientToParent(bool orient) { m_orientToParent = orient ? 1 : 0; }
  void SetChooseSoundByBurst(bool choose) { m_chooseSoundByBurst = choose ? 1 : 0; }

private:
  // The origin's red ground cross and, above the ground, its yellow post.
  void DrawOriginMarks(CFrameInterface* frame, const SVector3& origin) const;

  std::int32_t m_xOffset = 0;
  std::int32_t m_yOffset = 0;
  std::int32_t m_heightOffset = 0;
  std::int32_t m_maxBursts = 0;
  std::uint8_t m_useParticleAsShot = 0;
  std::uint8_t m_orientToParent = 0;
  std::uint8_t m_chooseSoundByBurst = 0;
};
