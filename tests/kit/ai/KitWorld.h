#pragma once
// The fixture most AI and scripting tests start from: a headless game whose
// clock the test sets and whose debug messages it reads, one headless layer
// of real parts, the run list of the recording actions emptied and the shared
// generators seeded.
//
//   class DoorTest : public Kit::CKitWorld {};
//   TEST_F(DoorTest, Opens) {
//     CFreeRangePoly* door = layer->AddPart("Door", 100, 100);
//     game.SetGameTime(2.0);
//     ...
//     EXPECT_EQ(CRecordingTestAction::RunLabels(), ...);
//   }

#include "kit/ai/MessageSpyAI.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/SeededRandom.h"
#include "kit/world/KitGame.h"
#include "kit/world/KitLayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kit
{
class CKitWorld : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CRecordingTestAction::ClearRuns();
    SeedSharedGenerators();
    layer = std::make_unique<CKitLayer>();
    layer->SetGameContext(&game);
  }
  void TearDown() override { layer.reset(); }

  CKitGame game;
  std::unique_ptr<CKitLayer> layer;
};
} // namespace Kit
