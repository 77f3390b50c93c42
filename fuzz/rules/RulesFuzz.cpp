// "Rules.txt" as start-up reads it: the rules object loaded from the file,
// the fields the layer game takes from it, then the game's custom rules with
// every screen's menu definition made whole (as the interface does before
// any screen opens), and the rules written back.

#include "FuzzHarness.h"
#include "FuzzMaps.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/FileHandle.h"
#include "core/PersistentObject.h"
#include "core/TextObjectFile.h"
#include "missions/MissionDescriptionTable.h"
#include "rules/Rules.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/OrvaneCustomRules.h"

#include <memory>

namespace
{

std::vector<std::string> RulesSeeds()
{
  return {ReadDataFile("Rules.txt")};
}

const bool kWordsRegistered = RegisterFuzzWords("rules", &ClassAndPropertyNames);

// What start-up reads of the custom rules: every screen's entry and its
// definition, the map view's rectangle and the footstep factors.
void ReadCustomRules(COrvaneCustomRules& custom)
{
  custom.EnsureMenuDefinitions();
  for (int i = 0; i < custom.GetMenuCount(); ++i) {
    if (const CAnimatedMenuInfo* menu = custom.GetMenu(i)) {
      custom.FindMenuEntry(menu->GetMenuId());
      if (CPersistentObject* definition = menu->GetDefinition()) {
        ObjectToText(definition, true);
      }
    }
  }
  for (int state = -1; state <= 4; ++state) {
    custom.GetMoveNoiseModifier(state);
  }
}

} // namespace

// A file that holds no rules ends start-up with its message: the game cannot
// run without them.
TAVREL_FUZZ_TARGET(rules, &RulesSeeds, EFuzzFatal::StartUp)
{
  // The lists start-up has filled when it reads the rules.
  NameInterfaceFonts();
  PrepareMapModels();
  LinkDataFolder("Levels");
  CMissionDescriptionTable::Build();
  WriteWorkFile("Rules.txt", bytes);
  std::unique_ptr<CPersistentObject> object;
  {
    CSourceNameScope source("Rules.txt");
    object.reset(LoadObjectFile("Rules.txt", kOpenRead, false));
  }
  auto* rules = dynamic_cast<CRules*>(object.get());
  if (rules == nullptr) {
    return;
  }
  rules->GetFirstMapName();
  rules->GetFirstMapSpawnPoint();
  rules->GetWindowFont();
  rules->GetStartupSong();
  rules->GetPlayersInitialInventory();
  if (COrvaneCustomRules* custom = GetOrvaneCustomRules(rules)) {
    ReadCustomRules(*custom);
  }
  ObjectToText(rules, true);
}
