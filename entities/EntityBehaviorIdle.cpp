/*
 * Plays an entity's idle sequence and breaks it up with fidgets that run once. Begin draws a
 * random timer, start frame and rate through Setup; Update then counts the timer down, chooses the
 * sequence again for walkers and advances the frame itself, firing the triggers it passes. The
 * fidgeting flag links the steps: GetSequenceName reads it, so StartFidget and EndFidget must
 * change it before they call Setup.
 */
#include "entities/EntityBehaviorIdle.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityWalking.h"
#include "entities/FidgetSettings.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"

namespace
{
constexpr int kCrouchMode = 2;

bool ModelHasSequence(const CEntityAnimated* entity, const char* name)
{
  const CModel* model = entity->GetModel();
  return model != nullptr && model->FindSequence(name) >= 0;
}

const CFidgetSettings* ModelSettings(const CEntityAnimated* entity)
{
  const CModel* model = entity->GetModel();
  return model != nullptr ? dynamic_cast<const CFidgetSettings*>(model->GetFidgetSettings()) : nullptr;
}
} // namespace

IMPLEMENT_PERSISTENT(CEntityBehaviorIdle, 1.0f, CEntityBehaviorWait)

void CEntityBehaviorIdle::DeclareProperties(CPropertyBuilder<CEntityBehaviorIdle>& p)
{
  p.Object("Override Fidget Options", &CEntityBehaviorIdle::m_overrideSettings, CFidgetSettings::GetStaticClassInfo());
  p.Float("Debug/Time Until Next Fidget", &CEntityBehaviorIdle::m_timeUntilNextFidget, 0.0f).Unit("Seconds");
  p.Float("Debug/FPS Play Ratio", &CEntityBehaviorIdle::m_rateFactor, 1.0f, 1, 0.9f, 1.1f);
  p.Byte("Debug/Fidgeting", &CEntityBehaviorIdle::m_fidgeting, 0);
}

const char* CEntityBehaviorIdle::GetSequenceName(CEntityAnimated* entity, const CEntityBehaviorIdle* idle)
{
  int mode = 0;
  const char* idleName = "Idle";
  if (GetWalkingMoveMode(entity, mode) && mode == kCrouchMode && ModelHasSequence(entity, "IdleCrouch")) {
    idleName = "IdleCrouch";
  }
  // The model's own settings decide here, so override settings alone never lead to a fidget
  // sequence. Without a behaviour the plain idle name is returned, which is what
  // CreateIdleBehavior checks for.
  if (idle != nullptr && ModelSettings(entity) != nullptr && idle->IsFidgeting()) {
    return CFidgetSettings::GetFidgetSequenceName(entity->GetModel(), idleName);
  }
  return idleName;
}

void CEntityBehaviorIdle::SetOverrideSettings(CFidgetSettings* settings)
{
  m_overrideSettings.Reset(settings);
}

const CFidgetSettings* CEntityBehaviorIdle::SettingsFor(CEntityAnimated* entity) const
{
  if (const CFidgetSettings* own = m_overrideSettings.Get()) {
    return own;
  }
  return ModelSettings(entity);
}

bool CEntityBehaviorIdle::Setup(CEntityAnimated* entity, bool first)
{
  const char* name = GetSequenceName(entity, this);
  CRandom& random = GetSharedRandom();
  if (first) {
    m_fidgeting = 0;
    m_timeUntilNextFidget = 0.0f;
    if (ModelSettings(entity) != nullptr) {
      // SettingsFor cannot return null here, because the model's settings exist and serve as its
      // fallback.
      const float average = SettingsFor(entity)->GetAverageTime();
      // The range is centred on the average: for 8 seconds the first wait lies between 2 and 14.
      m_timeUntilNextFidget = random.RandomFloat(average / 4.0f, 7.0f * average / 4.0f);
    }
  }
  if (!ModelHasSequence(entity, name)) {
    return false;
  }
  entity->ClearFlags(LayerPartStationary);
  entity->SetSequence(name);
  entity->SetPlayRatio(1.0f);
  int mode = 0;
  m_moveMode = GetWalkingMoveMode(entity, mode) ? mode : 0;
  if (first) {
    const CRotationSequence* sequence = entity->GetCurrentSequence();
    const auto frames = sequence != nullptr ? static_cast<float>(sequence->GetFramesPerRotation()) : 0.0f;
    // A random start frame and a rate within ten percent of normal keep entities that begin
    // together out of step.
    entity->SetCurrentFrame(random.RandomFloat(0.0f, frames));
    m_rateFactor = random.RandomFloat(0.9f, 1.1f);
  }
  return true;
}

