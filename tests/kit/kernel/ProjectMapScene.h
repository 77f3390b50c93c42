#pragma once
// One of the project's own maps (data/Levels) loaded into a layer as the game
// loads it, for the headless walks over real maps. It works inside a test's
// temporary folder (CFileTest): the content folders are linked there, the map
// is copied (so anything the layer writes stays in the folder), and the model
// and ground-texture tables are set; Unload undoes what Load set. A scene
// given a game loads its layer in that game's context, as the game does.

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/SortList2D.h"
#include "kit/TestPaths.h"
#include "kit/graphics/ScreenDepthScope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

template <class TLayer = CLayer> class TProjectMapScene
{
public:
  // The game the next Load puts its layer in; none leaves it a layer of no
  // game.
  void SetGameContext(CGameContext* game) { m_game = game; }

  // Links the data folders, sets the model table to "!Unknown Model",
  // "Marker" and the models given, and loads "Levels/<map>".
  void Load(const char* map, std::initializer_list<const char*> models,
            std::initializer_list<const char*> folders = {"Models", "Textures"})
  {
    InitMathTables();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : folders) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    std::filesystem::create_directory("Levels");
    std::filesystem::copy_file(data / "Levels" / map, std::filesystem::path("Levels") / map);
    std::vector<const char*> names{"!Unknown Model", "Marker"};
    names.insert(names.end(), models);
    GetModelTable().SetEntries(names.data(), static_cast<int>(names.size()));
    const char* textures[] = {"Sand", "Grass", "Rock"};
    m_textures.SetEntries(textures, 3);
    // As the game loads them for a 16-bit screen (converted with dither), so
    // that the terrain takes them and answers the ground under a point.
    CFrameLoadSteps steps;
    steps.AddStep(11);
    m_textures.SetLoadSteps(steps);
    SetGroundTextureTableForTesting(&m_textures);
    m_backBuffer.Create(640, 480, 16);
    m_layer = std::make_unique<TLayer>(&m_backBuffer);
    m_layer->SetGameContext(m_game);
    m_layer->SetPartialFileName(map);
    CTextObjectFile file;
    ASSERT_TRUE(file.Open((std::string("Levels/") + map).c_str(), kOpenRead, false));
    ASSERT_TRUE(m_layer->LoadFromText(file));
    file.Close();
  }

  void Unload()
  {
    m_layer.reset();
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
  }

  TLayer* GetLayer() const { return m_layer.get(); }

  std::vector<CLayerPart*> AllParts() const
  {
    CObjectPointerList all;
    m_layer->GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
    std::vector<CLayerPart*> parts;
    for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
      parts.push_back(all.GetPartAs<CLayerPart>(i));
    }
    return parts;
  }

  // The first part of that class with that name, or none.
  template <class T = CLayerPart> T* FindNamed(const char* name) const
  {
    for (CLayerPart* part : AllParts()) {
      auto* found = dynamic_cast<T*>(part);
      if (found != nullptr && found->GetName() != nullptr && std::strcmp(found->GetName(), name) == 0) {
        return found;
      }
    }
    return nullptr;
  }

  // The map's walls: the shape boxes of its free-range polygons that block.
  std::vector<CRect> WallBoxes() const
  {
    std::vector<CRect> walls;
    for (CLayerPart* part : AllParts()) {
      if (dynamic_cast<CFreeRangePoly*>(part) != nullptr && (part->GetFlags() & LayerPartCollideable) != 0) {
        walls.emplace_back();
        part->GetBounds(walls.back(), ShapeKindShape, 0);
      }
    }
    return walls;
  }

private:
  CScreenDepthScope m_screen{16};
  CFrameTable m_textures{nullptr, "Textures"};
  CFrame m_backBuffer;
  CGameContext* m_game = nullptr;
  std::unique_ptr<TLayer> m_layer;
};
