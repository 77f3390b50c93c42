/*
 * Runs a beam through three phases: the end point advances, the beam holds, then the start point
 * catches up and the beam dies. Update drives this from the remaining duration and the two moving
 * flags, while m_curLength follows the distance between the ends and decides when to stop or
 * finish. Until something is struck, each step also traces the beam, and a hit cuts it short,
 * applies the weapon and tells the shooter. The flashes, the shooter and the weapon are references
 * to objects that can vanish first, so Notify and EndBeam clear them.
 */
#include "entities/PulvarShot.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityDestructable.h"
#include "graphics/Polygon2D.h"
#include "graphics/RotationSequence.h"
#include "items/Inventory.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/live/LiveState.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/messages/HitTargetMessage.h"

#include <cmath>
#include <cstring>

namespace
{

// A null text matches nothing, so Notify hands it on to the base class.
bool IsText(const char* text, const char* wanted)
{
  return text != nullptr && std::strcmp(text, wanted) == 0;
}

// The flash sits two pixels below the beam's end and two above its height,
// so that it draws over the beam.
constexpr float kFlashOffset = 2.0f;

} // namespace

IMPLEMENT_PERSISTENT(CPulvarShot, 1.0f, CEntityAnimatedLine)

void CPulvarShot::DeclareProperties(CPropertyBuilder<CPulvarShot>& p)
{
  p.Float("Duration", &CPulvarShot::m_duration, 1.0f).Unit("Seconds");
  p.Byte("End Is Moving", &CPulvarShot::m_endIsMoving, 1);
  p.Byte("Start Is Moving", &CPulvarShot::m_startIsMoving, 0);
  p.Byte("Collided", &CPulvarShot::m_collided, 0);
  p.FloatPoint("Dir Vector", &CPulvarShot::m_dirVector);
  p.FloatPoint("Start Pos", &CPulvarShot::m_startPos);
  p.FloatPoint("End Pos", &CPulvarShot::m_endPos);
  p.Float("Cur Length", &CPulvarShot::m_curLength).Unit("Pixels");
  p.Float("Max Length", &CPulvarShot::m_maxLength).Unit("Pixels");
  p.ObjectRef("Weapon", &CPulvarShot::m_weapon, COrvaneWeaponInventoryItem::GetStaticClassInfo());
  p.ObjectRef("Start Flash", &CPulvarShot::m_startFlash, CEntityAnimated::GetStaticClassInfo());
  p.ObjectRef("End Flash", &CPulvarShot::m_endFlash, CEntityAnimated::GetStaticClassInfo());
  p.ObjectRef("Created By", &CPulvarShot::m_createdBy, CLayerPart::GetStaticClassInfo());
}

CPulvarShot::CPulvarShot() = default;

CPulvarShot::~CPulvarShot()
{
  // A flash or shooter that outlives the shot would otherwise go on notifying a destroyed
  // listener.
  for (CEntityAnimated* flash : {m_startFlash.Get(), m_endFlash.Get()}) {
    if (flash != nullptr) {
      flash->RemoveListener(this);
    }
  }
  if (CLayerPart* shooter = m_createdBy.Get()) {
    shooter->RemoveListener(this);
  }
}

COrvaneWeaponInventoryItem* CPulvarShot::GetWeapon() const
{
  return m_weapon.Get();
}

// --- Set-up ---

void CPulvarShot::SetDuration(float seconds)
{
  m_duration = seconds;
  m_curLength = 0.0f;
}

// Both ends must coincide here because the length starts at 0. Update then adds the same distance
// to the end point and to the length, which agree only if the direction is a unit vector.
void CPulvarShot::SetOrigin(const SFloatPair& point)
{
  m_startPos = point;
  m_endPos = point;
  SetLine(point, point);
}

void CPulvarShot::SetCreatedBy(CLayerPart* creator)
{
  // Leaving the old list before joining the new one keeps a creator that is set twice from listing
  // the shot twice.
  if (CLayerPart* old = m_createdBy.Get()) {
    old->RemoveListener(this);
  }
  m_createdBy.Set(creator);
  if (creator != nullptr) {
    creator->AddListener(this);
  }
}

