#include "graphics/DisplaySettings.h"

#include "core/ErrorReporting.h"
#include "core/GameApplication.h"
#include "core/SettingsFile.h"
#include "graphics/ScreenFrame.h"

namespace {

constexpr const char* Section = "Options";
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 480;
constexpr int DefaultDepth = 16;

// What the settings asked for at start-up; the size is forgotten once restored.
int rememberedWidth = 0;
int rememberedHeight = 0;
int rememberedDepth = 0;

} // namespace

void ApplyDisplaySettings(CScreenFrame& screen)
{
  const char* file = GetSettingsFileName();
  int width = ReadSettingInt(file, Section, "Screen Width", DefaultWidth);
  int height = ReadSettingInt(file, Section, "Screen Height", DefaultHeight);
  const int depth = ReadSettingInt(file, Section, "Screen Bit Depth", DefaultDepth);
  rememberedWidth = width;
  rememberedHeight = height;
  rememberedDepth = depth;
  WriteSettingInt(file, Section, "Screen Width", DefaultWidth);
  WriteSettingInt(file, Section, "Screen Height", DefaultHeight);

  const int requestedWidth = width;
  const int requestedHeight = height;
  bool set = screen.SetMode(&width, &height, depth, depth);
  if (!set && depth == 24) {
    width = requestedWidth;
    height = requestedHeight;
    set = screen.SetMode(&width, &height, 32, 24);
  }
  if (!set) {
    FatalError("FATAL ERROR", "Couldn't set resolution");
  }
  if (CGameApplication* application = GetApplication()) {
    application->SetScreenBitDepth(depth);
  }
  screen.SetBrightness(ReadSettingFloat(file, Section, "Screen Brightness", 1.0f));
}

void RestoreDisplaySettings()
{
  if (rememberedWidth == 0) {
    return;
  }
  const char* file = GetSettingsFileName();
  WriteSettingInt(file, Section, "Screen Width", rememberedWidth);
  WriteSettingInt(file, Section, "Screen Height", rememberedHeight);
  rememberedWidth = 0;
  rememberedHeight = 0;
}
