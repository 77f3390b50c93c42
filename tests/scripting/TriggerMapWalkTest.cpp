// A walk down the lane of the project's own map "Triggers"
// (tools/make_trigger_walk.py), headless: the walker "Trooper" goes east
// through the oval porch and the polygon hall and then bumps into the lever,
// and the sounds the triggers' actions play tell the order of enter, repeat,
// exit and switch actions.

#include "core/FastMath.h"
#include "core/FileTestSupport.h"
#include "core/ObjectPointerList.h"
#include "core/TextObjectFile.h"
#include "entities/EntityAnimated.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "graphics/ScreenDepthScope.h"
#include "kit/KitGame.h"
#include "scripting/CollideTriggerAI.h"
#include "scripting/SwitchFlipping.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"
#include "world/GroundTextureTable.h"
#include "world/Layer.h"
#include "world/LayerSaveData.h"
#include "world/SortList2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kStep = 0.1f;
constexpr float kLaneY = 240.0f;

// Writes down every sound a part plays, as "<part> <file>".
class CHearingLayer : public CLayer
{
public:
  using CLayer::CLayer;
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart* part, int = 0) override
  {
    const char* name = sample != nullptr ? GetSoundBank().GetName(sample->GetUserIndex()) : nullptr;
    heard.push_back(std::string(part->GetName()) + " " + (name != nullptr ? name : "?"));
  }
  std::vector<std::string> heard;
};

class TriggerMapWalk : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    InitMathTables();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Models", "Textures", "Sounds"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
    std::filesystem::create_directory("Levels");
    std::filesystem::copy_file(data / "Levels" / "Triggers.qop", "Levels/Triggers.qop");
    const char* models[] = {"!Unknown Model", "Marker", "Trooper", "Switch"};
    GetModelTable().SetEntries(models, 4);
    const char* textures[] = {"Sand", "Grass", "Rock"};
    m_textures.SetEntries(textures, 3);
    SetGroundTextureTableForTesting(&m_textures);
    m_backBuffer.Create(640, 480, 16);
    m_layer = std::make_unique<CHearingLayer>(&m_backBuffer);
    m_layer->SetPartialFileName("Triggers.qop");
    CTextObjectFile file;
    ASSERT_TRUE(file.Open("Levels/Triggers.qop", kOpenRead, false));
    ASSERT_TRUE(m_layer->LoadFromText(file));
    file.Close();
  }

  void TearDown() override
  {
    m_layer.reset();
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    GetSoundBank().Clear();
    CFileTest::TearDown();
  }

  CLayerPart* FindNamed(const char* name)
  {
    CObjectPointerList all;
    m_layer->GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
    for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
      CLayerPart* part = all.GetPartAs<CLayerPart>(i);
      if (part->GetName() != nullptr && std::strcmp(part->GetName(), name) == 0) {
        return part;
      }
    }
    return nullptr;
  }

  // One step of the game: the clock, then every part's update.
  void Step(const std::vector<CLayerPart*>& parts)
  {
    m_game.AdvanceGameTime(kStep);
    for (CLayerPart* part : parts) {
      part->Update(kStep);
    }
  }

  CScreenDepthScope m_screen{16};
  CKitGame m_game;
  CFrameTable m_textures{nullptr, "Textures"};
  CFrame m_backBuffer;
  std::unique_ptr<CHearingLayer> m_layer;
};

TEST_F(TriggerMapWalk, EnterRepeatExitAndTheSwitchComeInOrder)
{
  CLayerPart* trooper = FindNamed("Trooper");
  CLayerPart* porch = FindNamed("Porch");
  CLayerPart* hall = FindNamed("Hall");
  auto* lever = dynamic_cast<CEntityAnimated*>(FindNamed("Lever"));
  ASSERT_NE(trooper, nullptr);
  ASSERT_NE(porch, nullptr);
  ASSERT_NE(hall, nullptr);
  ASSERT_NE(lever, nullptr);
  ASSERT_TRUE(IsSwitchPart(lever));
  ASSERT_TRUE(IsSwitchAtRest(lever));
  const std::vector<CLayerPart*> parts{trooper, porch, hall, lever};

  // East along the lane, 4 pixels a step, up to the lever's west side.
  m_game.SetGameTime(1.0);
  for (float x = 64.0f; x <= 464.0f; x += 4.0f) {
    trooper->MoveCenterTo(x, kLaneY);
    Step(parts);
  }
  // 24 steps in the porch's 96-pixel ellipse: a repeat every 10 steps.
  const std::vector<std::string> walked{"Porch Click.wav", "Porch Bounce.wav", "Porch Bounce.wav", "Porch Bounce.wav",
                                        "Porch Thud.wav",  "Hall Crash.wav",   "Hall Sparks.wav"};
  EXPECT_EQ(m_layer->heard, walked);

  // The last steps bump into the lever: the collision system reports the
  // contact, its trigger runs the action and flips the lever.
  SFloatPair start;
  trooper->GetShapeOrigin(start);
  CSegment2D motion(0, true);
  ASSERT_TRUE(motion.SetEnds(start, SFloatPair{start.x + 20.0f, start.y}));
  CSweepHit hit;
  CLayerPart* hitPart = nullptr;
  ASSERT_NE(trooper->GetShape(), nullptr);
  EXPECT_TRUE(
      m_layer->GetRecord().SweepShape(*trooper->GetShape(), start, motion, &hit, &hitPart, trooper, 0, 0, nullptr));
  EXPECT_EQ(hitPart, lever);
  std::vector<std::string> all = walked;
  all.insert(all.end(), {"Lever Startup.wav", "Lever Hum.wav"});
  EXPECT_EQ(m_layer->heard, all);
  for (int i = 0; i < 20; ++i) {
    Step(parts);
  }
  const char* sequence = lever->GetCurrentSequenceName();
  ASSERT_NE(sequence, nullptr);
  EXPECT_STREQ(sequence, "Switched");
}

} // namespace
