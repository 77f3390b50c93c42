#pragma once
// CDrawItem: one rectangle of pixels with a depth key. A layer's draw pass
// does not draw its parts directly: each visible part files items into the
// two draw lists, the lists are sorted by depth key (then x), and the items
// draw themselves in that order. The same lists answer the pixel-exact pick.
// Items are not registered classes; parts that draw something other than a
// frame derive their own.

#include "graphics/Rect.h"

#include <cstdint>

class CColor;
class CFrameInterface;
class CFrameSignature;
class CLayerPart;

// The direction of an item's partner strip.
enum EDrawItemPartnerDirection : std::uint8_t {
  DrawItemPartnerPrevious = 0,
  DrawItemPartnerNext = 1,
};

class CDrawItem
{
public:
  CDrawItem() = default;
  CDrawItem(const CDrawItem&) = delete;
  CDrawItem& operator=(const CDrawItem&) = delete;
  virtual ~CDrawItem() = default;

  virtual void Draw(CFrameInterface* target) = 0;
  virtual void DrawOutline(CFrameInterface* target, const CColor* color) = 0;
  // The rectangle the item covers, in map pixels.
  virtual void GetRect(CRect& rect) const = 0;
  // (x, y) is a map point: the item itself makes it relative to its position,
  // so callers (the pick, the entity hit test) pass the point unchanged.
  virtual bool HitTest(int x, int y) = 0;
  // Appends what the item's picture depends on to the frame's signature;
  // false when its values cannot tell its picture (the frame is then drawn
  // whatever else stayed). An item that does not say what it draws cannot.
  virtual bool WriteSignature(CFrameSignature& /*signature*/) const { return false; }

  // The neighbouring strip of the same image that sorts deeper, or none.
  CDrawItem* GetPartner() const { return m_partner; }
  EDrawItemPartnerDirection GetPartnerDirection() const { return m_partnerDirection; }
  void SetPartner(CDrawItem* partner, EDrawItemPartnerDirection direction)
  {
    m_partner = partner;
    m_partnerDirection = direction;
  }
  // The part that made the item (picking answers it), or none.
  CLayerPart* GetOwner() const { return m_owner; }
  void SetOwner(CLayerPart* owner) { m_owner = owner; }
  // Smaller keys draw first.
  std::int32_t GetDepthKey() const { return m_depthKey; }
  void SetDepthKey(std::int32_t key) { m_depthKey = key; }
  // The top-left offset of the item's rectangle in map pixels; x is the
  // second sort key.
  std::int32_t GetX() const { return m_x; }
  std::int32_t GetY() const { return m_y; }
  void SetPosition(std::int32_t x, std::int32_t y)
  {
    m_x = x;
    m_y = y;
  }
  // Set for items that change from frame to frame; static items may be
  // baked into the cached ground.
  bool IsPerFrame() const { return m_perFrame; }
  void SetPerFrame(bool perFrame) { m_perFrame = perFrame; }
  // Set for the items of hidden parts drawn in an editor draw.
  bool IsHiddenPart() const { return m_hiddenPart; }
  void SetHiddenPart(bool hidden) { m_hiddenPart = hidden; }
  bool IsShadow() const { return m_shadow; }
  void SetShadow(bool shadow) { m_shadow = shadow; }

protected:
  // The place, the depth and the flags every item draws by.
  void WriteCommonSignature(CFrameSignature& signature) const;

private:
  CDrawItem* m_partner = nullptr;
  EDrawItemPartnerDirection m_partnerDirection = DrawItemPartnerPrevious;
  CLayerPart* m_owner = nullptr;
  std::int32_t m_depthKey = 0;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  bool m_perFrame = false;
  bool m_hiddenPart = false;
  bool m_shadow = false;
};
