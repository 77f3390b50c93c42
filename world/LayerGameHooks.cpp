/*
 * Keeps the single hook table, built at the first call, so setters that run before main find it
 * constructed.
 */
#include "world/LayerGameHooks.h"

SLayerGameHooks& GetLayerGameHooks()
{
  static SLayerGameHooks hooks;
  return hooks;
}
