#include "frontend/hud/HudLayout.h"

#include "core/ClassInfo.h"
#include "core/EngineState.h"
#include "core/Property.h"
#include "core/RefString.h"
#include "core/ScalarProperties.h"
#include "graphics/Font.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "world/LayerGame.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
// Read as zero where the game has no layout; never written.
const SIntPair kNoHudPoint{0, 0};
const std::int32_t kNoHudInt = 0;

std::unique_ptr<COrvaneCustomRules>& FallbackLayoutSlot()
{
  static std::unique_ptr<COrvaneCustomRules> layout;
  return layout;
}

const bool kFallbackHudLayoutResetAdded = AddEngineStateReset([] { FallbackLayoutSlot().reset(); });

// The in-game windows ask for the same few names every step, and a class's
// properties never change: the last answers are kept by the name's address
// and class, each used only while the descriptor's own name still equals the
// name asked for.
struct SKnownProperty {
  const CClassInfo* classInfo = nullptr;
  const char* name = nullptr;
  CProperty* descriptor = nullptr;
};

CProperty* FindRulesProperty(const CClassInfo& classInfo, const char* name)
{
  static std::array<SKnownProperty, 64> known;
  SKnownProperty& slot = known[(reinterpret_cast<std::uintptr_t>(name) >> 3) % known.size()];
  if (slot.classInfo == &classInfo && slot.name == name && slot.descriptor != nullptr &&
      slot.descriptor->GetName() != nullptr && std::strcmp(slot.descriptor->GetName(), name) == 0) {
    return slot.descriptor;
  }
  CProperty* descriptor = classInfo.FindProperty(name);
  slot = SKnownProperty{&classInfo, name, descriptor};
  return descriptor;
}

const void* FindRulesField(const char* name, std::uint32_t size)
{
  const CLayerGame* game = GetLayerGame();
  COrvaneCustomRules* rules = GetOrvaneCustomRules(game != nullptr ? game->GetRules() : nullptr);
  if (rules == nullptr) {
    rules = &GetFallbackHudLayout();
  }
  // The rules list a property by the last part of its path: "Buttons/Button
  // Box Pos" is "Button Box Pos" there.
  const char* slash = std::strrchr(name, '/');
  CProperty* descriptor = FindRulesProperty(*rules->GetClassInfo(), slash != nullptr ? slash + 1 : name);
  return descriptor != nullptr && descriptor->GetSize() == size ? descriptor->Field(PropertyTarget(rules)) : nullptr;
}
} // namespace

COrvaneCustomRules& GetFallbackHudLayout()
{
  std::unique_ptr<COrvaneCustomRules>& layout = FallbackLayoutSlot();
  if (layout == nullptr) {
    // Constructed only: a reset would also make the screen entries, which
    // need the interface fonts.
    layout = std::make_unique<COrvaneCustomRules>();
  }
  return *layout;
}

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

const CRefString* FindHudText(const char* name)
{
  static const CRefString kNoHudText;
  const void* field = FindRulesField(name, sizeof(CRefString));
  return field != nullptr ? static_cast<const CRefString*>(field) : &kNoHudText;
}

CFont* FindHudFont(const char* name)
{
  CFontTable& fonts = GetFontTable();
  const int index = fonts.Find(name);
  return index >= 0 ? fonts.GetFont(index) : nullptr;
}
