#pragma once
// The fixture most AI and scripting tests start from: a headless game whose
// clock the test sets and whose debug messages it reads, one headless layer
// of real parts, the run list of the recording actions emptied and the shared
// generators seeded.
//
//   class DoorTest : public Kit::CKitWorld {};
//   TEST_F(DoorTest, Opens) {
//     CFreeRangePoly* door = m_layer->AddPart("Door", 100, 100);
//     m_game.SetGameTime(2.0);
//     ...
//     EXPECT_EQ(CRecordingTestAction::RunLabels(), ...);
//   }

#include "kit/ai/RecordingTestAction.h"
#include "kit/core/SeededRandom.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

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
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
  }
  void TearDown() override { m_layer.reset(); }

  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
};
} // namespace Kit
