// The emitters of the sparks map (tools/make_maps.py), run headless: the spark
// fountain and the smoke vent emit within the first second, their particles
// expire on time once the emitters are switched off, and the capture output
// hears the bursts and the bounces.

#include "kit/TestPaths.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/sound/SoundTestSupport.h"

#include "ai/particles/ParticleSystemAI.h"
#include "core/ObjectPointerList.h"
#include "core/TextObjectFile.h"
#include "entities/EntityProjectile.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/UpdateMonitorInfo.h"
#include "kernel/map/UpdateMonitorList.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/LayerSoundMessage.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "net/NetPacket.h"
#include "sound/SoundBank.h"
#include "world/WaterWarpEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int kSecond = 30;
const char* const kModels[] = {"!Unknown Model", "Marker", "Trooper", "Spark", "Smoke"};
constexpr int kSparkModel = 3;
constexpr int kSmokeModel = 4;

class TestMapEmitters : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Models", "Textures", "Sounds"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    std::filesystem::create_directory("Levels");
    std::filesystem::copy_file(data / "Levels" / "Sparks.qop", "Levels/Sparks.qop");
    GetModelTable().SetEntries(kModels, 5);
    const char* textures[] = {"Sand", "Grass", "Rock"};
    m_textures.SetEntries(textures, 3);
    CFrameLoadSteps steps;
    steps.AddStep(11);
    m_textures.SetLoadSteps(steps);
    SetGroundTextureTableForTesting(&m_textures);
    ASSERT_GE(GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg"), 2);
    m_packet.RegisterMessage(&CLayerSoundMessage::Get());
    SetHostToPlayerPackets({&m_packet});

    m_backBuffer.Create(640, 480, 16);
    m_layer = std::make_unique<CLayer>(&m_backBuffer);
    m_layer->SetPartialFileName("Sparks.qop");
    CTextObjectFile file;
    ASSERT_TRUE(file.Open("Levels/Sparks.qop", kOpenRead, false));
    ASSERT_TRUE(m_layer->LoadFromText(file));
    file.Close();
    m_layer->MakeAudible();
    SFloatPair fountain;
    ASSERT_TRUE(FindEmitterPart("Spark Fountain", fountain));
    Device().SetListenerPosition(fountain.x, 0.0f, -fountain.y);
  }

  void TearDown() override
  {
    m_layer.reset();
    SetHostToPlayerPackets({});
    GetSoundBank().Clear();
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    CSoundTest::TearDown();
  }

  bool FindEmitterPart(const char* name, SFloatPair& position)
  {
    CLayerPart* part = PartNamed(name);
    if (part == nullptr || part->GetAICount() != 1 || dynamic_cast<CParticleSystemAI*>(part->GetAI(0)) == nullptr) {
      return false;
    }
    part->GetCenter(position);
    return true;
  }

  CLayerPart* PartNamed(const char* name)
  {
    CObjectPointerList all;
    m_layer->QueryParts(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
    for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
      CLayerPart* part = all.GetPartAs<CLayerPart>(i);
      if (part->GetName() != nullptr && std::strcmp(part->GetName(), name) == 0) {
        return part;
      }
    }
    return nullptr;
  }

  std::vector<CEntityProjectile*> Particles(int model)
  {
    std::vector<CEntityProjectile*> particles;
    CUpdateMonitorList& monitors = m_layer->GetRecord().GetMonitors();
    for (std::uint32_t i = 0; i < monitors.GetCount(); ++i) {
      auto* particle = dynamic_cast<CEntityProjectile*>(monitors.GetAt(i)->GetPart());
      if (particle != nullptr && particle->GetModelIndex() == model &&
          (particle->GetFlags() & LayerPartMarkedForDeletion) == 0) {
        particles.push_back(particle);
      }
    }
    return particles;
  }

  // One update step of the view at the start points, then what the host
  // sent: the sounds played at points, dispatched as a player receives them.
  void Step()
  {
    // The 640 x 480 view at the map's top-left corner, widened by 75%.
    m_layer->GetRecord().UpdateParts({CRect(-480, -360, 1120, 840)}, kFrameStep);
    CNetPacket copy;
    copy.RegisterMessage(&CLayerSoundMessage::Get());
    copy.SetBytes(m_packet.GetData(), m_packet.GetLength());
    while (copy.HasUnread() && copy.ReadMessageType() != nullptr) {
      delete[] copy.ReadString();
      std::uint32_t index = 0;
      std::uint32_t skipped = 0;
      copy.ReadInt(index);
      copy.ReadInt(skipped);
      copy.ReadInt(skipped);
      copy.ReadInt(skipped);
      m_soundsSent.insert(static_cast<int>(index));
    }
    while (m_packet.HasUnread()) {
      ASSERT_TRUE(m_packet.ReadAndDispatch(0));
    }
    m_packet.Reset();
    Output().Render(Output().GetRate() / kSecond);
  }

  void SwitchEmittersOff()
  {
    for (const char* name : {"Spark Fountain", "Smoke Vent"}) {
      CAIMessage off(CParticleSystemAI::kOffMessage);
      EXPECT_TRUE(PartNamed(name)->HandleMessage(off)) << name;
    }
  }

  bool Heard() const
  {
    const std::vector<std::int16_t>& captured = const_cast<TestMapEmitters*>(this)->Output().GetCaptured();
    return std::any_of(captured.begin(), captured.end(), [](std::int16_t sample) { return sample != 0; });
  }

  CScreenDepthScope m_screen{16};
  CFrameTable m_textures{nullptr, "Textures"};
  CFrame m_backBuffer;
  std::unique_ptr<CLayer> m_layer;
  CNetPacket m_packet;
  std::set<int> m_soundsSent;
};

