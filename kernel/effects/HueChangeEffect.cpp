/*
 * Registers the effect class for persistence and declares no properties.
 */
#include "kernel/effects/HueChangeEffect.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CHueChangeEffect, 1.0f, CRenderEffect)

void CHueChangeEffect::DeclareProperties(CPropertyBuilder<CHueChangeEffect>&) {}
