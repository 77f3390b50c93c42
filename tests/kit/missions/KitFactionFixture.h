#pragma once
// The ground of the faction AI's tests: a kit game and a 640 x 480 kit layer,
// an enemy (made by the derived fixture, see Kit::PlaceFighter) and a faction
// AI on it whose every state's start and end action is a recording action
// labelled "<State> start" and "<State> end".

#include "ai/faction/VraskAI.h"
#include "ai/faction/VraskState.h"
#include "core/NamedList.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/SeededRandom.h"
#include "kit/entities/KitModels.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"

#include <cstdint>
#include <string>

// A kit game whose dead bodies are the parts of category 0x4.
class CKitBodiesGame : public CKitGame
{
public:
  static constexpr std::uint32_t kDeadBodies = 0x4;
  std::uint32_t GetDeadBodiesCategoryMask() const override { return kDeadBodies; }
};

// A bodies game with the game's saved state, where the noises are kept.
class CKitSaveDataGame : public CKitBodiesGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  COrvaneSaveData saveData;
};

template <class TGame, class TOwner> class TKitFactionFixture : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    Kit::SeedSharedGenerators();
    m_layer.SetGameContext(&m_game);
    CRecordingTestAction::ClearRuns();
  }

  void TearDown() override
  {
    CRecordingTestAction::ClearRuns();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // Puts a begun faction AI targeting the categories given on the enemy
  // (m_owner), its state actions recorded; the runs so far are forgotten.
  void StartFactionAI(std::uint32_t validTargets)
  {
    MakeFactionAI(validTargets);
    BeginFactionAI();
  }

  // The first half of StartFactionAI, for a fixture that changes the AI
  // before it begins: the AI (m_ai), not yet on the enemy.
  void MakeFactionAI(std::uint32_t validTargets)
  {
    m_ai = new CVraskAI();
    m_ai->ResetProperties();
    m_ai->SetValidTargets(validTargets);
    for (int state = CVraskAI::StateAny; state < CVraskAI::kStateObjectCount; ++state) {
      const std::string name = CVraskAI::GetToStateList()->GetName(state);
      m_ai->GetStateObject(state)->SetStartAction(new CRecordingTestAction((name + " start").c_str()));
      m_ai->GetStateObject(state)->SetEndAction(new CRecordingTestAction((name + " end").c_str()));
    }
  }

  // The second half: puts the AI on the enemy and begins it; the runs so
  // far are forgotten.
  void BeginFactionAI()
  {
    m_owner->AddAI(m_ai);
    m_ai->Begin(m_owner);
    CRecordingTestAction::ClearRuns();
  }

  void Step(float seconds = 0.1f) { m_ai->Update(m_owner, seconds); }

  TGame m_game;
  CKitLayer m_layer{640, 480};
  TOwner* m_owner = nullptr;
  CVraskAI* m_ai = nullptr;
};