// Items keep no listener list yet: the weapon is forgotten with its
// shooter, whose inventory holds it, and is checked against that inventory
// before it is used.
void CPulvarShot::SetWeapon(COrvaneWeaponInventoryItem* weapon)
{
  m_weapon.Set(weapon);
}

COrvaneWeaponInventoryItem* CPulvarShot::UsableWeapon() const
{
  CPersistentObject* weapon = m_weapon.GetObject();
  CLayerPart* shooter = m_createdBy.Get();
  if (weapon == nullptr || shooter == nullptr) {
    return m_weapon.Get();
  }
  const CInventory* inventory = shooter->GetInventory();
  if (inventory == nullptr) {
    return nullptr;
  }
  // The reference is matched by address against the items the shooter holds now, and Get is called
  // only after a match, since the item may already have been deleted.
  for (std::uint32_t i = 0; i < inventory->GetItemCount(); ++i) {
    if (inventory->GetItem(static_cast<int>(i)) == weapon) {
      return m_weapon.Get();
    }
  }
  return nullptr;
}

void CPulvarShot::CreateFlashes(CLayer* layer)
{
  COrvaneWeaponInventoryItem* weapon = UsableWeapon();
  COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(weapon);
  if (weapon == nullptr || definition == nullptr) {
    return;
  }
  // The muzzle flash comes from the weapon itself, the impact flash from its definition. The
  // latter starts hidden and is shown by OnHit.
  m_startFlash.Set(CreateFlash(weapon->GetShotFlash(), layer, "Starting Flash", true));
  m_endFlash.Set(CreateFlash(definition->GetHitFlash(), layer, "Ending Flash", false));
}

// Reads the shot's start point, height and facing, so these have to be set before the flashes are
// made. A null result is stored like any other, and the later steps skip it.
CEntityAnimated* CPulvarShot::CreateFlash(int model, CLayer* layer, const char* name, bool visible)
{
  if (model == 0) {
    return nullptr;
  }
  CLayerPart* made = CreateEntityFromModel(model, CEntityAnimated::GetStaticClassInfo(), this);
  auto* flash = dynamic_cast<CEntityAnimated*>(made);
  if (flash == nullptr) {
    // An entity of another type cannot serve as a flash and has not joined a layer yet, so it is
    // deleted here.
    delete made;
    return nullptr;
  }
  flash->AddListener(this);
  flash->SetCurrentFrame(0.0f);
  flash->SetPosition(m_startPos.x, m_startPos.y + kFlashOffset);
  flash->SetRenderingHeightFloat(GetHeight() + kFlashOffset);
  flash->ClearFlags(LayerPartStationary | LayerPartCollideable);
  if (visible) {
    flash->SetFlags(LayerPartVisible);
  } else {
    flash->ClearFlags(LayerPartVisible);
  }
  flash->SetFacingAngle(GetFacing());
  flash->SetName(name);
  if (CGameContext* game = FindGameContext(layer, this)) {
    game->AddPartToLayer(flash, layer);
  } else if (layer != nullptr) {
    layer->AddPart(flash);
  }
  return flash;
}

// --- Notifications ---

void CPulvarShot::Notify(CPersistentObject* sender, const char* text)
{
  const bool died = IsText(text, "Died");
  if (!died && !IsText(text, "Delete")) {
    CEntityAnimatedLine::Notify(sender, text);
    return;
  }
  if (sender != nullptr && sender == m_weapon.GetObject()) {
    m_weapon.Set(nullptr);
    return;
  }
  if (sender != nullptr && sender == m_createdBy.GetObject()) {
    // After "Died" the sender is still there and its listener list must be left; after "Delete"
    // only the reference is cleared.
    if (died) {
      m_createdBy.Get()->RemoveListener(this);
    }
    m_createdBy.Set(nullptr);
    // The weapon goes with its holder's inventory.
    m_weapon.Set(nullptr);
    return;
  }
  for (TObjectRef<CEntityAnimated>* flash : {&m_startFlash, &m_endFlash}) {
    if (sender != nullptr && sender == flash->GetObject()) {
      if (died) {
        flash->Get()->RemoveListener(this);
      }
      flash->Set(nullptr);
      return;
    }
  }
  CEntityAnimatedLine::Notify(sender, text);
}

