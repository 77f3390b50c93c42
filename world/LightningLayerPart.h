#pragma once
// CLightningLayerPart: a map part that draws an electric bolt between two
// points, a jagged polyline made anew every time the part is drawn. The bolt
// runs from the part's position raised by "Position/Z" to the point
// ("Position/X Length", "Position/Y Length" - "Position/Height") past it, so
// it can stand tilted above the ground of the oblique view.

#include "world/SimpleLayerPart.h"

#include <memory>
#include <vector>

class CLightningDrawItem;
class CNetMessage;

class CLightningLayerPart : public CSimpleLayerPart
{
  DECLARE_PERSISTENT(CLightningLayerPart)
public:
  // Halvings of a bolt at most: a damaged length or minimum could otherwise
  // make the subdivision run on without end.
  static constexpr int kMaxSubdivisionDepth = 16;

  CLightningLayerPart();
  // Takes the part's items out of the shared draw lists: a part deleted
  // between two draws must leave no item behind there.
  ~CLightningLayerPart() override;

  // A new bolt and its depth-sorted items when a second list is given; the
  // part stops being Stationary, since its picture changes every frame.
  void Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
            int* extra) override;
  // The flag word, the six fields, then the position: a client draws the
  // bolt where the host has it.
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  // False for a short state; the fields read before the fault stay applied.
  bool ReadNetState(CNetPacket& packet) override;
  // Kinds 0, 2 and 5: the box of the bolt's outline; other kinds none.
  bool GetBounds(CRect& bounds, int kind, int extra) override;
  // Kinds 0 to 3 hit wherever the bounds say.
  bool HitTest(int x, int y, int kind) override;
  // A change of the Visible or Collideable bit re-files the part and
  // refreshes the ground under it.
  void SetFlags(std::uint32_t bits) override;
  void ClearFlags(std::uint32_t bits) override;
  void AssignFlags(std::uint32_t word) override;

  // The change callbacks: each re-files the part around the change.
  float SetPositionZ(float z);
  float SetXLength(float length);
  float SetYLength(float length);
  float SetHeight(float height);

  // The polyline from the start to the end, made from the shared generator.
  void Generate();
  const std::vector<SFloatPair>& GetPoints() const { return m_points; }
  // The unit vector at right angles to the bolt (of the last Generate).
  const SFloatPair& GetPerpendicular() const { return m_perpendicular; }
  // The items of the last draw.
  int GetDrawItemCount() const { return m_usedItems; }
  CLightningDrawItem* GetDrawItem(int index) const;
  // Start S, direction D, end E = S + D, and W: D turned by a right angle
  // and scaled by "Width" (the outline's and the bounds' half breadth).
  SFloatPair GetStart() const;
  SFloatPair GetDirection() const;
  SFloatPair GetEnd() const;
  SFloatPair GetWidthVector() const;
  float GetXLength() const { return m_xLength; }
  float GetYLength() const { return m_yLength; }

  static void RegisterNetMessage(CNetPacket& packet);
  static CNetMessage& GetCreateMessage();

private:
  void Subdivide(const SFloatPair& a, const SFloatPair& b, float length, int depth);
  // "Min Segment Length" as the subdivision may use it: at least 1, and 1
  // for a value that is not a number.
  float UsableMinSegmentLength() const;
  CLightningDrawItem& NextDrawItem();
  void PlaceDrawItems(CSortedPartList& sortedList);
  void ReplaceField(float& field, float value);
  void ForgetDrawItems();
  template <class Change> void ChangeFlags(const Change& change);

  float m_z = 0.0f;
  float m_xLength = 100.0f;
  float m_yLength = 25.0f;
  float m_height = 0.0f;
  float m_width = 0.5f;
  float m_minSegmentLength = 5.0f;
  std::vector<std::unique_ptr<CLightningDrawItem>> m_drawItems;
  int m_usedItems = 0;
  std::vector<SFloatPair> m_points;
  SFloatPair m_perpendicular{0.0f, 1.0f};
};
