#pragma once
// CIgnoreCollisionAI: its owner passes through parts of the listed classes
// (and classes derived from them) and parts that carry one of the listed
// categories, by refusing those collisions.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CClassInfo;

class CIgnoreCollisionAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CIgnoreCollisionAI)
public:
  bool AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* collision) override;

  void AddClass(CClassInfo* info);
  void SetCategories(std::uint32_t bits) { m_categories = bits; }

private:
  TArray<CClassInfo*> m_classes;
  std::uint32_t m_categories = 0;
};
