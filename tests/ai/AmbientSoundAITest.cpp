/*
 * Checks when CAmbientSoundAI creates, changes and deletes its sound in the layer. Properties are
 * set on the AI, Update lets it act on them, and the result is read from the layer through the
 * AI's sound handle, which is -1 while it has no sound. Real WAV files are loaded into the game's
 * sound bank for each test.
 */
#include "ai/devices/AmbientSoundAI.h"

#include "graphics/Frame.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/map/AmbientSound.h"
#include "kit/sound/SoundTestSupport.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// An AI on a part of an audible layer; the game sound bank holds "Hum.wav"
// (entry 0, which the AI takes for no sound) and "Wind.wav" (entry 1).
class AmbientSoundAITest : public CSoundTest
{
protected:
  static constexpr int kWind = 1;

  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    m_backBuffer.Create(640, 480, 16);
    m_layer = std::make_unique<CLayer>(&m_backBuffer);
    WriteWav("Sounds/Hum.wav", 1, 16, 22050, 22050);
    WriteWav("Sounds/Wind.wav", 1, 16, 22050, 22050);
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg"), 2);
    // The tests name the sound by its index, so the order in which the bank numbers the files is
    // checked first.
    ASSERT_EQ(GetSoundBank().FindIndex("Wind.wav", -1), kWind);
    m_owner = new CEntityBase();
    m_owner->SetPosition(1000, 1000);
    m_owner->SetFlags(LayerPartActive);
    ASSERT_TRUE(m_layer->AddPart(m_owner));
    m_layer->MakeAudible();
    m_ai = std::make_unique<CAmbientSoundAI>();
    m_ai->ResetProperties();
    ASSERT_TRUE(m_ai->Begin(m_owner));
  }

  void TearDown() override
  {
    // The AI goes before the layer, because its end deletes its sound from that layer.
    m_ai.reset();
    m_layer.reset();
    GetSoundBank().Clear();
    CSoundTest::TearDown();
  }

  // Sets a property by its name from text, so changes take the property route and not a setter.
  void Set(const char* property, const std::string& value)
  {
    m_ai->SetPropertyFromText(property, value.c_str(), nullptr);
  }

  CAmbientSound* LayerSound() const { return m_layer->GetAmbientSoundAt(m_ai->GetLayerSoundHandle()); }

  CFrame m_backBuffer;
  std::unique_ptr<CLayer> m_layer;
  CEntityBase* m_owner = nullptr;
  std::unique_ptr<CAmbientSoundAI> m_ai;
};

TEST_F(AmbientSoundAITest, SoundZeroCreatesNothing)
{
  m_ai->Update(m_owner, 0.1f);
  EXPECT_EQ(m_ai->GetLayerSoundHandle(), -1);
  EXPECT_EQ(m_layer->GetAmbientSoundAt(0), nullptr);
}

TEST_F(AmbientSoundAITest, TheFirstUpdateAddsAndStartsTheSoundWithTheSummedRadii)
{
  m_ai->SetSound(kWind);
  Set("Ambient Inner Radius", "10");
  Set("Ambient Outer Radius", "40");
  Set("Max Distance", "300");
  m_ai->Update(m_owner, 0.1f);
  ASSERT_EQ(m_ai->GetLayerSoundHandle(), 0);
  ASSERT_NE(LayerSound(), nullptr);
  EXPECT_TRUE(LayerSound()->GetSample()->IsPlaying());
  EXPECT_FLOAT_EQ(LayerSound()->GetInnerRadius(), 10.0f);
  // The radii add up: 10 + 40 gives a minimum distance of 50, and 50 + 300 gives a maximum of 350.
  // With an outer radius of 90 they become 100 and 400.
  EXPECT_FLOAT_EQ(LayerSound()->GetSample()->GetMinDistance(), 50.0f);
  EXPECT_FLOAT_EQ(LayerSound()->GetSample()->GetMaxDistance(), 350.0f);
  m_ai->Update(m_owner, 0.1f);
  EXPECT_EQ(m_layer->GetAmbientSoundAt(1), nullptr) << "one sound per AI";

  Set("Ambient Outer Radius", "90");
  EXPECT_FLOAT_EQ(LayerSound()->GetSample()->GetMinDistance(), 100.0f) << "at once, without an update";
  EXPECT_FLOAT_EQ(LayerSound()->GetSample()->GetMaxDistance(), 400.0f);
}

TEST_F(AmbientSoundAITest, ASoundTheBankLacksIsDroppedForGood)
{
  // The bank holds two entries, so 7 is out of range; the AI falls back to 0, its value for no
  // sound.
  m_ai->SetSound(7);
  m_ai->Update(m_owner, 0.1f);
  EXPECT_EQ(m_ai->GetSound(), 0);
  EXPECT_EQ(m_ai->GetLayerSoundHandle(), -1);
}

TEST_F(AmbientSoundAITest, ANewSoundReplacesTheOldAtTheNextUpdateAndTheAIsEndDeletesIt)
{
  m_ai->SetSound(kWind);
  m_ai->Update(m_owner, 0.1f);
  ASSERT_NE(LayerSound(), nullptr);
  // Setting the same index again still drops the playing sound at once; only the next Update
  // creates a new one.
  m_ai->SetSound(kWind);
  EXPECT_EQ(m_ai->GetLayerSoundHandle(), -1);
  EXPECT_EQ(m_layer->GetAmbientSoundAt(0), nullptr);
  m_ai->Update(m_owner, 0.1f);
  EXPECT_EQ(m_ai->GetLayerSoundHandle(), 0) << "the emptied slot is taken again";
  m_ai.reset();
  EXPECT_EQ(m_layer->GetAmbientSoundAt(0), nullptr);
}

} // namespace
