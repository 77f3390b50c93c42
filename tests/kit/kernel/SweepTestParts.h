#pragma once
// Parts and AIs for the sweep tests: a part with a polygon shape placed at its
// position (filed by the shape's box), an entity that moves by a motion record
// it is given, and an AI whose collision answers are set by the test and that
// logs the contacts it hears.

#include "graphics/Polygon2D.h"
#include "kernel/AIBase.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/SortList2D.h"

#include <string>
#include <vector>

// A closed box of that size listed clockwise on the screen, its corner at (0, 0).
inline CPolygon2D BoxPolygon(float width, float height)
{
  CPolygon2D box;
  box.InsertPoint(0.0f, 0.0f, -1);
  box.InsertPoint(width, 0.0f, -1);
  box.InsertPoint(width, height, -1);
  box.InsertPoint(0.0f, height, -1);
  box.Close();
  return box;
}

inline CPolygon2D PointPolygon()
{
  CPolygon2D point;
  point.InsertPoint(0.0f, 0.0f, -1);
  return point;
}

// Shapes placed at the position, unless a fixed shape origin is set (as
// polygon parts, whose points lie in map coordinates, have (0, 0)).
template <class TBase> class TShapedPart : public TBase
{
public:
  TShapedPart(const char* name, const CPolygon2D& shape, float x, float y) : m_shape(shape), m_position{x, y}
  {
    this->SetName(name);
  }

  const CPolygon2D* GetShape() const override { return m_hasShape ? &m_shape : nullptr; }
  void GetShapeOrigin(SFloatPair& origin) const override { origin = m_hasFixedOrigin ? m_fixedOrigin : m_position; }
  void GetPosition(SFloatPair& position) const override { position = m_position; }
  void SetPosition(float x, float y) override
  {
    m_position = {x, y};
    ++m_setPositionCount;
    CLayer* layer = this->GetLayer();
    if (layer && layer->GetGrid()) {
      layer->GetGrid()->Refile(this);
    }
  }
  bool GetBounds(CRect& bounds, int, int) override
  {
    SFloatPair origin;
    GetShapeOrigin(origin);
    m_shape.GetBoundsAt(origin, bounds);
    return true;
  }
  void SetFlagWord(std::uint32_t flags) { this->AssignFlags(flags); }

  CPolygon2D m_shape;
  SFloatPair m_position;
  bool m_hasShape = true;
  bool m_hasFixedOrigin = false;
  SFloatPair m_fixedOrigin{0.0f, 0.0f};
  int m_setPositionCount = 0;
};

using CShapedPart = TShapedPart<CLayerPart>;

// An entity whose motion record is set by the test.
class CTestMover : public TShapedPart<CEntityBase>
{
public:
  using TShapedPart::TShapedPart;

  bool GetMotion(CSegment2D& motion) override
  {
    motion = m_motion;
    return true;
  }
  void ApplyCollisionVelocity(const CSweepHit& hit) override
  {
    m_appliedVelocity = hit.velocity;
    ++m_applyCount;
  }

  CSegment2D m_motion{0, false};
  SFloatPair m_appliedVelocity{0.0f, 0.0f};
  int m_applyCount = 0;
};

struct SContactHeard {
  std::string owner;
  std::string other;
  SFloatPair contact;
  SFloatPair normal;
  float firstContact;
};

class CCollisionTestAI : public CAIBase
{
public:
  explicit CCollisionTestAI(std::vector<SContactHeard>* heard = nullptr) : m_heard(heard) {}

  bool AllowCollision(CLayerPart*, CLayerPart*, CSegment2D*) override
  {
    ++m_allowAsked;
    return m_allows;
  }
  bool LetPassThrough(CLayerPart*, CLayerPart*, CSegment2D*) override { return m_letsPass; }
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float firstContact) override
  {
    if (m_heard) {
      m_heard->push_back({NameOf(owner), NameOf(other), contactPoint, contactNormal, firstContact});
    }
  }

  static std::string NameOf(const CLayerPart* part) { return part && part->GetName() ? part->GetName() : "none"; }

  bool m_allows = true;
  bool m_letsPass = false;
  int m_allowAsked = 0;
  std::vector<SContactHeard>* m_heard;
};
