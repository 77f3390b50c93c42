/*
 * Expands "$" macros and brace blocks in a text and appends the result to a string. Expand copies
 * plain stretches, finds the macro named after a "$" and runs it on the rest of the text; the
 * macro appends its words and tells how many further characters it used up. Blocks are expanded by
 * calling Expand on their content. The parts and the game travel along in SMacroSources, and any
 * of them may be null, in which case a macro falls back or adds nothing.
 */
#include "scripting/dialog/TextMacros.h"

#include "core/LocalizedTextTable.h"
#include "core/StringUtil.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "kernel/EntityBase.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "ui/ControlMapper.h"

#include <vector>

namespace
{

struct SCommandWord {
  const char* word;
  int command;
};

// Tested in this order: the first word the text begins with wins, so a word
// that is the start of a later one would hide it.
constexpr SCommandWord kCommandWords[] = {
    {"PAUSE", 0},
    {"INVENTORY_NEXT", 1},
    {"INVENTORY_PREV", 2},
    {"SELECT_ALL", 3},
    {"SCROLL_MAP_LEFT", 4},
    {"SCROLL_MAP_RIGHT", 5},
    {"SCROLL_MAP_UP", 6},
    {"SCROLL_MAP_DOWN", 7},
    {"CYCLE_MOVE_MODE", 9},
    {"SKIP_MOVIE", 10},
    {"SET_RUN_MODE", 11},
    {"SET_CROUCH_MODE", 12},
    {"SET_WALK_MODE", 13},
    {"TOGGLE_VISION_CONE", 14},
    {"TOGGLE_SOUND_CONE", 15},
    {"CYCLE_VISION_CONE", 16},
    {"PULVAR", 17},
    {"GRENADE", 18},
    {"NEURAL_DISRUPTOR", 19},
    {"VIALOR", 20},
    {"SNIPER", 21},
    {"NERVE_PINCH", 22},
    {"MIND_VORTH", 23},
    {"EMP_GRENADE", 24},
    {"CHAT", 42},
    {"SHOW_OBJECTIVES", 43},
    {"TOGGLE_MINIMAP", 44},
    {"ZOOM_IN", 45},
    {"ZOOM_OUT", 46},
    {"ZOOM_RESET", 47},
};

// The comma operator makes both DeclareText calls run as this constant is initialized, for the
// names KeyMacro later translates.
const bool kMouseNamesDeclared =
    (CLocalizedTextTable::DeclareText("Left Mouse"), CLocalizedTextTable::DeclareText("Right Mouse"), true);

// The size test comes first, so a text shorter than the word never matches. Nothing is asked about
// what follows the word: "PAUSED" begins with "PAUSE".
bool BeginsWith(std::string_view text, std::string_view word)
{
  return text.size() >= word.size() && EqualsNoCase(text.substr(0, word.size()), word);
}

bool IsMacroBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// What the macros of one text name: its parts (either may be none) and the
// game whose controls the key names come from (none outside a game).
struct SMacroSources {
  CLayerPart* trigger;
  CLayerPart* instigator;
  CGameContext* game;
};

// A macro appends its text and answers how many characters of the rest it
// consumed.
using MacroFunction = std::size_t (*)(std::string& out, const SMacroSources& sources, std::string_view rest);

void AppendPrintableName(std::string& out, CLayerPart* part)
{
  const auto* entity = dynamic_cast<const CEntityBase*>(part);
  const CModel* model = entity != nullptr ? entity->GetModel() : nullptr;
  if (model != nullptr) {
    out += model->GetPrintableName();
  }
}

void AppendPartName(std::string& out, CLayerPart* part)
{
  const char* name = part != nullptr ? part->GetName() : nullptr;
  if (name != nullptr) {
    out += name;
  }
}

std::size_t InstigatorMacro(std::string& out, const SMacroSources& sources, std::string_view)
{
  AppendPrintableName(out, sources.instigator);
  return 0;
}

std::size_t EntityInstigatorMacro(std::string& out, const SMacroSources& sources, std::string_view)
{
  AppendPartName(out, sources.instigator);
  return 0;
}

std::size_t TriggerMacro(std::string& out, const SMacroSources& sources, std::string_view)
{
  AppendPrintableName(out, sources.trigger);
  return 0;
}

std::size_t EntityTriggerMacro(std::string& out, const SMacroSources& sources, std::string_view)
{
  AppendPartName(out, sources.trigger);
  return 0;
}

// Lists the trigger part's items, not the instigator's. Names are gathered first because the
// separators depend on how many remain once null and empty ones are dropped: two give "A and B",
// three give "A, B, and C".
std::size_t InventoryMacro(std::string& out, const SMacroSources& sources, std::string_view)
{
  CInventory* inventory = sources.trigger != nullptr ? sources.trigger->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return 0;
  }
  std::vector<const char*> names;
  for (std::uint32_t i = 0; i < inventory->GetItemCount(); ++i) {
    CInventoryItem* item = inventory->GetItem(static_cast<int>(i));
    const CInventoryItemDefinition* definition = item != nullptr ? item->GetDefinition() : nullptr;
    const char* name = definition != nullptr ? definition->GetPrintableItemName() : nullptr;
    if (name != nullptr && name[0] != '\0') {
      names.push_back(name);
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      out += names.size() == 2 ? " " : ", ";
    }
    if (i > 0 && i + 1 == names.size()) {
      out += "and ";
    }
    out += names[i];
  }
  return 0;
}

