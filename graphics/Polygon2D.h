#pragma once
// CPolygon2D: the one shape type of the program, a polygon or polyline of
// float points (part shapes, collision outlines, trigger and path areas, model
// bounds). Every editing operation keeps the derived data valid: edge normals
// and lengths, the integer bounding box, the centroid and the flags.
// CSegment2D is one movement passed through the sweeps, CSweepHit the first
// contact they find. CPolygonProperty is the descriptor of a polygon field.
//
// A closed polygon repeats its first point as its last. The normal of an edge
// with direction (dx, dy) is (dy, -dx) / length: outward for a polygon listed
// clockwise on the screen (y grows downward).
//
// Text form: "x, y, x, y, ..." ("%g, %g" pairs). Binary form "POLY2D":
// the tag with its zero byte (7 bytes), the version byte 7, an int32 point
// count, then per point float x and float y.

#include "core/Property.h"
#include "core/ScalarProperties.h"
#include "graphics/Rect.h"

#include <cstdint>
#include <vector>

class CColor;
class CFileHandle;
class CFrameInterface;
class CLayerPart;

// Flags bits of CPolygon2D.
inline constexpr int kPolygonNotConvex = 0x1;
inline constexpr int kPolygonTurnsOnce = 0x2;

struct SEdge2D {
  float normalX, normalY, length;
};

// The first contact a sweep found; callers may derive to add their own fields.
struct CSweepHit {
  // 1.0 means no contact.
  float fraction = 1.0f;
  SFloatPair movement{0.0f, 0.0f};
  // Unit length, pointing from the obstacle toward the mover.
  SFloatPair normal{0.0f, 0.0f};
  SFloatPair contact{0.0f, 0.0f};
  // What the collision response of a sliding sweep left of the mover's
  // velocity; the polygon sweeps leave it alone.
  SFloatPair velocity{0.0f, 0.0f};
};

void InitHitFraction(CSweepHit& hit);

// One movement and what the layer's sweeps need to know about it.
class CSegment2D
{
public:
  CSegment2D(int heightClass, bool notify);
  CSegment2D(const SFloatPair& from, const SFloatPair& to, int heightClass, bool notify);
  virtual ~CSegment2D() = default;
  CSegment2D(const CSegment2D&) = default;
  CSegment2D& operator=(const CSegment2D&) = default;

  // Whether the two parts may collide; the base accepts every pair.
  virtual bool MayCollide(CLayerPart* mover, CLayerPart* other);

  // Both answer whether the movement has a length.
  bool SetEnds(const SFloatPair& from, const SFloatPair& to);
  bool SetDelta(const SFloatPair& delta);
  void SetHitInfo(const SFloatPair& velocity, float bounceFactor, float minBounce, float bounceFriction,
                  float minBounceFriction);
  // Grows an integer box to cover everything the movement reaches.
  void GrowRect(CRect& rect) const;

  int GetHeightClass() const { return m_heightClass; }
  // Set only by the way-point line tests: paths are planned through doors,
  // whether they are open, closed or locked.
  bool GetDoorFlag() const { return m_doorFlag != 0; }
  void SetDoorFlag(bool door) { m_doorFlag = door ? 1 : 0; }
  bool GetNotify() const { return m_notify != 0; }
  const SFloatPair& GetDelta() const { return m_delta; }
  const SFloatPair& GetDirection() const { return m_direction; }
  float GetLength() const { return m_length; }
  const SFloatPair& GetVelocity() const { return m_velocity; }
  float GetBounceFactor() const { return m_bounceFactor; }
  float GetMinBounce() const { return m_minBounce; }
  float GetBounceFriction() const { return m_bounceFriction; }
  float GetMinBounceFriction() const { return m_minBounceFriction; }

private:
  int m_heightClass;
  SFloatPair m_delta{0.0f, 0.0f};
  SFloatPair m_direction{0.0f, 0.0f};
  float m_length = 0.0f;
  std::uint8_t m_notify;
  std::uint8_t m_doorFlag = 0;
  SFloatPair m_velocity{0.0f, 0.0f};
  float m_bounceFactor = 0.0f;
  float m_minBounce = 0.0f;
  float m_bounceFriction = 0.0f;
  float m_minBounceFriction = 0.0f;
};

class CPolygon2D
{
public:
  // Insertion stops at this many points.
  static constexpr std::uint32_t kMaxInsertedPoints = 25;

  CPolygon2D() = default;
  CPolygon2D(const CPolygon2D& other) { Assign(other); }
  CPolygon2D& operator=(const CPolygon2D& other)
  {
    Assign(other);
    return *this;
  }
  CPolygon2D(CPolygon2D&&) noexcept = default;
  CPolygon2D& operator=(CPolygon2D&&) noexcept = default;

  void Clear();
  void Assign(const CPolygon2D& other);
  // Inserts after the index (clamped to count - 1; -1 and every index past the
  // end append). Refused at 25 points or when the point equals the one at the index.
  void InsertPoint(float x, float y, int index);
  // Appends the points as InsertPoint(x, y, -1) does one after the other,
  // working out the bounds and edges once at the end.
  void AppendPoints(const SFloatPair* points, std::size_t count);
  void Close();
  bool IsClosed() const;
  // Moves every point; the edges stay as they are.
  void Translate(float dx, float dy);
  // The "POLY2D" form; false on damage (the polygon is then empty).
  bool ReadBinary(CFileHandle& file);

  void UpdateBounds();
  void UpdateEdges();

