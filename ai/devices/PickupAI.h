#pragma once
// CPickupAI: an item lying on a map. An allowed character walking through it
// takes a copy of its item; the pickup then goes (deleted, or hidden until its
// COverridePickupAI brings it back). COverridePickupAI, on the same part,
// carries an item that wins over the pickup's own and the respawn rules; it
// has no behaviour of its own, the pickup reads and updates it.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CInventoryItem;
class CNamedList;

enum EPickupRespawnMode : std::int32_t {
  PickupDontRespawn = 0,
  PickupRespawnDelayAfterPickup = 1,
  PickupRespawnRegularlyIfGone = 2,
  PickupRespawnRegularlyAccumulate = 3,
};

CNamedList* GetPickupRespawnModeList();

class COverridePickupAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(COverridePickupAI)
public:
  COverridePickupAI() = default;
  ~COverridePickupAI() override;

  CInventoryItem* GetItem() const;
  // Takes the item over.
  void SetItem(CInventoryItem* item);
  int GetRespawnMode() const { return m_respawnMode; }
  void SetRespawnMode(int mode) { m_respawnMode = mode; }
  // Never below 0.01 s, whatever a file says: a zero period would stall the
  // respawn grid.
  float GetRespawnDelay() const;
  void SetRespawnDelay(float delay) { m_respawnDelay = delay; }
  float GetMinRespawnDelay() const { return m_minRespawnDelay; }
  void SetMinRespawnDelay(float delay) { m_minRespawnDelay = delay; }
  float GetTimeUntilNextRespawn() const { return m_timeUntilNextRespawn; }
  void SetTimeUntilNextRespawn(float time) { m_timeUntilNextRespawn = time; }
  float GetTimeOffset() const { return m_timeOffset; }
  void SetTimeOffset(float offset) { m_timeOffset = offset; }
  double GetLastSimulationTime() const { return m_lastSimulationTime; }
  void SetLastSimulationTime(double time) { m_lastSimulationTime = time; }

  // The start of the regular respawn grid.
  double GridBase() const { return static_cast<double>(m_minRespawnDelay) + m_timeOffset; }
  // The whole number of periods from the grid's start to the time,
  // truncated towards zero.
  long long GridIndex(double time) const;
  // The time from now to the grid point after the one of now.
  float TimeToNextGridPoint(double now) const;

private:
  TObjectPtr<CInventoryItem> m_item;
  std::int32_t m_respawnMode = PickupDontRespawn;
  float m_respawnDelay = 15.0f;
  float m_minRespawnDelay = 0.0f;
  float m_timeUntilNextRespawn = 0.0f;
  float m_timeOffset = 0.0f;
  double m_lastSimulationTime = 0.0;
};

class CPickupAI : public CFlyweightLayerPartAI
{
  DECLARE_PERSISTENT(CPickupAI)
public:
  // An update that finds more grid points passed drops only this many copies:
  // a long pause must not flood the map.
  static constexpr int kMaxCopiesPerUpdate = 8;

  CPickupAI() = default;
  ~CPickupAI() override;

  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;
  void OnAttach(CLayerPart* owner) override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* collision) override;
  bool LetPassThrough(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;

  // The item the pickup gives: the override's, the normal item's default
  // item, or the special item; none when there is none.
  CInventoryItem* GetItemToGive(CLayerPart* owner) const;

  int GetNormalItem() const { return m_normalItem; }
  void SetNormalItem(int definition) { m_normalItem = definition; }
  CInventoryItem* GetSpecialItem() const;
  // Takes the item over.
  void SetSpecialItem(CInventoryItem* item);
  int GetPickupEffect() const { return m_pickupEffect; }
  void SetPickupEffect(int model) { m_pickupEffect = model; }
  std::uint32_t GetWhoCanPickUp() const { return m_whoCanPickUp; }
  void SetWhoCanPickUp(std::uint32_t categories) { m_whoCanPickUp = categories; }

  static COverridePickupAI* FindOverride(CLayerPart* owner);

private:
  bool MayPickUp(const CLayerPart* other) const;
  // Leaves a further copy of the owner lying near it on the active layer.
  static void DropCopy(CLayerPart* owner);

  std::int32_t m_normalItem = 0;
  TObjectPtr<CInventoryItem> m_specialItem;
  std::int32_t m_pickupEffect = 0;
  std::uint32_t m_whoCanPickUp = 0;
};
