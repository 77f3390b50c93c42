#pragma once
// What every window draws with: the window textures and title tiles of
// folder "Interface", the list boxes' icons, the four shading tables of the
// bevel, the interface blitter, and the clipping proxy and recording frame
// that the dirty-rect trackers share. The first window constructed in the
// program loads them (see CJWindow); the engine's reset empties them again.

#include "graphics/Frame.h"
#include "graphics/PaletteValue.h"
#include "graphics/ProxyFrame.h"
#include "graphics/RecordingFrame.h"
#include "graphics/TransparentMaskBlitter.h"

class CWindowResources
{
public:
  enum ETexture {
    WindowTexture,
    TitleTile,
    InactiveWindowTexture,
    InactiveTitleTile,
    FolderClosedIcon,
    FolderOpenIcon,
    FileIcon,
    TextureCount
  };
  // The shading tables by their shade: 128 leaves a colour as it is, less darkens, more lightens.
  enum EShade { Shade40, Shade80, Shade200, Shade245, ShadeCount };

  CWindowResources();
  CWindowResources(const CWindowResources&) = delete;
  CWindowResources& operator=(const CWindowResources&) = delete;

  // Loads everything once. A missing "Window Texture" ends the program
  // ("File not found error"); missing inactive textures take the active
  // ones; missing title tiles and icons stay empty (nothing is drawn).
  void Load();
  bool IsLoaded() const { return m_loaded; }
  // The first window's constructor calls it: loads unless loaded or switched off.
  void LoadForFirstWindow();
  // Test programs run without an installed "Interface" folder: they switch
  // the loading by the first window off and load where they test it. Not
  // reset with the engine.
  static void SetLoadedByFirstWindow(bool load);

  CFrame& GetFrame(ETexture texture) { return m_frames[texture]; }
  // Built from the game palette when the resources load.
  const CPaletteValue& GetShade(EShade shade) const { return m_shades[shade]; }
  void BuildShadingTables();
  // Whole-frame drawing of pictures, which the interface frame table keeps
  // run-length encoded: the sprite kind, since the plain copy kind draws no
  // encoded frame. Its own object, because disabled windows dim it.
  CBlitter& GetInterfaceBlitter() { return m_interfaceBlitter; }
  CClippingProxyFrame& GetClippingProxy() { return m_clippingProxy; }
  CRecordingFrame& GetRecordingFrame() { return m_recordingFrame; }
  // Where the trackers replay an unchanged window whole before they copy the
  // part that must be drawn again; made to the screen's size on first use.
  CFrame& GetReplayFrame() { return m_replayFrame; }

private:
  CFrame m_frames[TextureCount];
  CPaletteValue m_shades[ShadeCount];
  CTransparentMaskBlitter m_interfaceBlitter;
  CClippingProxyFrame m_clippingProxy;
  CRecordingFrame m_recordingFrame;
  CFrame m_replayFrame;
  bool m_loaded = false;
};

CWindowResources& GetWindowResources();

// Loads the picture of folder "Interface" as the window textures are: one
// load step, the plain conversion to the screen's format at 8 bits per
// pixel, the dithered one otherwise. False when there is no such picture.
bool LoadInterfaceTexture(CFrame& frame, const char* name);
// Ends the program: "File not found error", naming "<name>.TGA".
[[noreturn]] void ReportMissingTexture(const char* name);
