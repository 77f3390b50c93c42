// One event's way through the game, headless, on the project's own map
// "Road" (tools/make_road.py): the squad member "Scout" walks onto the
// door's console, the console's oval trigger queues the opening of the door,
// the door opens, and the scout walks through. Its footsteps (the footstep
// actions of its walk sequence) reach the guard patrolling beyond the wall,
// whose faction AI turns to Alert at its next update, sights the scout, and
// goes on to attack and pursue it until the scout slips back behind the
// closed door. Recording actions on the door and on the faction AI's
// transitions write the events down in order.

#include "ai/devices/DoorAI.h"
#include "ai/faction/VraskAI.h"
#include "ai/faction/VraskTransition.h"
#include "ai/faction/VraskTransitionHolder.h"
#include "ai/noise/Noise.h"
#include "ai/noise/NoiseManager.h"
#include "entities/EntityOverlayWalking.h"
#include "entities/PlayerMoveToPos.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "kernel/ActionQueue.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/messages/AIMessage.h"
#include "kit/TestPaths.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/core/SeededRandom.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/missions/KitSelectableBit.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "scripting/actions/sound/AddFootstepAndSoundBySurfaceTypeAction.h"

#include "kit/kernel/ProjectMapScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using TNames = std::vector<std::string>;
// The squad's category: the guard's valid targets.
constexpr std::uint32_t kSquad = 0x1;
// The console's centre on the lane.
constexpr SFloatPair kConsole{352.0f, 240.0f};
constexpr float kHalfPi = 1.5707964f;
// A few steps beyond the doorway, on the guard's side.
constexpr SFloatPair kBeyondTheDoor{448.0f, 240.0f};
// Back west of the wall, on the line through the doorway.
constexpr SFloatPair kBackWest{386.0f, 240.0f};
// The wall's west and east faces.
constexpr float kWallWest = 400.0f;
constexpr float kWallEast = 432.0f;

SFloatPair CentreOf(const CLayerPart* part)
{
  SFloatPair centre;
  part->GetCenter(centre);
  return centre;
}

// The game's answers for the squad: the selectable category, and the noise
// manager of the live game state.
class CRoadGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  std::uint32_t GetSelectableCategoryMask() const override { return kSelectableBit; }
  COrvaneSaveData saveData;
};

// Replaces the door AI's action slots by recording actions labelled with the
// slot's name, through the AI's own text form.
void RecordDoorActions(CDoorAI& ai)
{
  std::string text = ObjectToText(&ai);
  for (const char* slot : {"Before Open", "After Opened", "Before Closed", "After Closed"}) {
    const std::string empty = std::string("\t") + slot + "=\r\n";
    const std::size_t at = text.find(empty);
    ASSERT_NE(at, std::string::npos) << slot;
    text.replace(at, empty.size(),
                 std::string("\t") + slot + "=CRecordingTestAction\r\n\t{\r\n\t\tLabel=" + slot + "\r\n\t}\r\n");
  }
  ObjectFromText(&ai, text);
}

