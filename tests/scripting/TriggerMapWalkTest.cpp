// A walk down the lane of the project's own map "Triggers"
// (tools/make_trigger_walk.py), headless: the walker "Trooper" goes east
// through the oval porch and the polygon hall and then bumps into the lever,
// and the sounds the triggers' actions play tell the order of enter, repeat,
// exit and switch actions.

#include "core/FastMath.h"
#include "core/ObjectPointerList.h"
#include "core/TextObjectFile.h"
#include "entities/EntityAnimated.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/world/KitGame.h"
#include "scripting/actions/doors/SwitchFlipping.h"
#include "scripting/triggers/CollideTriggerAI.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include "kit/kernel/ProjectMapScene.h"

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
class CTriggerMapHearingLayer : public CLayer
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
    // The map's actions name their sounds when they are read.
    std::filesystem::create_directory_symlink(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Sounds", "Sounds");
    GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg");
    m_map.SetGameContext(&m_game);
    m_map.Load("Triggers.qop", {"Trooper", "Switch"});
  }

  void TearDown() override
  {
    m_map.Unload();
    GetSoundBank().Clear();
    CFileTest::TearDown();
  }

  CLayerPart* FindNamed(const char* name) { return m_map.FindNamed(name); }

  // One step of the game: the clock, then every part's update.
  void Step(const std::vector<CLayerPart*>& parts)
  {
    m_game.AdvanceGameTime(kStep);
    for (CLayerPart* part : parts) {
      part->Update(kStep);
    }
  }

  TProjectMapScene<CTriggerMapHearingLayer> m_map;
  CKitGame m_game;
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
  EXPECT_EQ(m_map.GetLayer()->heard, walked);

  // The last steps bump into the lever: the collision system reports the
  // contact, its trigger runs the action and flips the lever.
  SFloatPair start;
  trooper->GetShapeOrigin(start);
  CSegment2D motion(0, true);
  ASSERT_TRUE(motion.SetEnds(start, SFloatPair{start.x + 20.0f, start.y}));
  CSweepHit hit;
  CLayerPart* hitPart = nullptr;
  ASSERT_NE(trooper->GetShape(), nullptr);
  EXPECT_TRUE(m_map.GetLayer()->GetRecord().SweepShape(*trooper->GetShape(), start, motion, &hit, &hitPart, trooper, 0,
                                                       0, nullptr));
  EXPECT_EQ(hitPart, lever);
  std::vector<std::string> all = walked;
  all.insert(all.end(), {"Lever Startup.wav", "Lever Hum.wav"});
  EXPECT_EQ(m_map.GetLayer()->heard, all);
  for (int i = 0; i < 20; ++i) {
    Step(parts);
  }
  const char* sequence = lever->GetCurrentSequenceName();
  ASSERT_NE(sequence, nullptr);
  EXPECT_STREQ(sequence, "Switched");
}

} // namespace
