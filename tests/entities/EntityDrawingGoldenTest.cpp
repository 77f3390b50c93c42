// A scene of the project's own models in data/Models (tools/make_sprites.py):
// towers cut into three strips, with a shadow, a paved ring on the ground and
// a pennant drawn through "Also Render", and walkers standing before, between
// and behind the strips. The entities file their items into the two lists,
// the lists are sorted and drawn into a 640x480 RGB565 frame, and the picture
// is compared with a TGA kept in tests/fixtures/entities
// (kit/graphics/GoldenImage.h says how to rewrite it).

#include "entities/EntityAnimated.h"
#include "kit/TestPaths.h"
#include "kit/graphics/GoldenImage.h"
#include "kit/graphics/ModelTestSupport.h"

#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "kernel/EntityBase.h"
#include "kernel/FrameDrawItem.h"
#include "kernel/SortedPartList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kMarker = 1;
constexpr int kTower = 2;
constexpr int kPennant = 3;

class EntityDrawingGolden : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelFiles::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    std::filesystem::create_directory_symlink(data / "Models", "Models");
    ModelTest::SetModelTable({"Marker", "Tower", "Pennant"});
  }

  void TearDown() override
  {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Cache"));
    ModelFiles::TearDown();
  }

  // The source folder cannot name a sequence's chain link (only the model's
  // binary form carries it): the tower is chained here as a model editor
  // would chain it, its shadow and ring drawn with it.
  static void ChainTowerSequences(CModel& tower)
  {
    const int tall = tower.FindSequence("Tall");
    const int shadow = tower.FindSequence("Shadow");
    const int base = tower.FindSequence("Base");
    ASSERT_GE(tall, 0);
    ASSERT_GE(shadow, 0);
    ASSERT_GE(base, 0);
    tower.GetSequence(static_cast<std::uint32_t>(tall))->SetLinkIndex(static_cast<std::uint32_t>(shadow));
    tower.GetSequence(static_cast<std::uint32_t>(shadow))->SetLinkIndex(static_cast<std::uint32_t>(base));
  }

  CEntityBase& AddTower(int x, int y)
  {
    auto& entity = m_scene.emplace_back(new CEntityBase());
    entity->SetModel(kTower);
    entity->SetPosition(static_cast<float>(x), static_cast<float>(y));
    entity->SetSequenceIndex(entity->GetModel()->FindSequence("Tall"));
    return *entity;
  }

  // A walker facing one of its eight directions, standing (0) or lifted.
  CEntityBase& AddWalker(int x, int y, int direction, int height)
  {
    auto* walker = new CEntityAnimated();
    m_scene.emplace_back(walker);
    walker->SetModel(kMarker);
    walker->SetPosition(static_cast<float>(x), static_cast<float>(y));
    walker->SetRenderingHeight(height);
    walker->SetSequenceIndex(walker->GetModel()->FindSequence("Walk"));
    walker->SetFacingAngle(6.2831855f * static_cast<float>(direction) / 8.0f);
    return *walker;
  }

  // A 32-pixel checker of two greens, so that transparent pixels show.
  static void FillGround(CFrame& frame)
  {
    for (int y = 0; y < frame.GetHeight(); ++y) {
      auto* row = reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(0, y));
      for (int x = 0; x < frame.GetWidth(); ++x) {
        row[x] = ((x / 32 + y / 32) % 2 == 0) ? 0x3C66 : 0x4CA8;
      }
    }
  }

  std::vector<std::unique_ptr<CEntityBase>> m_scene;
  CSortedPartList m_ground;
  CSortedPartList m_sorted;
};

TEST_F(EntityDrawingGolden, TowersAndWalkersDrawTheKeptPicture)
{
  CModel* tower = GetModelTable().GetModel(kTower);
  ASSERT_NE(tower, nullptr);
  ASSERT_EQ(tower->GetSequenceCount(), 3u);
  ASSERT_EQ(tower->GetAlsoRender(), kPennant);
  ASSERT_EQ(tower->GetSequence(static_cast<std::uint32_t>(tower->FindSequence("Tall")))->GetStripCount(), 3u);
  ChainTowerSequences(*tower);
  ASSERT_NE(GetModelTable().GetModel(kMarker), nullptr);

  // Walkers behind every strip, in front of the left strip only, in front
  // of the left and middle strips, and in front of the whole tower.
  const int towers[][2] = {{150, 300}, {330, 230}, {500, 400}};
  for (const auto& [x, y] : towers) {
    AddTower(x, y);
    AddWalker(x - 20, y - 40, 0, 0);
    AddWalker(x - 14, y - 6, 1, 0);
    AddWalker(x + 4, y + 6, 3, 0);
    AddWalker(x + 16, y + 30, 5, 0);
  }
  AddWalker(250, 330, 6, 40);
  // Half off the right edge, then one hidden and one wholly outside: those
  // two file nothing.
  AddTower(630, 150);
  AddWalker(600, 300, 2, 0).ClearFlags(LayerPartVisible);
  AddWalker(-200, 100, 0, 0);

  CEntityBase::ResetDrawItemPool();
  const CRect clip(0, 0, kScreenWidth, kScreenHeight);
  for (auto& entity : m_scene) {
    entity->Draw(&m_ground, &m_sorted, clip, 0, nullptr);
  }
  // Per tower three strips, the shadow and the pennant sorted and the ring
  // on the ground; one item per walker in sight.
  EXPECT_EQ(m_ground.GetCount(), 4u);
  EXPECT_EQ(m_sorted.GetCount(), 4u * 5u + 13u);
  m_ground.Sort();
  m_sorted.Sort();

  CFrame screen;
  screen.Create(kScreenWidth, kScreenHeight, 16);
  FillGround(screen);
  for (CSortedPartList* list : {&m_ground, &m_sorted}) {
    for (CDrawItem* item : *list) {
      item->Draw(&screen);
    }
  }
  CFrame picture;
  GoldenImage::ToRgb24(screen, picture);
  GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/entities/towers_and_walkers.tga");
}

} // namespace
