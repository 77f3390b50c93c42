// Saved games, the player list: the bytes as the player list of a saved game,
// in text or binary form (the first byte chooses), then the list walked.

#include "FuzzHarness.h"
#include "FuzzObjects.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/ContentLoadScope.h"
#include "entities/EntityAnimated.h"
#include "world/PlayerListHolder.h"

namespace
{

std::vector<std::string> SavedPlayerSeeds()
{
  CPlayerListHolder holder;
  CEntityAnimated first;
  first.ResetProperties();
  CEntityAnimated second;
  second.ResetProperties();
  holder.AddPart(&first);
  holder.AddPart(&second);
  std::vector<std::string> seeds = {std::string(1, '\0') + ObjectToText(&holder, true),
                                    std::string(1, '\x01') + ObjectToBinary(&holder, true)};
  holder.Clear();
  return seeds;
}

const bool kWordsRegistered = RegisterFuzzWords("savedplayers", &ClassAndPropertyNames);

} // namespace

// Read inside the scope a saved game's load holds: damage fails the load.
TAVREL_FUZZ_TARGET(savedplayers, &SavedPlayerSeeds, EFuzzFatal::Finding)
{
  std::string record = bytes;
  const bool binary = TakeChoice(record, 2) == 1;
  CPlayerListHolder holder;
  CContentLoadScope damage("the saved game");
  if (binary) {
    ObjectFromBinary(&holder, record, true);
  } else {
    ObjectFromText(&holder, record, true);
  }
  for (std::uint32_t i = 0; i < holder.GetCount(); ++i) {
    holder.GetAt(i);
  }
  holder.Clear();
}