bool CEntityBehaviorIdle::Begin(CEntityAnimated* entity)
{
  return Setup(entity, true);
}

void CEntityBehaviorIdle::StartFidget(CEntityAnimated* entity)
{
  m_fidgeting = 1;
  Setup(entity, false);
  // A fidget must start at frame 0, since Update ends it once its frame reaches the sequence's
  // length.
  entity->SetCurrentFrame(0.0f);
}

void CEntityBehaviorIdle::EndFidget(CEntityAnimated* entity, float from, float to, float frames)
{
  // The fidget's last triggers must fire before Setup replaces the current sequence. With 30
  // frames, a step from 28 to 31 fires 28 to 30 on the fidget, then 0 to 1 on the idle sequence,
  // and leaves the entity at frame 1.
  entity->GetCurrentSequence()->FireTriggersForward(from, frames, entity);
  m_fidgeting = 0;
  // Saved data may say fidgeting for a model that has no settings.
  const CFidgetSettings* settings = SettingsFor(entity);
  m_timeUntilNextFidget = settings != nullptr ? settings->GetNextFidgetTime() : 0.0f;
  Setup(entity, false);
  const float past = to - frames;
  if (CRotationSequence* idle = entity->GetCurrentSequence()) {
    idle->FireTriggersForward(0.0f, past, entity);
  }
  entity->SetCurrentFrame(past);
}

bool CEntityBehaviorIdle::Update(float step, CEntityAnimated* entity)
{
  m_timeUntilNextFidget -= step;
  int mode = 0;
  // A walker may start or stop crouching while it idles, so its sequence is chosen again each
  // step. Other entities keep the one they have.
  if (GetWalkingMoveMode(entity, mode) && ModelHasSequence(entity, GetSequenceName(entity, this))) {
    Setup(entity, false);
  }
  if (ModelSettings(entity) != nullptr && m_fidgeting == 0 && m_timeUntilNextFidget <= 0.0f) {
    StartFidget(entity);
  }
  CRotationSequence* sequence = entity->GetCurrentSequence();
  if (sequence == nullptr) {
    return false;
  }
  const float from = entity->GetCurrentFrame();
  const auto frames = static_cast<float>(sequence->GetFramesPerRotation());
  // At 15 frames per second, play ratio 1 and rate factor 1.1, a step of 0.1 seconds advances 1.65
  // frames.
  const float to = from + entity->GetPlayRatio() * sequence->GetFramesPerSecond() * m_rateFactor * step;
  if (m_fidgeting != 0 && to >= frames) {
    EndFidget(entity, from, to, frames);
  } else {
    entity->SetCurrentFrame(to);
    sequence->FireTriggersForward(from, to, entity);
  }
  // The result is the base class's alone, so a running fidget does not itself prolong the
  // behaviour.
  return Advance(step);
}

CEntityBehavior* CreateIdleBehavior(CEntityAnimated* entity, float seconds)
{
  if (!ModelHasSequence(entity, CEntityBehaviorIdle::GetSequenceName(entity, nullptr))) {
    return nullptr;
  }
  auto* behavior = new CEntityBehaviorIdle();
  behavior->ResetProperties();
  behavior->SetNumSeconds(seconds);
  behavior->SetStateFlags(CEntityBehavior::BehaviorMadeInCode);
  behavior->SetSecondsTransitioned(0.0f);
  return behavior;
}

bool GetWalkingMoveMode(const CEntityAnimated* entity, int& mode)
{
  const auto* walker = dynamic_cast<const CEntityWalking*>(entity);
  if (walker == nullptr) {
    return false;
  }
  // The mode is written only for a walker, which is why callers set it to 0 beforehand.
  mode = walker->GetMovementSpeed();
  return true;
}
