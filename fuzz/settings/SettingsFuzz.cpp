// Settings files: the bytes as the settings file, read key by key as the game
// reads its options, then written (which keeps every other line) and read
// back.

#include "FuzzHarness.h"

#include "core/SettingsFile.h"

namespace
{

constexpr const char* kFile = "./Fuzz.CFG";

std::vector<std::string> SettingsSeeds()
{
  WriteSettingInt(kFile, "Display", "Screen Width", 640);
  WriteSettingInt(kFile, "Display", "Screen Height", 480);
  WriteSettingFloat(kFile, "Display", "Screen Brightness", 0.5f);
  WriteSettingString(kFile, "Sound", "SFX Volume", "-1200");
  WriteSettingInt(kFile, "Options", "Play Voiceovers", 1);
  return {ReadWorkFile("Fuzz.CFG"), "; a comment\n[Options]\nShow Grid = 1\r\n[options]\nshow grid=0\r[Empty]\n=\n"};
}

void ReadEverySetting()
{
  for (const char* section : {"Display", "Options", "Sound", ""}) {
    for (const char* key : {"Screen Width", "Screen Brightness", "SFX Volume", "Show Grid", ""}) {
      ReadSettingInt(kFile, section, key, 7);
      ReadSettingFloat(kFile, section, key, 0.25f);
      ReadSettingFloat(kFile, section, key, 0.25f, 0.0f, 1.0f);
      char text[16] = "default";
      ReadSettingString(kFile, section, key, text, sizeof(text));
    }
  }
}

} // namespace

TAVREL_FUZZ_TARGET(settings, &SettingsSeeds, EFuzzFatal::Finding)
{
  WriteWorkFile("Fuzz.CFG", bytes);
  ReadEverySetting();
  WriteSettingInt(kFile, "Options", "Show Grid", 1);
  WriteSettingString(kFile, "New Section", "Key", "value with = sign");
  WriteSettingFloat(kFile, "Display", "Screen Brightness", 1.0e30f);
  ReadEverySetting();
}
