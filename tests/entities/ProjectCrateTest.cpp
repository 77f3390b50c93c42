// The project's own destructible crate in data/ (drawn by
// tools/make_sprites.py, its sounds made by tools/make_sounds.sh, its death
// behaviour "Break Apart" written by hand): destroyed on a test layer it
// explodes into "Blast", crashes, plays its death, fades and goes. The
// test's base folder links to the real data/ folders.

#include "kit/TestPaths.h"
#include "kit/entities/EntityTestSupport.h"

#include "entities/BehaviorActivity.h"
#include "rules/DeathBehaviorList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{

using namespace EntityTest;

class ProjectCrate : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Models", "Sounds", "Death Behaviors"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    Log().clear();
    SetAudioBackEnd("capture");
    GetDirectSoundDevice().Init();
    GetSoundBank().LoadFolder("Sounds", "wav", "ogg");
    ASSERT_GE(LoadDeathBehaviorList(), 2);
    ModelTest::SetModelTable({"Blast", "Crate"});
  }

  void TearDown() override
  {
    GetSoundBank().Clear();
    GetDirectSoundDevice().Shutdown();
    ModelTest::ModelFiles::TearDown();
  }
};

TEST_F(ProjectCrate, DestroyedCrateExplodesPlaysItsDeathFadesAndGoes)
{
  CModel* model = GetModelTable().GetModel(2);
  ASSERT_NE(model, nullptr);
  EXPECT_FLOAT_EQ(model->GetHitPoints(), 50.0f);
  EXPECT_EQ(model->GetExplosion(), 1);
  ASSERT_GE(model->FindSequence("Die"), 0);

  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  CEntityAnimated* crate = NewEntity("crate", 2, 200.0f, 200.0f);
  crate->SetPropertyFromText("Default Death Type", "Break Apart", nullptr);
  ASSERT_TRUE(layer.AddPart(crate));
  CListenerPart listener;
  crate->AddListener(&listener);

  crate->TakeDamage(80.0f, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
  const std::string crash = "crate sound " + std::to_string(GetSoundBank().Find("Crash.wav"));
  const std::string thud = "crate sound " + std::to_string(GetSoundBank().Find("Thud.wav"));
  EXPECT_EQ(Log(), (std::vector<std::string>{thud, "crate explosion model 1 by itself", crash,
                                             "crate Died (AIs running, stack empty, not marked)",
                                             "crate part-died hook (has hit points)"}));
  ASSERT_NE(crate->FindAI(CBehaviorActivity::GetStaticClassInfo(), false), nullptr);

  // The death plays at 12 frames a second, then fades over half a second;
  // the layer deletes the crate in the pass that marks it.
  const std::vector<CRect> views{CRect(0, 0, 640, 480)};
  float lowestOpacity = 1.0f;
  int steps = 0;
  while (std::find(Log().begin(), Log().end(), "crate Delete") == Log().end() && steps < 200) {
    lowestOpacity = std::min(lowestOpacity, crate->GetOpacity());
    layer.GetRecord().UpdateParts(views, 1.0f / 30.0f);
    ++steps;
  }
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "crate Delete"), 1);
  EXPECT_GT(steps, 25);
  EXPECT_LT(steps, 60);
  EXPECT_LT(lowestOpacity, 0.2f);
}

} // namespace
