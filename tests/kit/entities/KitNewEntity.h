#pragma once
// New entities of a class for the entity tests: named, of the model, at the
// position, active and with hit points, their other properties reset. Parts
// are made Stationary; a moving entity is not.

#include "kernel/LayerPart.h"

namespace Kit
{
template <class T> T* NewPlacedEntity(const char* name, int model, float x, float y)
{
  auto* entity = new T();
  entity->ResetProperties();
  entity->SetName(name);
  entity->SetModel(model);
  entity->SetPosition(x, y);
  entity->SetFlags(LayerPartActive | LayerPartHasHitPoints);
  return entity;
}

template <class T> T* NewMovingEntity(const char* name, int model, float x, float y)
{
  T* entity = NewPlacedEntity<T>(name, model, x, y);
  entity->ClearFlags(LayerPartStationary);
  return entity;
}
} // namespace Kit
