#pragma once
// CWarpEffect: a render effect that alters its entity's frame just while the
// frame is blitted (registered "CWarpEffect", version 1, abstract). The
// game's effect behaviours set its intensity (0..1); its speed is in frames
// per second of the texture animation. Network state: [message type], byte
// trunc(intensity x 255), byte trunc(speed x 8).

#include "kernel/map/RenderEffect.h"

class CFrame;

class CWarpEffect : public CRenderEffect
{
  DECLARE_PERSISTENT(CWarpEffect)
public:
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  bool ReadNetState(CNetPacket& packet) override;
  // Skins the item's image when it is a memory frame, and restores it after
  // the blit; other images are drawn as they are.
  void BeginFrameDraw(CFrameDrawItem& item) override;
  void EndFrameDraw(CFrameDrawItem& item) override;
  void AddDrawItems(CEntityBase&, CSortedPartList*, CSortedPartList*, const CRect&, std::uint32_t,
                    const SDrawOffset&) override
  {
  }

  virtual void SkinFrame(CFrame* frame) = 0;
  virtual void RestoreFrame(CFrame* frame) = 0;
  virtual float GetSpeed() const { return m_speed; }

  float GetIntensity() const { return m_intensity; }
  void SetIntensity(float intensity) { m_intensity = intensity; }
  void SetSpeed(float speed) { m_speed = speed; }

protected:
  // The message type of the concrete class, written first when asked.
  virtual CNetMessage& GetCreateMessage() = 0;

  float m_intensity = 0.0f;
  float m_speed = 0.0f;
};

// The application's clock in seconds; 0 without an application.
float GetWarpGameTime();