class RoadMapScenario : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    Kit::SeedSharedGenerators();
    m_map.SetGameContext(&m_game);
    m_map.Load("Road.qop", {"Trooper", "Door", "Footman"});
    CRecordingTestAction::ClearRuns();
  }

  void TearDown() override
  {
    CRecordingTestAction::ClearRuns();
    m_map.Unload();
    CFileTest::TearDown();
  }

  // One game step: the clock, the scout's order, the parts' two passes, the
  // layer's delayed actions, then the ageing of the noises. The events
  // recorded meanwhile are appended to the log.
  void Step()
  {
    m_game.RunAsCurrentGame([&] {
      m_game.AdvanceGameTime(kFrameStep);
      if (m_order != nullptr && !m_order->Update(kFrameStep, m_scout)) {
        m_order.reset();
      }
      for (CLayerPart* part : m_parts) {
        part->PreUpdate(kFrameStep);
      }
      for (CLayerPart* part : m_parts) {
        part->Update(kFrameStep);
      }
      CActionQueue::OfLayer(m_map.GetLayer())->RunDueActions(kFrameStep);
      m_game.saveData.GetNoiseManager().Update(kFrameStep);
    });
    const std::vector<std::string> labels = CRecordingTestAction::RunLabels();
    for (std::size_t i = m_recorded; i < labels.size(); ++i) {
      m_log.push_back(labels[i]);
    }
    m_recorded = labels.size();
  }

  // Steps until the condition holds (at most the steps given); false when it never did.
  template <class F> bool StepUntil(F condition, int most)
  {
    for (int i = 0; i < most; ++i) {
      if (condition()) {
        return true;
      }
      Step();
    }
    return condition();
  }

  void Prepare();
  void OpenTheDoorFromTheConsole();
  void WalkThroughUntilHeard();

  void WalkTo(const SFloatPair& point)
  {
    m_game.RunAsCurrentGame([&] { m_order.reset(CreatePlayerMoveToPos(m_scout, point, 1.0f, true, false)); });
    ASSERT_NE(m_order, nullptr);
    ASSERT_TRUE(m_order->Begin(m_scout));
  }

  float ScoutX() const
  {
    SFloatPair centre;
    m_scout->GetCenter(centre);
    return centre.x;
  }

  // Whether a noise the scout made is still about.
  bool ScoutMadeANoise()
  {
    for (const CNoise* noise = m_game.saveData.GetNoiseManager().GetFirst(); noise != nullptr;
         noise = noise->GetNext()) {
      if (noise->GetSoundPart() == m_scout) {
        return true;
      }
    }
    return false;
  }

  // The scene's application comes first, so that the game made after it is
  // the one the code under test asks for the clock.
  TProjectMapScene<> m_map;
  CRoadGame m_game;
  CEntityOverlayWalking* m_scout = nullptr;
  CEntityOverlayWalking* m_guard = nullptr;
  CEntityAnimated* m_door = nullptr;
  CDoorAI* m_doorAI = nullptr;
  CVraskAI* m_faction = nullptr;
  std::unique_ptr<CPlayerMoveToPos> m_order;
  std::vector<CLayerPart*> m_parts;
  std::vector<std::string> m_log;
  std::size_t m_recorded = 0;
};

// The map's parts and AIs, with recording actions on the door's action slots
// and on the faction AI's transitions; the moving parts begun.
void RoadMapScenario::Prepare()
{
  ASSERT_GT(m_map.GetLayer()->GetRecord().GetPathData()->GetWayPointCount(), 0u);
  m_scout = m_map.FindNamed<CEntityOverlayWalking>("Scout");
  m_guard = m_map.FindNamed<CEntityOverlayWalking>("Guard");
  m_door = m_map.FindNamed<CEntityAnimated>("Door");
  CLayerPart* console = m_map.FindNamed("Console");
  ASSERT_NE(m_scout, nullptr);
  ASSERT_NE(m_guard, nullptr);
  ASSERT_NE(m_door, nullptr);
  ASSERT_NE(console, nullptr);
  m_doorAI = dynamic_cast<CDoorAI*>(m_door->FindAI(CDoorAI::GetStaticClassInfo(), false));
  m_faction = dynamic_cast<CVraskAI*>(m_guard->FindAI(CVraskAI::GetStaticClassInfo(), false));
  ASSERT_NE(m_doorAI, nullptr);
  ASSERT_NE(m_faction, nullptr);
  ASSERT_NO_FATAL_FAILURE(RecordDoorActions(*m_doorAI));
  ASSERT_EQ(m_doorAI->GetState(), CDoorAI::DoorClosed);

  // The scout's steps are heard by way of its walk's footstep actions.
  ASSERT_NE(m_scout->GetModel(), nullptr);
  const int walk = m_scout->GetModel()->FindSequence("Walk");
  ASSERT_GE(walk, 0);
  ASSERT_NE(m_scout->GetModel()
                ->GetSequence(static_cast<std::uint32_t>(walk))
                ->FindTrigger(CAddFootstepAndSoundBySurfaceTypeAction::GetStaticClassInfo()),
            nullptr);
  m_scout->SetFlags(kSquad | kSelectableBit);
  m_faction->SetValidTargets(kSquad);
  for (std::int32_t to : {CVraskAI::StatePatrol, CVraskAI::StateAlert, CVraskAI::StateGotATarget, CVraskAI::StateAttack,
                          CVraskAI::StatePursue, CVraskAI::StateLostATarget, CVraskAI::StateInvestigate,
                          CVraskAI::EventTargetAcquired, CVraskAI::EventTargetLost}) {
    m_faction->GetTransitions()->Add(CVraskTransition::TriggerEveryTime, CVraskAI::StateAny, to,
                                     new CRecordingTestAction(CVraskAI::GetToStateList()->GetName(to)));
  }
  m_parts = {m_scout, console, m_door, m_guard};
  m_game.RunAsCurrentGame([&] {
    for (CLayerPart* part : m_parts) {
      part->Activate();
    }
  });
  ASSERT_EQ(m_faction->GetCurrentState(), CVraskAI::StatePatrol);
}

