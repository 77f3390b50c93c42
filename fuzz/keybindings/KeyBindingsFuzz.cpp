// Key bindings: the bytes as the settings file, read by the control mappers
// of both players as the game reads them at start-up (the chosen controller,
// then each command's stored inputs over its default), described as the key
// configuration screen shows them, then written back and read again, which
// must give the same bindings.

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
  {
    CControlMapper mapper(1, 0, kGameCommandCount);
    DefineGameCommands(mapper);
    mapper.Bind(0, 29, 42, 0x3, 0x4);
    mapper.Bind(5, 0, 0, 1u << 31, 0);
    mapper.WriteBindings(nullptr);
    seeds.push_back(ReadWorkFile("Tavrel.CFG"));
  }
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

void ReadAsTheGameDoes(int player)
{
  CControlMapper mapper(player, 0, kGameCommandCount);
  DefineGameCommands(mapper);
  mapper.ReadBindings(mapper.GetSectionName().c_str());
  std::string text;
  for (int i = 0; i < mapper.GetCommandCount(); ++i) {
    mapper.DescribeBinding(i, text);
  }
  mapper.Update(true, false);
  const std::vector<SStoredBinding> read = BindingsOf(mapper);
  mapper.WriteBindings(nullptr);
  mapper.ReadBindings(nullptr);
  if (BindingsOf(mapper) != read) {
    std::fprintf(stderr, "player %d: the bindings read back differ from those written\n", player);
    std::abort();
  }
}

} // namespace

TAVREL_FUZZ_TARGET(keybindings, &KeyBindingSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Tavrel.CFG", bytes);
  SetSettingsFileName(kKeyBindingsFile);
  ReadAsTheGameDoes(0);
  ReadAsTheGameDoes(1);
}
