#pragma once
// COrvaneLayerSaveData: the game's own data of a map (its "Custom Map
// Properties"): the picture the minimap shows, the map's song and the camera
// scripts that run when a new game starts on the map.
//
// Older maps name the camera scripts' block "Camera Script"; it reads into
// the same manager.

#include "kernel/map/LayerCustomSaveData.h"
#include "scripting/screenplay/CameraScript.h"

#include <cstdint>

class CFrame;

class COrvaneLayerSaveData : public CLayerCustomSaveData
{
  DECLARE_PERSISTENT(COrvaneLayerSaveData)
public:
  // The "Minimap Frames" entry the map names (an index beyond the table
  // gives entry 0), loaded on first use; null while the table is empty or
  // the entry is loading.
  CFrame* GetMinimapImage() const;
  int GetMinimapImageIndex() const { return m_minimapImage; }
  int GetMapSong() const { return m_mapSong; }
  CCameraScriptManager& GetCameraScriptManager() { return m_cameraScriptManager; }
  // "Camera Script" reads into the camera script manager; any other key
  // the class lacks is skipped.
  void ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file) override;

private:
  std::int32_t m_minimapImage = 0;
  std::int32_t m_mapSong = 0;
  CCameraScriptManager m_cameraScriptManager;
};