// Down the lane onto the console: the trigger queues the opening, and the
// scout waits there until the door is open.
void RoadMapScenario::OpenTheDoorFromTheConsole()
{
  ASSERT_NO_FATAL_FAILURE(WalkTo(kConsole));
  CActionQueue* queue = CActionQueue::OfLayer(m_map.GetLayer());
  ASSERT_TRUE(StepUntil([&] { return queue->GetItemCount() > 0; }, 600));
  m_log.push_back("queued");
  EXPECT_EQ(m_doorAI->GetState(), CDoorAI::DoorClosed) << "the opening waits for the delay";
  ASSERT_TRUE(StepUntil([&] { return m_doorAI->GetState() == CDoorAI::DoorOpen; }, 120));
  EXPECT_EQ(queue->GetItemCount(), 0u);
  ASSERT_TRUE(StepUntil([&] { return m_order == nullptr; }, 300)) << "the scout stops on the console";
  // Its footsteps on the west side never reached the guard behind the wall.
  EXPECT_EQ(m_faction->GetCurrentState(), CVraskAI::StatePatrol);
}

// Through the doorway while the guard walks south past it, its back turned,
// until the guard has heard a step and asked for Alert.
void RoadMapScenario::WalkThroughUntilHeard()
{
  ASSERT_TRUE(StepUntil(
      [&] {
        const SFloatPair at = CentreOf(m_guard);
        return at.x < 500.0f && at.y > 150.0f && at.y < 190.0f && std::fabs(m_guard->GetFacing() - kHalfPi) < 0.2f;
      },
      900));
  ASSERT_NO_FATAL_FAILURE(WalkTo(kBeyondTheDoor));
  ASSERT_TRUE(StepUntil(
      [&] { return m_faction->IsStateChangePending() && m_faction->GetRequestedState() == CVraskAI::StateAlert; },
      300));
  m_log.push_back("heard");
}

TEST_F(RoadMapScenario, TheConsoleOpensTheDoorAndTheGuardHearsTheFootstepsBeyondIt)
{
  ASSERT_NO_FATAL_FAILURE(Prepare());
  ASSERT_NO_FATAL_FAILURE(OpenTheDoorFromTheConsole());
  ASSERT_NO_FATAL_FAILURE(WalkThroughUntilHeard());
  EXPECT_GT(ScoutX(), kWallWest);
  EXPECT_TRUE(ScoutMadeANoise());
  EXPECT_EQ(m_faction->GetCurrentState(), CVraskAI::StatePatrol);
  EXPECT_EQ(m_guard->GetCurrentTarget(), nullptr) << "heard, not seen";
  ASSERT_NE(m_guard->GetTargetingPoint(), nullptr);
  EXPECT_GT(m_guard->GetTargetingPoint()->x, kWallWest) << "it aims where the scout was heard";
  Step();
  EXPECT_EQ(m_faction->GetCurrentState(), CVraskAI::StateAlert) << "at its next update";
  EXPECT_EQ(m_log, (TNames{"queued", "Before Open", "After Opened", "heard", "Alert"}));
}

