// Particle definitions: the bytes as the text of a particle emitter (its
// particle infos inside), attached to a part of a small layer and run for a
// second of steps.

#include "FuzzHarness.h"
#include "FuzzMaps.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "ai/particles/GenericParticleSystemAI.h"
#include "ai/particles/ParticleInfo.h"
#include "core/ContentLoadScope.h"
#include "entities/EntityAnimated.h"
#include "graphics/Rect.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"

namespace
{

std::vector<std::string> ParticleSeeds()
{
  std::vector<std::string> seeds;
  for (int count : {1, 5}) {
    CGenericParticleSystemAI emitter;
    emitter.ResetProperties();
    emitter.SetBurstFrequency(10.0f, 2.0f);
    auto* info = new CParticleInfo();
    info->ResetProperties();
    info->SetModelIndex(1);
    info->SetNumParticles(count, 1);
    emitter.AddParticleInfo(info);
    seeds.push_back(ObjectToText(&emitter));
  }
  return seeds;
}

const bool kWordsRegistered = RegisterFuzzWords("particles", &ClassAndPropertyNames);

// A definition may mark the emitter for deletion; the part then frees it in
// its update, so the emitter is only driven while the part still holds it.
bool HoldsAI(const CLayerPart& part, const CAIBase* ai)
{
  for (std::uint32_t i = 0; i < part.GetAICount(); ++i) {
    if (part.GetAI(i) == ai) {
      return true;
    }
  }
  return false;
}

} // namespace

// An emitter's definition comes with the map or definition file that holds
// it, whose load refuses damage: a damaged one is never attached.
TAVREL_FUZZ_TARGET(particles, &ParticleSeeds, EFuzzFatal::Finding)
{
  PrepareMapModels();
  CLayer layer;
  layer.GetRecord().SetSize(640, 480);
  layer.GetRecord().GetParts().SetSize(640, 480);
  auto* owner = new CEntityAnimated();
  owner->ResetProperties();
  owner->SetModel(1);
  owner->SetPosition(100.0f, 100.0f);
  if (!layer.AddPart(owner)) {
    return;
  }
  owner->SetFlags(LayerPartActive);
  auto* emitter = new CGenericParticleSystemAI();
  emitter->ResetProperties();
  {
    CContentLoadScope damage("the particle emitter");
    ObjectFromText(emitter, bytes);
    if (damage.Failed()) {
      delete emitter;
      return;
    }
  }
  owner->AddAI(emitter);
  for (int step = 0; step < 30 && HoldsAI(*owner, emitter); ++step) {
    emitter->UpdateMotion(owner, 1.0f / 30.0f);
    layer.GetRecord().UpdateParts({CRect(0, 0, 640, 480)}, 1.0f / 30.0f);
  }
}