// --- The beam ---

void CPulvarShot::Update(float step)
{
  CEntityAnimatedLine::Update(step);
  // A step of 0.02 s moves an end by 30 pixels.
  const float distance = step * kSpeed;
  const SFloatPair move{m_dirVector.x * distance, m_dirVector.y * distance};
  // Written so that a duration that is not a number ends at once.
  m_duration = m_duration > step ? m_duration - step : 0.0f;
  // The countdown is clamped to exactly 0, so the equality test is reliable. With a duration of
  // 0.05 s, steps of 0.02 s and a large maximum length, the beam measures 30, 60, 30 and then 0
  // pixels, and ends in the fourth step.
  if (m_duration == 0.0f) {
    m_endIsMoving = 0;
    m_startIsMoving = 1;
    if (CEntityAnimated* flash = m_startFlash.Get()) {
      flash->ClearFlags(LayerPartVisible);
    }
  }
  if (m_endIsMoving != 0) {
    m_endPos = SFloatPair{m_endPos.x + move.x, m_endPos.y + move.y};
    m_curLength += distance;
  }
  if (m_startIsMoving != 0) {
    m_startPos = SFloatPair{m_startPos.x + move.x, m_startPos.y + move.y};
    m_curLength -= distance;
  }
  // The end is not pulled back to the limit: with a maximum of 100 and 30 pixels a step, the beam
  // holds at 120.
  if (m_curLength >= m_maxLength) {
    m_endIsMoving = 0;
  } else if (m_curLength <= 0.0f) {
    EndBeam();
  }
  // The trace covers the whole beam and not just its newest stretch, so a part that walks into a
  // holding beam is struck too.
  if (m_collided == 0) {
    Sweep();
  }
  // Flashes and line are placed after the sweep because a hit moves the end point back. After
  // EndBeam both flash references are null, which AnimateFlash accepts.
  AnimateFlash(m_startFlash.Get(), m_startPos, step);
  AnimateFlash(m_endFlash.Get(), m_endPos, step);
  SetLine(m_startPos, m_endPos);
}

void CPulvarShot::Forget(CEntityAnimated* flash)
{
  for (TObjectRef<CEntityAnimated>* ref : {&m_startFlash, &m_endFlash}) {
    if (ref->GetObject() == flash) {
      ref->Set(nullptr);
    }
  }
}

// The flashes are forgotten as they are killed: the layer deletes them at
// the end of its pass, and neither a later step nor the destructor may
// reach them then.
void CPulvarShot::EndBeam()
{
  // The list holds copies of the pointers, so Forget can clear the references during the loop.
  // Leaving the listener list first keeps the flash's death from being reported back to this shot.
  for (CEntityAnimated* flash : {m_startFlash.Get(), m_endFlash.Get()}) {
    if (flash != nullptr) {
      flash->RemoveListener(this);
      Forget(flash);
      flash->Die();
    }
  }
  Die();
}

void CPulvarShot::Sweep()
{
  CLayer* layer = GetLayer();
  if (layer == nullptr || layer->GetSaveData() == nullptr) {
    return;
  }
  CLayerPart* shooter = m_createdBy.Get();
  // Remembers whether the shooter was already excluded, so that a mark set by someone else
  // survives this trace.
  const std::uint32_t wasExcluded = shooter != nullptr ? shooter->GetFlags() & LayerPartTemporarilyExcluded : 0u;
  if (shooter != nullptr) {
    shooter->SetFlags(LayerPartTemporarilyExcluded);
  }
  const CGameContext* game = GetGameContext();
  const std::uint32_t teamMember = game != nullptr ? game->GetTeamMemberCategoryMask() : 0u;
  // A shooter with the team-member bit passes that bit on as the excluded category, so the beam
  // goes through fellow members. For other shooters the mask is 0.
  const std::uint32_t excluded = shooter != nullptr ? shooter->GetFlags() & teamMember : 0u;
  CSegment2D segment(2, true);
  segment.SetEnds(m_startPos, m_endPos);
  CSweepHit hit;
  InitHitFraction(hit);
  CLayerPart* partHit = nullptr;
  const bool collided =
      layer->GetSaveData()->TraceLine(m_startPos, segment, &hit, &partHit, 0, excluded, this, nullptr);
  // The mark has to go before OnHit, since the hit may set off further line tests or even remove
  // the shooter.
  if (shooter != nullptr && wasExcluded == 0) {
    shooter->ClearFlags(LayerPartTemporarilyExcluded);
  }
  // Once set, this stops all later sweeps, so a beam applies at most one hit.
  m_collided = collided ? 1 : 0;
  if (collided) {
    OnHit(partHit, hit.contact);
  }
}