  std::uint32_t GetPointCount() const { return static_cast<std::uint32_t>(m_points.size()); }
  const SFloatPair& GetPoint(std::uint32_t index) const { return m_points[index]; }
  // count - 1 edges; edge i runs from point i to point i + 1.
  std::uint32_t GetEdgeCount() const { return static_cast<std::uint32_t>(m_edges.size()); }
  const SEdge2D& GetEdge(std::uint32_t index) const { return m_edges[index]; }
  const CRect& GetBounds() const { return m_bounds; }
  int GetFlags() const { return m_flags; }
  bool GetCentroid(SFloatPair& out) const;
  float GetMeanRadius() const;
  void GetBoundsAt(const SFloatPair& offset, CRect& out) const;
  void GetSweptBounds(const SFloatPair& offset, const CSegment2D& segment, CRect& out) const;

  bool ContainsPoint(float x, float y) const;
  bool ContainsPointWithMargin(float x, float y, float margin) const;
  // Index of the nearest point other than the skipped one, or -1.
  int FindNearestPoint(const SFloatPair& point, float* outSquaredDistance, int skippedIndex) const;
  // Index of the nearest edge the circle touches, or -1.
  int FindEdgeWithinRadius(const SFloatPair& point, float radius, float* outDistance) const;
  bool IntersectsAt(const CPolygon2D& other, const SFloatPair& ownOffset, const SFloatPair& otherOffset) const;
  bool SweptBoundsOverlap(const SFloatPair& ownPosition, const CPolygon2D& other, const SFloatPair& otherPosition,
                          const SFloatPair& delta) const;

  // Sweeps: each answers whether it improved the hit.
  // The point moves along the segment against this polygon's edges placed at the position.
  bool SweepPointAgainstEdges(const SFloatPair& position, const SFloatPair& point, const CSegment2D& segment,
                              CSweepHit& hit) const;
  bool SweepPointsAgainst(const SFloatPair& ownPosition, const CPolygon2D& other, const SFloatPair& otherPosition,
                          const CSegment2D& segment, CSweepHit& hit) const;
  bool SweepAgainst(const SFloatPair& ownPosition, const CPolygon2D& other, const SFloatPair& otherPosition,
                    const CSegment2D& segment, CSweepHit& hit) const;

  // Debug and editor overlay at (x, y): the edges among the first count -
  // leftOut points, with their indices when asked; a single point as a pixel
  // in a 10 x 10 outline.
  void Draw(CFrameInterface* frame, int x, int y, const CColor& color, bool showNumbers, int leftOut) const;

private:
  // The points the centroid and the nearest-point search use: the closing duplicate left out.
  std::uint32_t CountWithoutClosingPoint() const;
  SFloatPair PlacedPoint(std::uint32_t index, const SFloatPair& offset) const;
  bool AnyPointInside(const CPolygon2D& other, const SFloatPair& ownOffset, const SFloatPair& otherOffset) const;
  bool AnyEdgesCross(const CPolygon2D& other, const SFloatPair& ownOffset, const SFloatPair& otherOffset) const;

  std::vector<SFloatPair> m_points;
  std::vector<SEdge2D> m_edges;
  CRect m_bounds;
  int m_flags = 0;
  SFloatPair m_centroid{0.0f, 0.0f};
};

// Vector helpers.
// Leaves a zero vector as it is.
void Normalize2D(SFloatPair& vector);
SFloatPair AddPoint2D(const SFloatPair& a, const SFloatPair& b);
// Into 0..2 pi.
float WrapAngle(float angle);
// angle - from, brought into -pi..pi.
float AngleDifference(float angle, float from);

// Whether a circle (centre, radius) touches the segment from first along the
// unit direction for length; push points from the segment to the centre.
bool CircleTouchesSegment(const SFloatPair& first, const SFloatPair& direction, float length, const SFloatPair& centre,
                          float radius, SFloatPair* outPush, float* outDistance);
// Distance along the unit direction from the origin to where the ray enters
// the circle; 0 on a miss.
float RayCircleEntry(const SFloatPair& centre, const SFloatPair& origin, float radius, const SFloatPair& direction);
// 0 no crossing, 2 (nearly) parallel, 1 crossing with the fraction along A.
int IntersectSegmentsFraction(const SFloatPair& a0, const SFloatPair& a1, const SFloatPair& b0, const SFloatPair& b1,
                              float* outFraction);

class CPolygonProperty : public CProperty
{
public:
  // The default polygon, when given, must outlive the descriptor.
  CPolygonProperty(const char* name, const CFieldAccess& access, uint32_t size, uint32_t flags,
                   const CPolygon2D* defaultPolygon = nullptr);
  CProperty* Clone() const override;
  void CopyValue(void* object, void* source, const CProperty& sourceDescriptor) override;
  void SetDefault(void* object) override;
  // A polygon has no value text of its own; WriteText writes the points.
  void ValueToText(void* object, char* buffer) override;
  void ParseText(void* object, const char* text, CTextObjectFile* file) override;
  void WriteText(void* object, CTextObjectFile& file) override;
  void WriteBinary(void* object, CTextObjectFile& file) override;
  bool ReadBinary(void* object, CTextObjectFile& file) override;
  // Array elements: raw storage that the array fills with empty polygons.
  void ConstructField(void* object) override;
  void DestroyField(void* object) override;
  void* AllocArray(uint32_t count) const override;
  void FreeArray(void* storage) const override;
  void MoveElem(void* destination, void* source) const override;

private:
  const CPolygon2D* m_defaultPolygon;
};

// The "POLY2D" form of a polygon (what CPolygonProperty writes).
void WritePolygonBinary(const CPolygon2D& polygon, CFileHandle& file);
// Parses the text form into the polygon.
void ParsePolygonText(CPolygon2D& polygon, const char* text);