// The returned length covers only the key word, so the text after it is kept. A command word
// without a game or mapper falls through to 0 and stays in the text as written: "$Key PAUSE" then
// gives "PAUSE".
std::size_t KeyMacro(std::string& out, const SMacroSources& sources, std::string_view rest)
{
  CGameContext* game = sources.game;
  std::size_t length = 0;
  const int command = FindKeyCommandWord(rest, &length);
  CControlMapper* mapper = command >= 0 && game != nullptr ? game->GetControlMapper(0) : nullptr;
  if (mapper != nullptr) {
    std::string binding;
    mapper->DescribeBinding(command, binding);
    out += Translate(binding.c_str());
    return length;
  }
  // The button that acts under the player's control scheme.
  const int leftButton = game != nullptr ? game->MapMouseButton(0) : 0;
  // With a button value of 0, which also stands when there is no game, ACTION is the left button
  // and MOVE the right; with 1 they trade places. The returned 6 and 4 are the lengths of the two
  // words.
  if (BeginsWith(rest, "ACTION")) {
    out += Translate(leftButton != 0 ? "Right Mouse" : "Left Mouse");
    return 6;
  }
  if (BeginsWith(rest, "MOVE")) {
    out += Translate(leftButton == 1 ? "Left Mouse" : "Right Mouse");
    return 4;
  }
  return 0;
}

struct SMacro {
  std::string_view name;
  MacroFunction run;
};

constexpr SMacro kMacros[] = {
    {"Instigator", &InstigatorMacro}, {"EntityInstigator", &EntityInstigatorMacro},
    {"Trigger", &TriggerMacro},       {"EntityTrigger", &EntityTriggerMacro},
    {"Inventory", &InventoryMacro},   {"Key", &KeyMacro},
};

// Each round starts at s and leaves it further on, so the loop ends. A closing brace outside a
// block is ordinary text and is copied.
void Expand(std::string_view text, std::string& out, const SMacroSources& sources)
{
  std::size_t s = 0;
  while (s < text.size()) {
    const std::size_t token = text.find_first_of("${", s);
    if (token == std::string_view::npos) {
      out.append(text.substr(s));
      return;
    }
    out.append(text.substr(s, token - s));
    if (text[token] == '$') {
      const std::string_view after = text.substr(token + 1);
      const SMacro* macro = nullptr;
      for (const SMacro& candidate : kMacros) {
        if (BeginsWith(after, candidate.name)) {
          macro = &candidate;
          break;
        }
      }
      if (macro == nullptr) {
        // An unknown name loses only its "$": "$5" comes out as "5", and the scan goes on right
        // behind the sign.
        s = token + 1;
        continue;
      }
      std::size_t p = token + 1 + macro->name.size();
      // Skipping blanks lets KeyMacro find its word at the very start of the rest. In "$Key PAUSE
      // now" p moves from 4 to 5, the macro uses 5 characters and copying resumes at 10 with "
      // now".
      while (p < text.size() && IsMacroBlank(text[p])) {
        ++p;
      }
      const std::size_t consumed = macro->run(out, sources, text.substr(p));
      s = std::min(text.size(), p + consumed);
      continue;
    }
    // A block: its closing brace counts the braces nested inside it. An
    // unterminated block runs to the end, its last character standing for
    // the closing brace.
    int depth = 0;
    // Starts on the opening brace itself, which brings depth to 1; in "{a{b}c}" the inner pair
    // goes to 2 and back, and the last brace reaches 0.
    std::size_t close = token;
    for (; close < text.size(); ++close) {
      if (text[close] == '{') {
        ++depth;
      } else if (text[close] == '}' && --depth == 0) {
        break;
      }
    }
    if (close == text.size()) {
      close = text.size() - 1;
    }
    // For a lone "{" at the end, close equals token and the length wraps to the largest value;
    // substr cuts it to what is left, giving an empty view.
    const std::string_view inside = text.substr(token + 1, close - token - 1);
    constexpr std::string_view kInventory = "Inventory";
    // The word and the character after it are not part of the content; a
    // block too short for them has none.
    if (BeginsWith(inside, kInventory) && inside.size() > kInventory.size()) {
      // For "{Inventory You hold $Inventory}" the content passed on is "You hold $Inventory". It
      // is shorter than the block, so the recursion ends. A block that begins with another word
      // adds nothing to the output.
      Expand(inside.substr(kInventory.size() + 1), out, sources);
    }
    s = close + 1;
  }
}

} // namespace

// Answers the command number, which is not the table position, or -1 with wordLength left
// untouched. Since 0 is a real command, callers must test for a negative value.
int FindKeyCommandWord(std::string_view text, std::size_t* wordLength)
{
  for (const SCommandWord& entry : kCommandWords) {
    const std::string_view word = entry.word;
    if (BeginsWith(text, word)) {
      if (wordLength != nullptr) {
        *wordLength = word.size();
      }
      return entry.command;
    }
  }
  return -1;
}

// Appends to the destination without clearing it, so a caller wanting only this text passes an
// empty string; a null source adds nothing.
void ExpandTextMacros(const char* source, std::string& destination, CLayerPart* triggerPart, CLayerPart* instigator,
                      CGameContext* game)
{
  (void)kMouseNamesDeclared;
  if (source != nullptr) {
    Expand(source, destination, SMacroSources{triggerPart, instigator, game});
  }
}