void CPulvarShot::OnHit(CLayerPart* partHit, const SFloatPair& point)
{
  m_endPos = point;
  m_endIsMoving = 0;
  // The impact flash moves to the hit now rather than in this step's
  // animation, so that the noise below is made where the beam struck.
  if (CEntityAnimated* flash = m_endFlash.Get()) {
    flash->SetFlags(LayerPartVisible);
    flash->SetPosition(m_endPos.x, m_endPos.y + kFlashOffset);
  }
  const float dx = m_endPos.x - m_startPos.x;
  const float dy = m_endPos.y - m_startPos.y;
  // The length so far ran to the uncut end and is measured again, because shrinking ends when it
  // reaches 0. A beam of 90 pixels struck at 70 shrinks at 30 a step through 40 and 10 to -20 and
  // is gone in three steps.
  m_curLength = std::sqrt(dx * dx + dy * dy);
  CLayerPart* shooter = m_createdBy.Get();
  if (dynamic_cast<CEntityDestructable*>(partHit) != nullptr) {
    if (COrvaneWeaponInventoryItem* weapon = UsableWeapon()) {
      weapon->ApplyHit(partHit, shooter);
    }
  }
  // A hit can end parts (a dying target's explosion may reach the shooter):
  // the shooter is read again after it.
  shooter = m_createdBy.Get();
  if (shooter == nullptr) {
    return;
  }
  CGameContext* game = GetGameContext();
  const std::uint32_t teamMember = game != nullptr ? game->GetTeamMemberCategoryMask() : 0u;
  // Without a game context the mask is 0 and this test fails, so game is not null inside the
  // block.
  if ((shooter->GetFlags() & teamMember) != 0) {
    if (auto* saveData = game->GetSaveData()) {
      // Without an impact flash the noise comes from the part that was hit.
      CEntityAnimated* flash = m_endFlash.Get();
      saveData->AddNoise(flash != nullptr ? static_cast<CLayerPart*>(flash) : partHit, kHitNoiseRadius, kHitNoiseTime);
    }
  }
  // The shooter hears of the hit whichever side it is on, and also when the part struck takes no
  // damage.
  CHitTargetMessage message(partHit);
  shooter->HandleMessage(message);
}

void CPulvarShot::AnimateFlash(CEntityAnimated* flash, const SFloatPair& at, float step)
{
  if (flash == nullptr) {
    return;
  }
  const CRotationSequence* sequence = flash->GetCurrentSequence();
  float frame = flash->GetCurrentFrame();
  if (sequence != nullptr) {
    // At 30 frames a second, a step of 0.02 s takes frame 23.8 of a 24-frame sequence to 24.4,
    // which wraps to 0.4.
    frame += step * sequence->GetFramesPerSecond();
    const auto frames = static_cast<float>(sequence->GetFrameCount());
    // fmod in place of repeated subtraction: a damaged rate cannot loop.
    if (frames > 0.0f && frame >= frames) {
      frame = std::fmod(frame, frames);
    }
    // A frame that is not a number fails the comparison above, and fmod turns an infinite one into
    // NaN; both restart at 0.
    if (!std::isfinite(frame)) {
      frame = 0.0f;
    }
  }
  flash->SetCurrentFrame(frame);
  flash->SetPosition(at.x, at.y + kFlashOffset);
  flash->SetRenderingHeightFloat(GetHeight() + kFlashOffset);
}