TEST_F(TestMapEmitters, SparksAndSmokeAppearExpireOnTimeAndAreHeard)
{
  for (int i = 0; i < kSecond; ++i) {
    Step();
  }
  const std::vector<CEntityProjectile*> sparks = Particles(kSparkModel);
  const std::vector<CEntityProjectile*> smoke = Particles(kSmokeModel);
  EXPECT_GE(sparks.size(), 2u);
  EXPECT_GE(smoke.size(), 1u);
  for (const CEntityProjectile* spark : sparks) {
    EXPECT_GE(spark->GetShotDuration(), 1.2f - 1e-4f);
    EXPECT_LE(spark->GetShotDuration(), 1.8f);
    EXPECT_LE(spark->GetRemainingLife(), spark->GetShotDuration());
    EXPECT_GE(spark->GetHeight(), -1.0f) << "bounced back to the ground";
  }
  EXPECT_TRUE(Heard());
  const int burst = GetSoundBank().FindIndex("Sparks.wav", -1);
  const int bounce = GetSoundBank().FindIndex("Bounce.wav", -1);
  ASSERT_GE(burst, 0);
  ASSERT_GE(bounce, 0);
  EXPECT_EQ(m_soundsSent.count(burst), 1u);

  // Switched off, the emitters spawn nothing more; every spark has gone
  // within its longest life (1.8 s) and every puff within 3.5 s.
  SwitchEmittersOff();
  int sparksGoneAt = -1;
  int smokeGoneAt = -1;
  for (int i = 1; i <= 4 * kSecond && smokeGoneAt < 0; ++i) {
    Step();
    if (sparksGoneAt < 0 && Particles(kSparkModel).empty()) {
      sparksGoneAt = i;
    }
    if (Particles(kSmokeModel).empty()) {
      smokeGoneAt = i;
    }
  }
  // The sparks of the first second have landed and bounced by then.
  EXPECT_EQ(m_soundsSent.count(bounce), 1u);
  EXPECT_GT(sparksGoneAt, 0);
  EXPECT_LE(sparksGoneAt, static_cast<int>(1.8f * kSecond) + 2);
  EXPECT_GT(smokeGoneAt, 0);
  EXPECT_LE(smokeGoneAt, static_cast<int>(3.5f * kSecond) + 2);
}

// A damaged map whose sparks name a model the table lacks: they take entry 0,
// whose model has no images and so gives them no bounds. The grid still lists
// them and frees them with the map (LeakSanitizer reports them otherwise).
TEST_F(TestMapEmitters, ParticlesWithoutBoundsFromADamagedMapAreFiledAndFreed)
{
  std::string text = ReadFile("Levels/Sparks.qop");
  const std::size_t model = text.find("Model=Spark\r\n");
  ASSERT_NE(model, std::string::npos);
  text.replace(model, std::strlen("Model=Spark"), "Model=Spqrk");
  WriteFile("Levels/Damaged.qop", text);
  m_layer = std::make_unique<CLayer>(&m_backBuffer);
  m_layer->SetPartialFileName("Damaged.qop");
  CTextObjectFile file;
  ASSERT_TRUE(file.Open("Levels/Damaged.qop", kOpenRead, false));
  ASSERT_TRUE(m_layer->LoadFromText(file));
  file.Close();

  for (int i = 0; i < kSecond; ++i) {
    Step();
  }
  const std::vector<CEntityProjectile*> strays = Particles(0);
  ASSERT_FALSE(strays.empty());
  // No rectangle meets their bounds, but the grid lists every one of them.
  CObjectPointerList all;
  m_layer->QueryParts(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
  for (CEntityProjectile* particle : strays) {
    bool filed = false;
    for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
      filed = filed || all.GetPartAs<CLayerPart>(i) == particle;
    }
    EXPECT_TRUE(filed);
  }
}

} // namespace
