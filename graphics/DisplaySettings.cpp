#include "graphics/DisplaySettings.h"

#include "core/EngineState.h"
#include "core/ErrorReporting.h"
#include "core/GameApplication.h"
#include "core/SettingsFile.h"
#include "graphics/ScreenFrame.h"

namespace
{

constexpr const char* kSection = "Options";
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
constexpr int kDefaultDepth = 16;
constexpr float kDefaultBrightness = 1.0f;
// 0 is black; at 3 the brightening has reached white for every colour, so
// nothing brighter can be shown.
constexpr float kMinimumBrightness = 0.0f;
constexpr float kMaximumBrightness = 3.0f;

// What the settings asked for at start-up (or the default mode that replaced
// it); the size is forgotten once restored.
int g_rememberedWidth = 0;
int g_rememberedHeight = 0;
int g_rememberedDepth = 0;

void ForgetDisplaySettings()
{
  g_rememberedWidth = 0;
  g_rememberedHeight = 0;
  g_rememberedDepth = 0;
}
const bool kDisplaySettingsResetAdded = AddEngineStateReset(&ForgetDisplaySettings);

// The default mode, full screen, else in the game window.
bool SetDefaultMode(CScreenFrame& screen)
{
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  if (screen.SetMode(&width, &height, kDefaultDepth, kDefaultDepth)) {
    return true;
  }
  width = kDefaultWidth;
  height = kDefaultHeight;
  return screen.SetWindowedMode(&width, &height, kDefaultDepth, kDefaultDepth);
}

} // namespace

void ApplyDisplaySettings(CScreenFrame& screen)
{
  (void)kDisplaySettingsResetAdded;
  const char* file = GetSettingsFileName();
  int width = ReadSettingInt(file, kSection, "Screen Width", kDefaultWidth);
  int height = ReadSettingInt(file, kSection, "Screen Height", kDefaultHeight);
  int depth = ReadSettingInt(file, kSection, "Screen Bit Depth", kDefaultDepth);
  g_rememberedWidth = width;
  g_rememberedHeight = height;
  g_rememberedDepth = depth;
  WriteSettingInt(file, kSection, "Screen Width", kDefaultWidth);
  WriteSettingInt(file, kSection, "Screen Height", kDefaultHeight);

  const int requestedWidth = width;
  const int requestedHeight = height;
  bool set = screen.SetMode(&width, &height, depth, depth);
  if (!set && depth == 24) {
    width = requestedWidth;
    height = requestedHeight;
    set = screen.SetMode(&width, &height, 32, 24);
  }
  if (!set) {
    // A setting that no mode answers (a damaged depth, a size larger than any
    // mode) would fail every start the same way: the default mode replaces
    // it, and is what the file holds from now on.
    set = SetDefaultMode(screen);
    if (set) {
      depth = kDefaultDepth;
      g_rememberedWidth = kDefaultWidth;
      g_rememberedHeight = kDefaultHeight;
      g_rememberedDepth = kDefaultDepth;
      WriteSettingInt(file, kSection, "Screen Bit Depth", kDefaultDepth);
    }
  }
  if (!set) {
    FatalError("FATAL ERROR", "Couldn't set resolution");
  }
  if (CGameApplication* application = GetApplication()) {
    application->SetScreenBitDepth(depth);
  }
  screen.SetBrightness(ReadSettingFloat(file, kSection, "Screen Brightness", kDefaultBrightness, kMinimumBrightness,
                                        kMaximumBrightness));
}

void RestoreDisplaySettings()
{
  if (g_rememberedWidth == 0) {
    return;
  }
  const char* file = GetSettingsFileName();
  WriteSettingInt(file, kSection, "Screen Width", g_rememberedWidth);
  WriteSettingInt(file, kSection, "Screen Height", g_rememberedHeight);
  g_rememberedWidth = 0;
  g_rememberedHeight = 0;
}
