/*
 * Adds water and pit reactions to the bounce of a gravity particle. The base update reports ground
 * contact to OnGroundContact, which bounces first and then asks the owner's layer for a water part
 * and, failing that, a pit part. The category masks it searches with are shared by all objects of
 * the class and found on first use.
 */
#include "ai/orvane/ThrowGravityAI.h"

#include "core/EngineState.h"
#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/CategoryList.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "sound/SoundBank.h"

IMPLEMENT_PERSISTENT(CThrowGravityAI, 2.0f, CGravityParticleAI)

namespace
{
// Water and pits that are switched off (a bridged stretch) carry this flag.
constexpr std::uint32_t kGroundIgnoredFlag = 0x2000000;

std::uint32_t g_waterCategoryMask = 0;
std::uint32_t g_pitCategoryMask = 0;
bool g_groundCategoriesFound = false;

void FindGroundCategories()
{
  if (!g_groundCategoriesFound) {
    g_waterCategoryMask = GetCategoryList().GetMaskOrFatal("Obstacle Water");
    g_pitCategoryMask = GetCategoryList().GetMaskOrFatal("Obstacle Pit");
    g_groundCategoriesFound = true;
  }
}

// Clearing the flag is what makes the next getter call look both masks up again; the zeros alone
// would be returned as they are.
const bool kGroundCategoriesResetAdded = AddEngineStateReset([] {
  g_groundCategoriesFound = false;
  g_waterCategoryMask = 0;
  g_pitCategoryMask = 0;
});
} // namespace

void CThrowGravityAI::DeclareProperties(CPropertyBuilder<CThrowGravityAI>& p)
{
  p.Object("Hit Water Action", &CThrowGravityAI::m_hitWaterAction, CAction::GetStaticClassInfo());
  p.Object("Hit Pit Action", &CThrowGravityAI::m_hitPitAction, CAction::GetStaticClassInfo());
}

CThrowGravityAI::CThrowGravityAI() = default;
CThrowGravityAI::~CThrowGravityAI() = default;

void CThrowGravityAI::ResetProperties()
{
  // The base goes first because its defaults include a bounce sound, which would overwrite the one
  // chosen below.
  CGravityParticleAI::ResetProperties();
  // A thrown object that bounces sounds like something that went wrong. A
  // program without the game's sounds (a tool) keeps the first entry.
  const int error = GetSoundBank().Find(kBounceSoundName);
  SetBounceSound(error > 0 ? error : 0);
}

CAction* CThrowGravityAI::GetHitWaterAction() const
{
  return m_hitWaterAction.Get();
}

CAction* CThrowGravityAI::GetHitPitAction() const
{
  return m_hitPitAction.Get();
}

void CThrowGravityAI::SetHitWaterAction(CAction* action)
{
  m_hitWaterAction.Reset(action);
}

void CThrowGravityAI::SetHitPitAction(CAction* action)
{
  m_hitPitAction.Reset(action);
}

std::uint32_t CThrowGravityAI::GetWaterCategoryMask()
{
  FindGroundCategories();
  return g_waterCategoryMask;
}

std::uint32_t CThrowGravityAI::GetPitCategoryMask()
{
  FindGroundCategories();
  return g_pitCategoryMask;
}

void CThrowGravityAI::OnGroundContact(CLayerPart* owner)
{
  CGravityParticleAI::OnGroundContact(owner);
  // Leaving here keeps an object with neither action from looking the categories up, which is
  // fatal where they are missing.
  if (m_hitWaterAction.Get() == nullptr && m_hitPitAction.Get() == nullptr) {
    return;
  }
  if (m_hitWaterAction.Get() != nullptr && RunOnGround(owner, m_hitWaterAction, GetWaterCategoryMask())) {
    return;
  }
  // Reached when the water action is unset or found no water, so at most one of the two runs per
  // contact.
  if (m_hitPitAction.Get() != nullptr) {
    RunOnGround(owner, m_hitPitAction, GetPitCategoryMask());
  }
}

bool CThrowGravityAI::RunOnGround(CLayerPart* owner, const TObjectPtr<CAction>& action, std::uint32_t category)
{
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  // No owner, no layer or an empty mask counts as no hit, and the caller goes on to its next
  // choice.
  if (layer == nullptr || category == 0 ||
      layer->FindPartCollidingHere(owner, category, kGroundIgnoredFlag) == nullptr) {
    return false;
  }
  RunOwnAction(owner, action);
  return true;
}
