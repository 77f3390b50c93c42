#pragma once
// What the tests of destructable and animated entities and their behaviours
// share: an event log that recording parts, AIs, behaviours, actions, the
// game and the layer write to, and the models they run on.

#include "kit/entities/KitNewEntity.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/sound/KitSilentWav.h"

#include "core/ApplicationSound.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "kernel/AIBase.h"
#include "kernel/Action.h"
#include "kernel/Layer.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/DamagedMessage.h"
#include "sound/DirectSoundDevice.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace EntityTest
{

inline std::vector<std::string>& Log()
{
  static std::vector<std::string> log;
  return log;
}

inline std::string Format(const char* format, double value)
{
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A behaviour whose operations are written to the log under its name; Begin
// and Update answer as set, and a hook may act inside Begin.
class CLoggingBehavior : public CEntityBehavior
{
public:
  explicit CLoggingBehavior(std::string name, bool begins = true, int updates = 1)
      : m_name(std::move(name)), m_begins(begins), m_updatesLeft(updates)
  {
  }
  ~CLoggingBehavior() override { Log().push_back(m_name + " deleted"); }

  bool Begin(CEntityAnimated* entity) override
  {
    Log().push_back(m_name + " begin");
    if (onBegin) {
      onBegin(entity, this);
    }
    return m_begins;
  }
  bool Update(float, CEntityAnimated*) override
  {
    Log().push_back(m_name + " update");
    return --m_updatesLeft > 0;
  }
  void End(CEntityAnimated*) override { Log().push_back(m_name + " end"); }

  void (*onBegin)(CEntityAnimated*, CLoggingBehavior*) = nullptr;

private:
  std::string m_name;
  bool m_begins;
  int m_updatesLeft;
};

// An AI that logs the damage messages its part receives and can lower
// incoming damage.
class CLoggingAI : public CAIBase
{
public:
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override
  {
    if (const auto* damaged = dynamic_cast<const CDamagedMessage*>(&message)) {
      Log().push_back(owner->GetName() + std::string(" damaged ") + Format("%g", damaged->GetAmount()));
      return true;
    }
    return false;
  }
  float FilterDamage(CLayerPart*, float amount, int) override { return amount * factor; }
  float factor = 1.0f;
};

// Logs "Died" and the like with the part's name and state.
class CListenerPart : public CLayerPart
{
public:
  void Notify(CPersistentObject* sender, const char* text) override
  {
    // "Delete" comes from the layer part's destructor: by then the sender is
    // a plain layer part.
    auto* part = dynamic_cast<CLayerPart*>(sender);
    if (part == nullptr) {
      return;
    }
    std::string line = part->GetName() + std::string(" ") + text;
    auto* animated = dynamic_cast<CEntityAnimated*>(sender);
    if (animated != nullptr && std::string(text) == "Died") {
      line += animated->GetAICount() > 0 && animated->GetAI(0)->IsMarkedForDeletion() ? " (AIs done" : " (AIs running";
      line += animated->GetBehaviorStack().GetCount() == 0 ? ", stack empty" : ", stack holds behaviours";
      line += (animated->GetFlags() & LayerPartMarkedForDeletion) != 0 ? ", marked)" : ", not marked)";
    }
    Log().push_back(line);
  }
};

// The game's hooks, logged.
class CLoggingGame : public CLayerGame
{
public:
  void OnPartDied(CLayerPart* part) override
  {
    const bool hitPoints = (part->GetFlags() & LayerPartHasHitPoints) != 0;
    Log().push_back(part->GetName() + std::string(" part-died hook") + (hitPoints ? " (has hit points)" : ""));
  }
  CLayerPart* SpawnModelAtPart(CLayer*, int model, CLayerPart* part, CLayerPart* creator, bool, float) override
  {
    Log().push_back(part->GetName() + std::string(" explosion model ") + std::to_string(model) +
                    (creator == part ? " by itself" : " by its creator"));
    return nullptr;
  }
};

// A layer that logs the sounds its parts play (by bank entry) and a
// 640 x 480 grid that sweeps and radius damage search.
class CLoggingLayer : public CLayer
{
public:
  CLoggingLayer()
  {
    GetRecord().SetSize(640, 480);
    EXPECT_TRUE(GetRecord().GetParts().SetSize(640, 480));
  }
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart* part, int /*mode*/ = 0) override
  {
    Log().push_back(part->GetName() + std::string(" sound ") + std::to_string(sample->GetUserIndex()));
  }
};

// An action run as an animation trigger or a destroyed action.
class CLoggingAction : public CAction
{
  DECLARE_PERSISTENT(CLoggingAction)
public:
  bool Execute(CLayer*, CLayerPart* triggerPart, CLayerPartAI*, CLayerPart*) override
  {
    Log().push_back((triggerPart != nullptr ? triggerPart->GetName() : std::string("?")) + " action");
    return true;
  }
  bool RunForTrigger(CLayerPart*, CPersistentObject*, int index) override
  {
    Log().push_back("trigger " + std::to_string(index));
    return true;
  }
};

// Every frame of the sequence fires a logging trigger (both directions).
inline void AddTriggers(CRotationSequence& sequence)
{
  const std::uint32_t frames = sequence.GetFramesPerRotation();
  auto* descriptor =
      dynamic_cast<CObjectArrayProperty*>(CRotationSequence::GetStaticClassInfo()->FindProperty("Trigger"));
  ASSERT_NE(descriptor, nullptr);
  descriptor->Resize(PropertyTarget(&sequence), frames);
  for (std::uint32_t i = 0; i < frames; ++i) {
    sequence.GetTriggers()[i].m_action.Reset(new CLoggingAction());
  }
}

// Entries of the game sound bank the tests load: "Error.wav", "Explode.wav",
// "Hurt.wav".
constexpr int kExplodeSound = 1;
constexpr int kHurtSound = 2;

using Kit::SilentWav;

// A new Active entity of the model at the point, named.
inline CEntityAnimated* NewEntity(const char* name, int model, float x = 100.0f, float y = 100.0f)
{
  return Kit::NewPlacedEntity<CEntityAnimated>(name, model, x, y);
}

constexpr int kCrate = 1;
constexpr int kWalker = 2;
constexpr int kBare = 3;
constexpr int kSpiky = 4;

// Models in the cache folder of a fresh current folder: "Crate" (100 hit
// points; "Idle", one frame; "Die", 10 frames at 30 per second, with
// triggers; "Short", 8 frames), "Walker" (8 rotations of 8 frames, "Idle"
// one frame of 8 rotations), "Bare" (no hit points, one sequence) and
// "Spiky" (collide damage 15 of type 1). Each has a 6 x 6 shape.
class EntityModels : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    Log().clear();
    SetAudioBackEnd("capture");
    GetDirectSoundDevice().Init();
    for (const char* name : {"Sounds/Error.wav", "Sounds/Explode.wav", "Sounds/Hurt.wav"}) {
      WriteFile(name, SilentWav());
    }
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 3);
    WriteModel("Crate", 100.0f, [](CModel& model) {
      model.SetPropertyFromText("Death Sound", "Explode.wav", nullptr);
      model.SetPropertyFromText("Pain Sound", "Hurt.wav", nullptr);
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      CRotationSequence* die = ModelTest::MakeSequence(1, 10, 30.0f);
      AddTriggers(*die);
      model.AddSequence("Die", die);
      model.AddSequence("Short", ModelTest::MakeSequence(1, 8, 8.0f));
    });
    WriteModel("Walker", 50.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(8, 1, 1.0f));
      model.AddSequence("Walk", ModelTest::MakeSequence(8, 8, 10.0f));
    });
    WriteModel("Bare", 0.0f, [](CModel& model) { model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f)); });
    WriteModel("Spiky", 10.0f, [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      model.SetPropertyFromText("Collide Damage", "15", nullptr);
      model.SetPropertyFromText("Collide Damage Type", "Unavoidable", nullptr);
    });
    ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky"});
  }

  void TearDown() override
  {
    GetSoundBank().Clear();
    GetDirectSoundDevice().Shutdown();
    ModelTest::ModelFiles::TearDown();
  }

  template <class Build> void WriteModel(const char* name, float hitPoints, Build build)
  {
    ASSERT_TRUE(ModelTest::WriteModelFile(name, [&](CModel& model) {
      build(model);
      model.SetPropertyFromText("Hit Points", Format("%g", hitPoints).c_str(), nullptr);
      model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    }));
  }
};

} // namespace EntityTest
