/*
 * Declares a map's minimap picture, song and camera scripts as properties, and turns the stored
 * picture index into a frame.
 */
#include "missions/OrvaneLayerSaveData.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "graphics/FrameTable.h"
#include "missions/MinimapFrameTable.h"
#include "missions/MissionMusicList.h"
#include "scripting/LenientEnumProperty.h"

IMPLEMENT_PERSISTENT(COrvaneLayerSaveData, 1.0f, CLayerCustomSaveData)

namespace
{
// Gives the property descriptor the frame table as a plain named list.
CNamedList* MinimapFrameList()
{
  return &GetMinimapFrameTable();
}
} // namespace

void COrvaneLayerSaveData::DeclareProperties(CPropertyBuilder<COrvaneLayerSaveData>& p)
{
  using C = COrvaneLayerSaveData;
  p.AddDescriptor(
      new CLenientEnumProperty("Minimap Image", CFieldAccess::Of(&C::m_minimapImage), &MinimapFrameList, nullptr, 0));
  p.AddDescriptor(
      new CLenientEnumProperty("Map Song", CFieldAccess::Of(&C::m_mapSong), &GetMissionMusicList, nullptr, 0));
  p.Embedded("Camera Script Manager", &C::m_cameraScriptManager);
}

CFrame* COrvaneLayerSaveData::GetMinimapImage() const
{
  CFrameTable& table = GetMinimapFrameTable();
  if (table.GetEntryCount() == 0) {
    return nullptr;
  }
  // Any index outside the table falls back to the first frame: with five entries, both 7 and -1
  // give 0.
  const int index = m_minimapImage >= 0 && m_minimapImage < table.GetEntryCount() ? m_minimapImage : 0;
  return table.GetFrame(index);
}

void COrvaneLayerSaveData::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  if (EqualsNoCase(key, "Camera Script")) {
    // The manager reads the block from the file itself, so the key is dealt with and must not go
    // on to the base class.
    m_cameraScriptManager.LoadFromText(file);
    return;
  }
  CLayerCustomSaveData::ReadUnknownKey(key, value, file);
}
