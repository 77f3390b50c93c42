#include "kernel/map/PathCollideChecker.h"

#include "core/ClassRegistry.h"
#include "core/PropertyBuilder.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"

namespace
{
constexpr std::uint32_t kSolidParts = LayerPartActive | LayerPartCollideable;
constexpr float kCharactersInTheWayCost = 5.0f;

SFloatPair ToFloat(const SIntPair& point)
{
  return SFloatPair{static_cast<float>(point.x), static_cast<float>(point.y)};
}

// Marks the entity Is Temporarily Excluded for the scope of a test and
// gives it back its own state of that flag afterwards.
class CExcludedDuringTest
{
public:
  explicit CExcludedDuringTest(CLayerPart* part)
      : m_part(part), m_wasExcluded((part->GetFlags() & LayerPartTemporarilyExcluded) != 0)
  {
    m_part->SetFlags(LayerPartTemporarilyExcluded);
  }
  ~CExcludedDuringTest()
  {
    if (!m_wasExcluded) {
      m_part->ClearFlags(LayerPartTemporarilyExcluded);
    }
  }
  CExcludedDuringTest(const CExcludedDuringTest&) = delete;
  CExcludedDuringTest& operator=(const CExcludedDuringTest&) = delete;

private:
  CLayerPart* m_part;
  bool m_wasExcluded;
};

// The entity classes come from the entity folder, above this one: they are
// found by name once (they register before the program runs) and are
// missing from programs that do not link them, where no part is one.
bool IsPartOfClass(const CLayerPart* part, const CClassInfo* classInfo)
{
  return classInfo != nullptr && part->IsKindOf(classInfo);
}

const CClassInfo* MovableClass()
{
  static const CClassInfo* const s_movable = CClassRegistry::Get().FindClass("CEntityMovable");
  return s_movable;
}

const CClassInfo* CharacterClass()
{
  static const CClassInfo* const s_character = CClassRegistry::Get().FindClass("CEntityCharacter");
  return s_character;
}

// Only fixed, unnamed parts close a way-point line: movers move on, and a
// named part is one the scripts change.
bool PathLineObstacleFilter(CLayerPart*, CLayerPart* part)
{
  const char* name = part->GetName();
  return !IsPartOfClass(part, MovableClass()) && (name == nullptr || name[0] == '\0');
}

bool NonCharacterFilter(CLayerPart*, CLayerPart* part)
{
  return !IsCharacterPart(part);
}

// Sweeps the entity's shape so that its centre follows the line; the first
// part found in the way goes to partHit when one is asked for.
bool SweepEntityAlong(CLayerPart* entity, const SIntPair& from, const SIntPair& to, SweepFilterFunction filter,
                      CLayerPart** partHit = nullptr)
{
  CLayer* layer = entity != nullptr ? entity->GetLayer() : nullptr;
  if (layer == nullptr) {
    return false;
  }
  CLayerSaveData& record = layer->GetRecord();
  CExcludedDuringTest excluded(entity);
  const CPolygon2D* shape = entity->GetShape();
  if (shape == nullptr) {
    CSegment2D line(ToFloat(from), ToFloat(to), 0, true);
    return record.TraceLine(ToFloat(from), line, nullptr, partHit, 0, 0, entity, filter);
  }
  SFloatPair centre;
  SFloatPair origin;
  entity->GetCenter(centre);
  entity->GetShapeOrigin(origin);
  const SFloatPair offset{centre.x - origin.x, centre.y - origin.y};
  const SFloatPair start{static_cast<float>(from.x) - offset.x, static_cast<float>(from.y) - offset.y};
  const SFloatPair end{static_cast<float>(to.x) - offset.x, static_cast<float>(to.y) - offset.y};
  CSegment2D sweep(start, end, 0, true);
  return record.SweepShape(*shape, start, sweep, nullptr, partHit, entity, 0, 0, filter);
}
} // namespace

IMPLEMENT_PERSISTENT(CPathCollideChecker, 1.0f, CPersistentObject)

void CPathCollideChecker::DeclareProperties(CPropertyBuilder<CPathCollideChecker>&) {}

bool IsCharacterPart(const CLayerPart* part)
{
  return part != nullptr && IsPartOfClass(part, CharacterClass());
}

bool IsPathLineBlocked(const SIntPair& from, const SIntPair& to, CLayerPart* entity)
{
  return SweepEntityAlong(entity, from, to, nullptr);
}

bool CPathCollideChecker::IsLineBlocked(CLayerPart* entity, const SIntPair& from, const SIntPair& to)
{
  CLayer* layer = entity != nullptr ? entity->GetLayer() : nullptr;
  if (layer == nullptr) {
    return false;
  }
  CExcludedDuringTest excluded(entity);
  CSegment2D line(ToFloat(from), ToFloat(to), 0, true);
  line.SetDoorFlag(true);
  return layer->GetRecord().TraceLine(ToFloat(from), line, nullptr, nullptr, 0, 0, entity, PathLineObstacleFilter);
}

float CPathCollideChecker::GetCost(CLayerPart* entity, const SIntPair& from, const SIntPair& to)
{
  CLayerPart* first = nullptr;
  if (!SweepEntityAlong(entity, from, to, nullptr, &first)) {
    return 1.0f;
  }
  // The sweep that skips characters meets the same candidates in the same
  // order and would stop at this same part when it is no character: only a
  // character found first needs that second sweep.
  if (first != nullptr && !IsCharacterPart(first)) {
    return 0.0f;
  }
  return SweepEntityAlong(entity, from, to, NonCharacterFilter) ? 0.0f : kCharactersInTheWayCost;
}

bool CPathCollideChecker::IsPointBlocked(CLayerPart* entity, const SFloatPair& point)
{
  CLayer* layer = entity != nullptr ? entity->GetLayer() : nullptr;
  if (layer == nullptr) {
    return true;
  }
  return !IsCharacterPart(layer->FindPartCollidingAt(entity, point, kSolidParts, LayerPartTemporarilyExcluded));
}
