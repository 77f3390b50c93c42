/*
 * Answers path questions by asking the entity's layer: a segment is tested by sweeping the
 * entity's shape, or by tracing a line if it has none, and a point by looking for a colliding
 * part. Characters are filtered out of the segment tests, while the point test looks for nothing
 * else. An entity that is null or on no layer finds everything free.
 */
#include "ai/PathCollideChecker.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "core/PropertyBuilder.h"
#include "graphics/Polygon2D.h"
#include "world/Layer.h"
#include "world/LayerPart.h"
#include "world/LayerSaveData.h"

namespace
{
constexpr std::uint32_t kSolidParts = LayerPartActive | LayerPartCollideable;

// Characters move on: they never close a way for good.
bool CharactersDoNotBlockPaths(CLayerPart*, CLayerPart* part)
{
  return !IsCharacterPart(part);
}
} // namespace

IMPLEMENT_PERSISTENT(CPathCollideChecker, 1.0f, CPersistentObject)

void CPathCollideChecker::DeclareProperties(CPropertyBuilder<CPathCollideChecker>&) {}

bool IsCharacterPart(const CLayerPart* part)
{
  // Characters lie above the world's folders; they are known by class name.
  static const CClassInfo* s_character = nullptr;
  // The lookup repeats until it succeeds, so a call made before the class is registered answers
  // false without fixing that answer.
  if (s_character == nullptr) {
    s_character = CClassRegistry::Get().FindClass("CEntityCharacter");
  }
  return part != nullptr && s_character != nullptr && part->IsKindOf(s_character);
}

bool CPathCollideChecker::IsSegmentPassable(CLayerPart* entity, const SFloatPair& from, const SFloatPair& to)
{
  CLayer* layer = entity != nullptr ? entity->GetLayer() : nullptr;
  if (layer == nullptr) {
    return true;
  }
  CSegment2D segment(from, to, 0, false);
  CLayerSaveData& record = layer->GetRecord();
  const CPolygon2D* shape = entity->GetShape();
  if (shape == nullptr) {
    return !record.TraceLine(from, segment, nullptr, nullptr, 0, 0, entity, CharactersDoNotBlockPaths);
  }
  SFloatPair centre;
  SFloatPair origin;
  entity->GetCenter(centre);
  entity->GetShapeOrigin(origin);
  // The sweep starts from the shape's origin, not its centre, so the offset between them is kept.
  // With centre (50, 50), origin (40, 45) and from (100, 80) the start is (90, 75).
  const SFloatPair start{origin.x + from.x - centre.x, origin.y + from.y - centre.y};
  return !record.SweepShape(*shape, start, segment, nullptr, nullptr, entity, 0, 0, CharactersDoNotBlockPaths);
}

float CPathCollideChecker::GetSegmentCost(CLayerPart*, const SFloatPair&, const SFloatPair&)
{
  return 1.0f;
}

bool CPathCollideChecker::IsPointFree(CLayerPart* entity, const SFloatPair& point)
{
  CLayer* layer = entity != nullptr ? entity->GetLayer() : nullptr;
  if (layer == nullptr) {
    return true;
  }
  // No part found, or a part that is not a character, counts as free, so a wall at the point does
  // not make this false.
  return !IsCharacterPart(layer->FindPartCollidingAt(entity, point, kSolidParts, LayerPartTemporarilyExcluded));
}

CPathCollideChecker& GetUnitCostPathChecker()
{
  static CPathCollideChecker s_checker;
  return s_checker;
}
