/*
 * Resolves layout names to addresses inside the running game's custom rules, and font names to
 * fonts. The point and integer lookups share one property search and fall back to a static zero,
 * so their callers can read the result without a null check; the font lookup can return null.
 */
#include "frontend/HudLayout.h"

#include "core/ClassInfo.h"
#include "core/Property.h"
#include "core/ScalarProperties.h"
#include "graphics/Font.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "world/LayerGame.h"

namespace
{
// Read as zero where the game has no layout; never written.
const SIntPair kNoHudPoint{0, 0};
const std::int32_t kNoHudInt = 0;

const void* FindRulesField(const char* name, std::uint32_t size)
{
  const CLayerGame* game = GetLayerGame();
  COrvaneCustomRules* rules = GetOrvaneCustomRules(game != nullptr ? game->GetRules() : nullptr);
  if (rules == nullptr) {
    return nullptr;
  }
  CProperty* descriptor = rules->GetClassInfo()->FindProperty(name);
  // The size must match because callers cast the raw address: a property of another size counts as
  // absent rather than being read past its end.
  return descriptor != nullptr && descriptor->GetSize() == size ? descriptor->Field(PropertyTarget(rules)) : nullptr;
}
} // namespace

const SIntPair* FindHudPoint(const char* name)
{
  const void* field = FindRulesField(name, sizeof(SIntPair));
  return field != nullptr ? static_cast<const SIntPair*>(field) : &kNoHudPoint;
}

const std::int32_t* FindHudInt(const char* name)
{
  const void* field = FindRulesField(name, sizeof(std::int32_t));
  return field != nullptr ? static_cast<const std::int32_t*>(field) : &kNoHudInt;
}

CFont* FindHudFont(const char* name)
{
  CFontTable& fonts = GetFontTable();
  const int index = fonts.Find(name);
  return index >= 0 ? fonts.GetFont(index) : nullptr;
}
