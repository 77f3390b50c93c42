#pragma once
// A new entity of the class for the tests that move one: named, of the model,
// at the position, active and with hit points. Parts are made Stationary;
// these are to move, so they are not.

#include "kernel/LayerPart.h"

namespace Kit
{
template <class T> T* NewMovingEntity(const char* name, int model, float x, float y)
{
  auto* entity = new T();
  entity->ResetProperties();
  entity->SetName(name);
  entity->SetModel(model);
  entity->SetPosition(x, y);
  entity->SetFlags(LayerPartActive | LayerPartHasHitPoints);
  entity->ClearFlags(LayerPartStationary);
  return entity;
}
} // namespace Kit
