// Key bindings: the bytes as the settings file, read by the control mappers
// of both players as the game reads them at start-up (the chosen controller,
// then each command's stored inputs over its default) and described as the
// key configuration screen shows them; the first player's are then written
// back and read again, which must give the same bindings.

#include "FuzzHarness.h"

#include "core/SettingsFile.h"
#include "ui/ControlMapper.h"
#include "ui/GameCommands.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr const char* kKeyBindingsFile = "./Tavrel.CFG";

struct SStoredBinding {
  int key = 0;
  int modifier = 0;
  std::uint32_t joystickMask = 0;
  std::uint32_t mouseMask = 0;
  bool operator==(const SStoredBinding&) const = default;
};

void DefineGameCommands(CControlMapper& mapper)
{
  for (int index : kGameCommandDefineOrder) {
    const SGameCommand& command = kGameCommands[index];
    mapper.DefineCommand(index, command.group, command.name, command.kind, 0);
    mapper.Bind(index, command.key, 0, 0, command.mouseMask);
  }
  mapper.SaveUndo();
}

std::vector<SStoredBinding> BindingsOf(const CControlMapper& mapper)
{
  std::vector<SStoredBinding> bindings(static_cast<std::size_t>(mapper.GetCommandCount()));
  for (int i = 0; i < mapper.GetCommandCount(); ++i) {
    SStoredBinding& binding = bindings[static_cast<std::size_t>(i)];
    mapper.GetBinding(i, binding.key, binding.modifier, binding.joystickMask, binding.mouseMask);
  }
  return bindings;
}

// Every read and write of a binding parses the whole file again, so that a
// large input runs few times a second: besides the file the game writes, the
// seeds are small files that reach the same lines.
std::vector<std::string> KeyBindingSeeds()
{
  SetSettingsFileName(kKeyBindingsFile);
  std::vector<std::string> seeds;
  {
    CControlMapper mapper(0, 0, kGameCommandCount);
    DefineGameCommands(mapper);
    mapper.WriteBindings(nullptr);
    seeds.push_back(ReadWorkFile("Tavrel.CFG"));
  }
  // A joystick that is not there reads the same section as none.
  seeds.push_back("[Options]\r\nPlayer 1 Controler ID Number=2\r\n[Player 1 No Joystick Control Configuration]\r\n"
                  "General Pause=29,42,3,4\r\nMovement Walk=0,0,-2147483648,0\r\n");
  seeds.push_back("[Options]\r\nControler ID Number=3\r\nPlayer 1 Controler ID Number=-7\r\n"
                  "[NO JOYSTICK Control Configuration]\r\nGeneral Pause=511,0,4294967295,31\r\n"
                  "Movement Run=1,2\r\nMovement Walk=,,,\r\nWeapons Pulvar=-5,600,-1,-1\r\n");
  return seeds;
}

std::vector<std::string> KeyBindingWords()
{
  std::vector<std::string> words;
  for (const SGameCommand& command : kGameCommands) {
    words.push_back(std::string(command.group) + " " + command.name);
  }
  return words;
}

const bool kKeyBindingWordsRegistered = RegisterFuzzWords("keybindings", &KeyBindingWords);

// The bindings as the game reads them at start-up, described as the key
// configuration screen shows them.
std::vector<SStoredBinding> ReadAsTheGameDoes(CControlMapper& mapper)
{
  DefineGameCommands(mapper);
  mapper.ReadBindings(mapper.GetSectionName().c_str());
  std::string text;
  for (int i = 0; i < mapper.GetCommandCount(); ++i) {
    mapper.DescribeBinding(i, text);
  }
  mapper.Update(true, false);
  return BindingsOf(mapper);
}

} // namespace

TAVREL_FUZZ_TARGET(keybindings, &KeyBindingSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Tavrel.CFG", bytes);
  SetSettingsFileName(kKeyBindingsFile);
  {
    CControlMapper second(1, 0, kGameCommandCount);
    ReadAsTheGameDoes(second);
  }
  // What the key configuration screen writes back reads the same.
  CControlMapper first(0, 0, kGameCommandCount);
  const std::vector<SStoredBinding> read = ReadAsTheGameDoes(first);
  first.WriteBindings(nullptr);
  first.ReadBindings(nullptr);
  if (BindingsOf(first) != read) {
    std::fprintf(stderr, "the bindings read back differ from those written\n");
    std::abort();
  }
}
