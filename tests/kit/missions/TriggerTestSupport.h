#pragma once
// What the trigger and presentation tests share: the fixture kit's game and
// layer in a fresh current folder, a layer that writes down the sounds its
// parts play, the player and enemy categories, and models of animated
// entities: switches with both kinds of switching sequence and a walker.

#include "kit/ai/RecordingTestAction.h"
#include "kit/core/SeededRandom.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"

#include "entities/EntityAnimated.h"
#include "graphics/Model.h"
#include "missions/OrvaneSaveData.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace TriggerTest
{
constexpr std::uint32_t kPlayer = 0x1;
constexpr std::uint32_t kEnemy = 0x2;
constexpr std::uint32_t kLive = LayerPartActive | LayerPartVisible | LayerPartCollideable;

constexpr int kFullSwitchModel = 1;
constexpr int kShortSwitchModel = 2;
constexpr int kWalkerModel = 3;

// Every sound a part plays through the layer, as "<part> <sound file>".
class CHearingLayer : public CKitLayer
{
public:
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart* part, int = 0) override
  {
    const char* name = sample != nullptr ? GetSoundBank().GetName(sample->GetUserIndex()) : nullptr;
    heard.push_back(std::string(part->GetName() != nullptr ? part->GetName() : "?") + " " +
                    (name != nullptr ? name : "?"));
  }
  std::vector<std::string> heard;
};

// The kit's game with a live game state, whose current team a test sets.
class CTriggerGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  COrvaneSaveData saveData;
};

class CTriggerWorld : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    CRecordingTestAction::ClearRuns();
    Kit::SeedSharedGenerators();
    m_game.SetCharacterCategoryMasks(kPlayer, kEnemy);
    // Entry 0 of the sound list stands for no sound; models default to "Error.wav".
    MakeSounds({"!None", "Click", "Error", "Thud"});
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg"), 4);
    WriteModel("Full Switch", {"Idle", "Switching", "Switched"}, "Click.wav");
    WriteModel("Short Switch", {"Idle", "Switch"}, "Click.wav");
    WriteModel("Walker", {"Idle", "Walk", "Open"}, "Thud.wav");
    ModelTest::SetModelTable({"Full Switch", "Short Switch", "Walker"});
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
  }

  void TearDown() override
  {
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    GetSoundBank().Clear();
    ModelTest::ModelFiles::TearDown();
  }

  // Short sine tones made by sox in "Sounds/", read into the game bank.
  static void MakeSounds(std::initializer_list<const char*> names, const char* folder = "Sounds")
  {
    std::system((std::string("mkdir -p '") + folder + "'").c_str());
    for (const char* name : names) {
      const std::string command =
          std::string("sox -n -r 22050 -c 1 -b 16 '") + folder + "/" + name + ".wav' synth 0.1 sine 440 2>/dev/null";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
  }

  // Sequences of 10 frames at 10 per second for the moves, 1 frame otherwise.
  static void WriteModel(const char* name, std::initializer_list<const char*> sequences, const char* sound)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    for (const char* sequence : sequences) {
      const bool moves = std::string(sequence).rfind("Switch", 0) == 0 || std::string(sequence) == "Walk";
      model.AddSequence(sequence, ModelTest::MakeSequence(1, moves ? 10 : 1, 10.0f));
    }
    model.SetPropertyFromText("Hit Points", "10", nullptr);
    model.SetPropertyFromText("Bounds Poly", "-3, -3, 3, -3, 3, 3, -3, 3", nullptr);
    model.SetPropertyFromText("Activate Sound", sound, nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // An animated entity of the model at (x, y), on the layer, in the sequence.
  CEntityAnimated* AddEntity(const char* name, int model, float x, float y, const char* sequence = "Idle",
                             std::uint32_t flags = kLive)
  {
    auto* entity = new CEntityAnimated();
    entity->ResetProperties();
    entity->SetName(name);
    entity->SetModel(model);
    entity->SetPosition(x, y);
    entity->SetFlags(flags);
    EXPECT_TRUE(entity->SetSequence(sequence));
    EXPECT_TRUE(m_layer->CLayer::AddPart(entity));
    // Settled: the game placed it long ago.
    entity->SetPropertyFromText("Updates Since Relocate", "100", nullptr);
    return entity;
  }

  // Updates the entity until its behaviour stack is empty (at most 100 steps).
  static void UpdateUntilIdle(CEntityAnimated* entity, float step = 0.1f)
  {
    for (int i = 0; i < 100 && entity->GetBehaviorStack().GetCount() != 0; ++i) {
      entity->Update(step);
    }
  }

  static std::string Sequence(const CEntityAnimated* entity)
  {
    const char* name = entity->GetCurrentSequenceName();
    return name != nullptr ? name : "";
  }

  CTriggerGame m_game;
  std::unique_ptr<CHearingLayer> m_layer;
};
} // namespace TriggerTest
