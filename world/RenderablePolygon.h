#pragma once
// CRenderablePolygon: a free-range polygon that is drawn (registered
// "CRenderablePolygon", version 5): filled black, as a shadow, tinted blue,
// green or red, or textured with a ground texture, an animated texture or a
// water warp. The first six kinds never change, so the polygon is
// Stationary and the terrain bakes it into its cached tiles; animated and
// warped polygons are drawn over the terrain every frame.

#include "kernel/map/FreeRangePoly.h"

#include <cstdint>
#include <memory>

class CFrameInterface;
class CPolygonDrawItem;
class CSequence;

class CRenderablePolygon : public CFreeRangePoly
{
  DECLARE_PERSISTENT(CRenderablePolygon)
public:
  enum ERenderType : std::int32_t {
    RenderTypeBlack = 0,
    RenderTypeShadow = 1,
    RenderTypeTransBlue = 2,
    RenderTypeTransGreen = 3,
    RenderTypeTransRed = 4,
    RenderTypeTextured = 5,
    RenderTypeAnimatedTexture = 6,
    RenderTypeWarped = 7,
  };
  // Bits of the render flags.
  static constexpr std::int32_t kRenderOnGround = 1;
  static constexpr std::int32_t kRenderItemPlaced = 2;

  // A black triangle on the ground.
  CRenderablePolygon();
  ~CRenderablePolygon() override;

  void AfterLoadHook() override;
  void Activate() override;
  // Draws the sort line in the editor's colour, then brings the placement up
  // to date.
  void DrawDebug(CFrameInterface* frame) override;
  bool WriteNetState(CNetPacket&, bool) override { return true; }
  // Steps the animated texture.
  void Update(float step) override;
  // Also places the draw item: depth from the bottom edge and "Render/YSort".
  void UpdatePlacement() override;
  // Files the polygon's item into the ground list ("Render/On Ground") or the
  // depth-sorted list; nothing while a textured kind has no texture.
  void Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
            int* extra) override;

  void SetRenderType(std::int32_t type);
  std::int32_t GetRenderType() const { return m_renderType; }
  void SetStaticTexture(std::int32_t index) { m_staticTexture = index; }
  void SetAnimatedTexture(std::int32_t index) { m_animatedTexture = index; }
  void SetWarpEffect(std::int32_t index) { m_warpEffect = index; }
  void SetOnGround(bool onGround);
  void SetYSort(std::int32_t ySort) { m_ySort = ySort; }
  float GetCurrentFrame() const { return m_currentFrame; }
  void SetCurrentFrame(float frame) { m_currentFrame = frame; }
  int GetFrameIndex() const { return m_frameIndex; }
  const CPolygonDrawItem& GetDrawItem() const { return *m_drawItem; }

private:
  // Kinds 0 to 5 are Stationary; the animated ones are not.
  void ApplyStationaryFlag();
  CSequence* GetAnimatedSequence() const;
  // The texture of the textured kinds; null while it is missing or loading.
  CFrameInterface* FindTexture();

  std::int32_t m_renderFlags = kRenderOnGround;
  std::int32_t m_renderType = RenderTypeBlack;
  std::int32_t m_ySort = 0;
  float m_currentFrame = 0.0f;
  std::int32_t m_animatedTexture = 0;
  std::int32_t m_staticTexture = 0;
  std::int32_t m_warpEffect = 0;
  std::unique_ptr<CPolygonDrawItem> m_drawItem;
  int m_frameIndex = 0;
};
