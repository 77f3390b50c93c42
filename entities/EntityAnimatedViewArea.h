#pragma once
// CEntityAnimatedViewArea: shows on the map what another part (an enemy
// with a state-machine AI) can see: a cone of the AI's distance and angle
// around the part's facing, cut off by the walls and objects in the way. The
// game keeps one per player and attaches it to the part that player asks
// about; only that player's client is sent its state. It follows the watched
// part every step, recomputes the visible region when drawn after an update
// (EntityAnimatedViewAreaVisibility.cpp) and fills it as a fan of triangles
// under the other parts.

#include "entities/EntityAnimated.h"
#include "entities/ViewWedgeList.h"
#include "graphics/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

class CViewAreaDrawItem;
class CViewConePolygon;

class CEntityAnimatedViewArea : public CEntityAnimated
{
  DECLARE_PERSISTENT(CEntityAnimatedViewArea)
public:
  static constexpr std::uint32_t kNoPlayer = 0xFFFFFFFFu;
  // The network's 16-bit scales of the cone and their inverses.
  static constexpr float kDistanceToWord = 6.5535f;
  static constexpr float kAngleToWord = 10430.21875f;
  static constexpr float kSegmentsToWord = 182.04167f;
  static constexpr float kWordToDistance = 0.15259022f;
  static constexpr float kWordToAngle = 0.000095875264f;
  static constexpr float kWordToSegments = 0.005493248f;

  CEntityAnimatedViewArea();
  ~CEntityAnimatedViewArea() override;

  // --- Operations of the part ---
  // "Died" and "Delete" hide the area; from the watched part they end the watch.
  void Notify(CPersistentObject* sender, const char* text) override;
  // Recomputes the region when an update came since the last draw, then files
  // the item into the first (ground) list, behind the parts at its top.
  void Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
            int* extra) override;
  // Only for the player of "Player Index"; false for every other.
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  // False for a short state or a facing that is not a finite number.
  bool ReadNetState(CNetPacket& packet) override;
  // The region's outline in white.
  void DrawDebug(CFrameInterface* frame) override;
  void MidUpdate(float step) override;
  void Update(float step) override;
  // The stored bounds for every kind.
  bool GetBounds(CRect& bounds, int kind, int extra) override;
  // Also starts the wedge insertions' depth count afresh.
  void SetFlags(std::uint32_t bits) override;
  void UpdatePlacement() override;

  // --- The watched part ---
  // Ends the watch of the part watched so far, watches the new one (moving
  // to its layer) and hides the area: the caller shows it.
  void SetWatchedPart(CLayerPart* part);
  CLayerPart* GetWatchedPart() const { return m_watching.Get(); }
  // Takes the watched part's centre, facing and view cone.
  void Follow();

  // --- Visibility (EntityAnimatedViewAreaVisibility.cpp) ---
  void Recompute();
  void GatherOccluders(const SFloatPair& centre, const CRect& relativeBounds, float start, float end);
  void InsertArc(float start, float end);
  // A wedge of the edge p1-p2 (unit direction u), clipped to the cone.
  void AddEdge(const SFloatPair& p1, const SFloatPair& p2, const SFloatPair& u, float a1, float a2, float d1, float d2,
               float coneStart, float coneEnd);
  void AddEdgeAcrossTheBack(const SFloatPair& p1, const SFloatPair& p2, const SFloatPair& u, float a1, float a2,
                            float d1, float d2, float coneStart, float coneEnd);
  // Whether the edge reaches into the cone; the angles of its ends are
  // answered in either case.
  bool EdgeTouchesCone(const SFloatPair& p1, const SFloatPair& p2, float& a1, float& a2) const;
  float AngleOf(const SFloatPair& point) const { return ViewConeAngleOf(point, m_coneStart, m_coneEnd); }
  void BuildFan(const SFloatPair& centre);

  // Around the centre, in map pixels.
  void ComputeBounds(const SFloatPair& centre);

  float GetViewDistance() const { return m_viewDistance; }
  float GetViewAngle() const { return m_viewAngle; }
  float GetAnglePerSegment() const { return m_anglePerSegment; }
  void SetViewCone(float distance, float angle)
  {
    m_viewDistance = distance;
    m_viewAngle = angle;
  }
  void SetAnglePerSegment(float segments) { m_anglePerSegment = segments; }
  std::uint32_t GetPlayerIndex() const { return m_playerIndex; }
  void SetPlayerIndex(std::uint32_t player) { m_playerIndex = player; }
  float GetConeStart() const { return m_coneStart; }
  float GetConeEnd() const { return m_coneEnd; }
  const CRect& GetStoredBounds() const { return m_bounds; }
  bool IsDirty() const { return m_dirty != 0; }
  const CViewWedgeList& GetWedges() const { return m_wedges; }
  CViewWedgeList& GetWedges() { return m_wedges; }
  std::size_t GetFanCount() const { return m_fanCount; }
  const CViewConePolygon& GetFanPolygon(std::size_t index) const { return *m_fan[index]; }
  CViewAreaDrawItem& GetDrawItem() { return *m_drawItem; }

  static void RegisterNetMessage(CNetPacket& packet);
  static CNetMessage& GetCreateMessage();

private:
  // The facing brought into (-pi, pi].
  float GetNormalizedFacing() const;
  void MoveToLayerOf(CLayerPart* part);
  void ForgetWatchedPart();
  CViewConePolygon& TakeFanPolygon();
  // Every triangle of the fan in screen positions, in order.
  template <class Visit> void ForEachFanTriangle(const SFloatPair& centre, Visit visit) const;

  float m_viewDistance = 0.0f;
  float m_viewAngle = 0.0f;
  float m_anglePerSegment = 40.0f;
  TObjectRef<CLayerPart> m_watching;
  std::uint32_t m_playerIndex = kNoPlayer;
  float m_coneStart = 0.0f;
  float m_coneEnd = 0.0f;
  CRect m_bounds{0, 0, 1, 1};
  CRect m_relativeBounds{0, 0, 1, 1};
  CViewWedgeList m_wedges;
  // The first m_fanCount polygons are in use; the rest wait to be reused.
  std::vector<std::unique_ptr<CViewConePolygon>> m_fan;
  std::size_t m_fanCount = 0;
  std::unique_ptr<CViewAreaDrawItem> m_drawItem;
  std::uint8_t m_dirty = 1;
};
