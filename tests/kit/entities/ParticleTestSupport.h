#pragma once
// What the particle tests share: models to make particles of, sounds of the
// game sound bank, a layer with a grid that logs the sounds its parts play
// and hears the sounds played at points through a host-to-player packet,
// and the particles an emitter spawned, in spawn order.

#include "kit/entities/KitUpdateStep.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/sound/KitSilentWav.h"

#include "core/ApplicationSound.h"
#include "core/FastMath.h"
#include "entities/EntityProjectile.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/map/UpdateMonitorInfo.h"
#include "kernel/map/UpdateMonitorList.h"
#include "kernel/messages/LayerSoundMessage.h"
#include "net/NetPacket.h"
#include "sound/DirectSoundDevice.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ParticleTest
{

// Entries of the game sound bank: entry 0 stands for no sound; "Error.wav"
// (last) is what the models name by default.
constexpr int kBounceSound = 1;
constexpr int kFirstBurstSound = 2; // "Burst0.wav" to "Burst3.wav"

// Entries of the model table.
constexpr int kSpark = 1; // 8 frames at 16 per second; bounce factor 0.5, minimum bounce 60
constexpr int kBrick = 2; // one frame; bounce friction 1.0

// A 640 x 480 layer whose grid files the particles; it logs the bank entry
// of every sound its parts play.
class CParticleLayer : public CLayer
{
public:
  CParticleLayer()
  {
    GetRecord().SetSize(640, 480);
    EXPECT_TRUE(GetRecord().GetParts().SetSize(640, 480));
  }
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart*, int = 0) override
  {
    partSounds.push_back(sample->GetUserIndex());
  }

  // The parts registered as always updated, in the order they came.
  std::vector<CEntityProjectile*> Particles()
  {
    std::vector<CEntityProjectile*> particles;
    CUpdateMonitorList& monitors = GetRecord().GetMonitors();
    for (std::uint32_t i = 0; i < monitors.GetCount(); ++i) {
      if (auto* particle = dynamic_cast<CEntityProjectile*>(monitors.GetAt(i)->GetPart())) {
        particles.push_back(particle);
      }
    }
    return particles;
  }

  std::vector<int> partSounds;
};

using Kit::SilentWav;

// Public, so that the free functions of case tables reach the scene.
class ParticleScene : public ModelTest::ModelFiles
{
public:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    InitMathTables(); // the table sine and cosine, as after start-up
    SetAudioBackEnd("capture");
    GetDirectSoundDevice().Init();
    for (const char* name : {"Sounds/A None.wav", "Sounds/Bounce.wav", "Sounds/Burst0.wav", "Sounds/Burst1.wav",
                             "Sounds/Burst2.wav", "Sounds/Burst3.wav", "Sounds/Error.wav"}) {
      WriteFile(name, SilentWav());
    }
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", "wav", nullptr), 7);
    ASSERT_STREQ(GetSoundBank().GetName(kBounceSound), "Bounce.wav");
    WriteModel("Spark", [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 8, 16.0f));
      model.SetPropertyFromText("Bounce Factor", "0.5", nullptr);
      model.SetPropertyFromText("Min Bounce", "60", nullptr);
      model.SetPropertyFromText("Bounce Friction", "0", nullptr);
    });
    WriteModel("Brick", [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      model.SetPropertyFromText("Bounce Friction", "1", nullptr);
    });
    ModelTest::SetModelTable({"Spark", "Brick"});
    m_layer = std::make_unique<CParticleLayer>();
    m_packet.RegisterMessage(&CLayerSoundMessage::Get());
    SetHostToPlayerPackets({&m_packet});
  }

  void TearDown() override
  {
    SetHostToPlayerPackets({});
    m_layer.reset();
    GetSoundBank().Clear();
    GetDirectSoundDevice().Shutdown();
    ModelTest::ModelFiles::TearDown();
  }

  template <class Build> void WriteModel(const char* name, Build build)
  {
    ASSERT_TRUE(ModelTest::WriteModelFile(name, [&](CModel& model) {
      build(model);
      model.SetPropertyFromText("Bounds Poly", "0, 0, 4, 0, 4, 4, 0, 4", nullptr);
    }));
  }

  CParticleLayer& Layer() { return *m_layer; }

  // A free-moving projectile of the model with the life, not on a layer.
  static CEntityProjectile* NewParticle(int model, float life, float x = 100.0f, float y = 100.0f)
  {
    auto* particle = new CEntityProjectile();
    particle->ResetProperties();
    particle->SetModel(model);
    particle->SetPosition(x, y);
    particle->SetFlags(LayerPartActive);
    particle->ClearFlags(LayerPartStationary);
    particle->SetShotDuration(life);
    particle->SetRemainingLife(life);
    return particle;
  }

  // The game sound bank entries played at points since the last call.
  std::vector<int> TakePointSounds()
  {
    std::vector<int> sounds;
    while (m_packet.HasUnread()) {
      if (m_packet.ReadMessageType() != &CLayerSoundMessage::Get()) {
        ADD_FAILURE() << "not a layer sound";
        break;
      }
      delete[] m_packet.ReadString();
      std::uint32_t index = 0;
      std::uint32_t skipped = 0;
      EXPECT_TRUE(m_packet.ReadInt(index));
      for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_packet.ReadInt(skipped));
      }
      sounds.push_back(static_cast<int>(index));
    }
    m_packet.Reset();
    return sounds;
  }

  std::unique_ptr<CParticleLayer> m_layer;
  CNetPacket m_packet;
};

} // namespace ParticleTest
