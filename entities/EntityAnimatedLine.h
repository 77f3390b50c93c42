#pragma once
// CEntityAnimatedLine: a straight, thick line between two map points, drawn
// as a bright centre line with a darker line one pixel to each side; the base
// of the beam shot. The layer sorts what it draws by the y of each item's
// lower edge, so the line cuts itself into horizontal bands 16 pixels high
// (CAnimatedLinePiece) that sort on their own against what the line crosses.
// Start is always the end with the smaller y.

#include "entities/AnimatedLinePieceArray.h"
#include "graphics/Color.h"
#include "kernel/EntityBase.h"

#include <cstdint>

class CNetMessage;

class CEntityAnimatedLine : public CEntityBase
{
  DECLARE_PERSISTENT(CEntityAnimatedLine)
public:
  // The beam colours for the current palette: a red edge, a yellow core.
  static const CColor& DefaultOutsideColor();
  static const CColor& DefaultMiddleColor();
  static constexpr int kBandHeight = 16;
  // The first band and at most this many more: the rest of a line taller
  // than 3,232 pixels is not drawn.
  static constexpr int kMaxBands = 202;

  CEntityAnimatedLine();
  // Takes the bands out of the shared draw lists: a line deleted between two
  // draws must leave no item behind there.
  ~CEntityAnimatedLine() override;

  // --- Operations of the part ---
  // Files every band that meets the clip into the second (depth-sorted)
  // list. A line just read from a file builds its bands first.
  void Draw(CSortedPartList* groundList, CSortedPartList* sortedList, const CRect& clip, int flags,
            int* extra) override;
  // The entity's state, then the ends as four signed 16-bit values and the
  // middle and outside colours as RGB565 pixels. Width is not sent.
  bool WriteNetState(CNetPacket& packet, bool withType) override;
  // False for a short state; what was read before the fault stays applied.
  bool ReadNetState(CNetPacket& packet) override;
  // The line, its two band edges and every band's rectangle.
  void DrawDebug(CFrameInterface* frame) override;
  // Nothing: neither attached AIs nor children of a line are updated.
  void Update(float) override {}
  // Kinds 0, 1, 2 and 5: the bands' bounds lifted by the rendering height,
  // widened by a pixel on every side when they have no area.
  bool GetBounds(CRect& bounds, int kind, int extra) override;

  // --- New operations ---
  // Orders the ends by y (Start keeps p1 when both y are equal), places the
  // part at Start and rebuilds the bands.
  virtual void SetLine(const SFloatPair& p1, const SFloatPair& p2);
  virtual void SetLineCoords(float x1, float y1, float x2, float y2);

  // Cuts the line into bands and refiles the part with their bounds.
  void RebuildPieces();

  const SFloatPair& GetStart() const { return m_start; }
  const SFloatPair& GetEnd() const { return m_end; }
  const SFloatPair& GetNormal() const { return m_normal; }
  const SFloatPair& GetPerpenNormal() const { return m_perpenNormal; }
  float GetWidth() const { return m_width; }
  void SetWidth(float width) { m_width = width; }
  const CColor& GetMiddleColor() const { return m_middleColor; }
  const CColor& GetOutsideColor() const { return m_outsideColor; }
  // Shown from the next SetLine on: the bands keep copies.
  void SetMiddleColor(const CColor& color) { m_middleColor = color; }
  void SetOutsideColor(const CColor& color) { m_outsideColor = color; }
  // The stored bounds (ground level, without the rendering height).
  CRect GetStoredBounds() const { return CRect(m_boundLeft, m_boundTop, m_boundRight, m_boundBottom); }
  const CAnimatedLinePieceArray& GetPieces() const { return m_pieces; }

  static void RegisterNetMessage(CNetPacket& packet);
  static CNetMessage& GetCreateMessage();

private:
  void AddPiece(const CRect& band);
  // Takes every band of the storage out of the shared draw lists.
  void ForgetDrawItems();

  std::int32_t m_boundLeft = 0;
  std::int32_t m_boundTop = 0;
  std::int32_t m_boundRight = 0;
  std::int32_t m_boundBottom = 0;
  CColor m_outsideColor;
  CColor m_middleColor;
  SFloatPair m_start{0.0f, 0.0f};
  SFloatPair m_end{0.0f, 0.0f};
  SFloatPair m_normal{0.0f, 0.0f};
  SFloatPair m_perpenNormal{0.0f, 0.0f};
  float m_width = 0.0f;
  CAnimatedLinePieceArray m_pieces;
};
