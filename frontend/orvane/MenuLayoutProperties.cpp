/*
 * Sends a layout refresh to the newest interface window and builds the lasting property names that
 * the button declarations point to.
 */
#include "frontend/orvane/MenuLayoutProperties.h"

#include "rules/orvane/OrvaneCustomRules.h"
#include "world/LayerGame.h"

#include <array>
#include <deque>
#include <string>

void RefreshMenuLayout()
{
  const CLayerGame* game = GetLayerGame();
  if (const COrvaneCustomRules* custom = GetOrvaneCustomRules(game != nullptr ? game->GetRules() : nullptr)) {
    custom->RefreshNewestInterfaceWindow();
  }
}

// "Exit" gives "Buttons/ExitButton Pos" first; the suffix order must match the indices 0 to 5 used
// by DeclareMenuButton.
const char* const* MenuButtonPropertyNames(const char* button)
{
  static const char* const kSuffixes[] = {"Button Pos",  "Button Text Pos",    "Button Text",
                                          "Button Font", "Button Press Sound", "Button Hover Sound"};
  // Class registration runs once per class, before main: the names only grow.
  static std::deque<std::string> names;
  // Adding at the end of a deque leaves its elements in place, so pointers returned earlier stay
  // valid; a growing vector would move them.
  static std::deque<std::array<const char*, 6>> families;
  std::array<const char*, 6>& family = families.emplace_back();
  for (std::size_t i = 0; i < family.size(); ++i) {
    family[i] = names.emplace_back(std::string("Buttons/") + button + kSuffixes[i]).c_str();
  }
  return family.data();
}
