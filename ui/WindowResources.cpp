/*
 * Loads and keeps the one set of pictures, shading tables and drawing helpers that the windows
 * share. GetWindowResources makes the object on first use but loads nothing; Load fills it once,
 * called directly or through LoadForFirstWindow. The engine's reset destroys the object, so a
 * reference must not be kept across it, and the next request makes a new, unloaded one.
 */
#include "ui/WindowResources.h"

#include "core/EngineState.h"
#include "core/ErrorReporting.h"
#include "graphics/ColorTables.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/ScreenDepth.h"
#include "sound/SoundBank.h"

#include <cstdio>
#include <memory>

namespace
{
constexpr const char* kInterfaceFolder = "Interface";
// In the order of EShade, since BuildShadingTables uses one index for both: Shade200 is 2 and
// takes 200.
constexpr int kShadeValues[CWindowResources::ShadeCount] = {40, 80, 200, 245};
constexpr int kPlainConversionStep = 10;
constexpr int kDitheredConversionStep = 11;
// Looked up (which loads them) and stopped, so that the first press does not wait for a file.
constexpr const char* kInterfaceSounds[] = {"UI/Button Action.wav", "UI/Button Switch.wav", "Error.wav"};

// Kept outside the object so that the switch outlives the engine's reset.
bool g_loadedByFirstWindow = true;

std::unique_ptr<CWindowResources>& Resources()
{
  static std::unique_ptr<CWindowResources> resources;
  return resources;
}

// An inactive picture that is missing takes a copy of the active one.
void LoadOrCopy(CFrame& frame, const char* name, CFrame& active)
{
  // A width of 0 means that the active picture is missing too, so there is nothing to copy.
  if (!LoadInterfaceTexture(frame, name) && active.GetWidth() > 0) {
    frame.CopyRect(&active, CRect(0, 0, active.GetWidth(), active.GetHeight()));
  }
}
} // namespace

CWindowResources::CWindowResources()
{
  m_clippingProxy.SetFrame(nullptr);
  // The recording frame points at this object's own proxy, which a copied object would still
  // share; the class therefore forbids copying.
  m_recordingFrame.SetFrame(&m_clippingProxy);
}

void CWindowResources::Load()
{
  if (m_loaded) {
    return;
  }
  // Set before the work begins, so a call to Load from within it returns at once.
  m_loaded = true;
  if (!LoadInterfaceTexture(m_frames[WindowTexture], "Window Texture")) {
    ReportMissingTexture("Window Texture");
  }
  // A missing title tile or icon stays an empty frame, which draws nothing.
  LoadInterfaceTexture(m_frames[TitleTile], "Window Title Tile");
  // The inactive pictures come after the active ones, which must already be loaded to serve as
  // their replacement.
  LoadOrCopy(m_frames[InactiveWindowTexture], "Inactive Window Texture", m_frames[WindowTexture]);
  LoadOrCopy(m_frames[InactiveTitleTile], "Inactive Window Title Tile", m_frames[TitleTile]);
  // The icons keep the picture's own format: no load steps.
  const char* icons[] = {"Folder Closed Icon", "Folder Open Icon", "File Icon"};
  for (int i = 0; i < 3; ++i) {
    // Needs the three icons side by side in ETexture, in the order of the names: i = 1 is
    // FolderOpenIcon.
    CFrame& icon = m_frames[FolderClosedIcon + i];
    CFrameLoadSteps none;
    LoadFrameWithCache(icon, kInterfaceFolder, icons[i], none);
  }
  BuildShadingTables();
  for (const char* sound : kInterfaceSounds) {
    GetSoundBank().StopSound(sound);
  }
}

void CWindowResources::LoadForFirstWindow()
{
  if (g_loadedByFirstWindow) {
    Load();
  }
}

void CWindowResources::SetLoadedByFirstWindow(bool load)
{
  g_loadedByFirstWindow = load;
}

void CWindowResources::BuildShadingTables()
{
  const CPaletteValue& palette = GetGamePalette();
  for (int i = 0; i < ShadeCount; ++i) {
    m_shades[i].BuildRemap(palette, kShadeValues[i], 0, 256, 0, 256, nullptr);
  }
}

CWindowResources& GetWindowResources()
{
  std::unique_ptr<CWindowResources>& resources = Resources();
  if (resources == nullptr) {
    resources = std::make_unique<CWindowResources>();
  }
  return *resources;
}

bool LoadInterfaceTexture(CFrame& frame, const char* name)
{
  CFrameLoadSteps steps;
  steps.AddStep(GetScreenBitDepth() == 8 ? kPlainConversionStep : kDitheredConversionStep);
  return LoadFrameWithCache(frame, kInterfaceFolder, name, steps);
}

void ReportMissingTexture(const char* name)
{
  char text[512];
  // A message too long for the buffer is cut to 511 characters and still terminated.
  std::snprintf(text, sizeof text, "Can not run without the file \"%s.TGA\"", name);
  FatalError("File not found error", text);
}

namespace
{
// Initialising this constant registers the reset at start-up. Only the object goes; its empty
// holder stays for GetWindowResources to fill again.
const bool kWindowResourcesReset = AddEngineStateReset([] { Resources().reset(); });
} // namespace