TEST_F(RoadMapScenario, TheGuardHearsPursuesAndLosesTheScoutBehindTheDoor)
{
  ASSERT_NO_FATAL_FAILURE(Prepare());
  ASSERT_NO_FATAL_FAILURE(OpenTheDoorFromTheConsole());
  m_log.clear();
  ASSERT_NO_FATAL_FAILURE(WalkThroughUntilHeard());
  Step();
  ASSERT_EQ(m_faction->GetCurrentState(), CVraskAI::StateAlert);

  // Alert finds the scout, and the guard goes for it.
  ASSERT_TRUE(StepUntil([&] { return m_faction->GetCurrentState() == CVraskAI::StatePursue; }, 300));
  EXPECT_EQ(m_guard->GetCurrentTarget(), m_scout);

  // The scout runs back west, still in sight through the doorway, and the
  // door shuts behind it: the closing door hides it from the guard.
  m_scout->SetMovementSpeed(CEntityWalking::MovementRun);
  ASSERT_NO_FATAL_FAILURE(WalkTo(kBackWest));
  ASSERT_TRUE(StepUntil([&] { return ScoutX() < kWallWest - 8.0f; }, 300));
  EXPECT_TRUE(m_faction->GetCurrentState() == CVraskAI::StatePursue ||
              m_faction->GetCurrentState() == CVraskAI::StateAttack);
  EXPECT_TRUE(m_faction->CanSeeTarget(m_guard, m_scout));
  m_game.RunAsCurrentGame([&] {
    CAIMessage close("Close Door");
    EXPECT_TRUE(m_door->HandleMessage(close));
  });
  ASSERT_TRUE(StepUntil([&] { return m_faction->GetCurrentState() == CVraskAI::StateLostATarget; }, 300));
  EXPECT_NE(m_doorAI->GetState(), CDoorAI::DoorOpen);
  EXPECT_GT(CentreOf(m_guard).x, kWallEast) << "the guard stayed on its side";
  EXPECT_EQ(m_log, (TNames{"heard", "Alert", "Got a Target", "Attack", "Pursue", "Before Closed", "Lost a Target"}));
  ASSERT_TRUE(StepUntil([&] { return m_doorAI->GetState() == CDoorAI::DoorClosed; }, 120));
  EXPECT_EQ(m_log.back(), "After Closed");
}

// The road map's guard is written by tools/make_road.py from
// tools/faction_ai.txt, the text of a new faction AI. When the faction AI or
// its states gain or lose a property, that file must be written anew (this
// text, with line feeds) and the map made again, or the map no longer reads
// back as written.
TEST(RoadMapTools, TheFactionAITemplateIsTheTextOfANewFactionAI)
{
  std::ifstream file(std::filesystem::path(TAVREL_SOURCE_DIR) / "tools" / "faction_ai.txt", std::ios::binary);
  ASSERT_TRUE(file.good());
  const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  CVraskAI ai;
  ai.ResetProperties();
  std::string fresh = ObjectToText(&ai);
  fresh.erase(std::remove(fresh.begin(), fresh.end(), '\r'), fresh.end());
  // After a change to the faction AI's properties, run once with this
  // variable set to rewrite the template, then regenerate the map with
  // tools/make_road.py.
  if (std::getenv("TAVREL_UPDATE_TEMPLATES") != nullptr) {
    std::ofstream(std::filesystem::path(TAVREL_SOURCE_DIR) / "tools" / "faction_ai.txt", std::ios::binary) << fresh;
    return;
  }
  EXPECT_EQ(stored, fresh);
}

} // namespace
