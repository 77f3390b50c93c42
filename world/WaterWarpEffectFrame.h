#pragma once
// CWaterWarpEffectFrame: a water warp with its source and output (registered
// "CWaterWarpEffectFrame", version 1). Its 128 x 128 output frame shows the
// source, a ground texture or the current frame of an animated texture,
// with rows and columns shifted by the waves at the current game time;
// "Warped" renderable polygons are filled with it. The output is computed
// at most once per game time, however many polygons show it.

#include "world/WaterWarpEffect.h"

#include <cstdint>
#include <memory>

class CFrame;
class CObjectFileTable;
class CRefString;

class CWaterWarpEffectFrame : public CWaterWarpEffect
{
  DECLARE_PERSISTENT(CWaterWarpEffectFrame)
public:
  static constexpr int kSize = 128;

  enum ERenderType : std::int32_t {
    RenderTypeHorizontal = 0,
    RenderTypeVertical = 1,
    RenderTypeHorizontalThenVertical = 2,
    RenderTypeVerticalThenHorizontal = 3,
    RenderTypeHorizontalThenVerticalAnimated = 4,
  };

  CWaterWarpEffectFrame();
  ~CWaterWarpEffectFrame() override;

  // The warped frame for the current game time.
  CFrame* GetFrame();
  // The same at a given game time.
  CFrame* GetFrameAt(float gameTime);

  std::int32_t GetRenderType() const { return m_renderType; }
  void SetRenderType(std::int32_t type) { m_renderType = type; }
  void SetStaticTexture(std::int32_t index) { m_staticTexture = index; }
  void SetAnimatedTexture(std::int32_t index) { m_animatedTexture = index; }

private:
  // The source for the time: 128 x 128 plain pixels of the output's depth;
  // null without one.
  const CFrame* FindSource(float gameTime) const;
  void Warp(const CFrame& source, float gameTime);

  std::int32_t m_renderType = RenderTypeHorizontalThenVertical;
  std::int32_t m_staticTexture = 0;
  std::int32_t m_animatedTexture = 0;
  std::unique_ptr<CFrame> m_output;
  float m_lastUpdateTime;
};

// Reads folder/name.txt and keeps the object only when it is a
// CWaterWarpEffectFrame; null otherwise.
CWaterWarpEffectFrame* LoadWaterWarpEffect(const char* folder, const char* name);
// The file a water warp of the table was read from (folder/name.txt), so
// that the editor can save it back; false for any other object.
bool LocateWaterWarpEffectFile(const CPersistentObject* object, CRefString& outPath);
