/*
 * Drives a layer's ambient sounds through changes of listener distance, audible layer, emitter and
 * saved state. The fixture builds a layer with one looping sound tied to an emitter part; a test
 * then moves the listener with ListenAt, which also steps the layer, and reads the result from the
 * sound and its sample. Sounds are addressed by the slot handle that AddAmbientSound returns, and
 * a slot can be empty.
 */
#include "kit/kernel/LayerTestPart.h"
#include "kit/sound/SoundTestSupport.h"

#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "kernel/Layer.h"
#include "kernel/map/AmbientSound.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

constexpr std::uint32_t kLive = LayerPartActive | LayerPartVisible;

// A layer heard by a listener that the test moves, with a humming part at
// map point (1000, 1000): inner radius 50, minimum distance 100, maximum 500.
class AmbientSounds : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    // The flag is set up by the base fixture, so this check has to follow its SetUp.
    ASSERT_TRUE(m_started);
    m_backBuffer.Create(640, 480, 16);
    m_layer = std::make_unique<CLayer>(&m_backBuffer);
    // Both files must exist before LoadFolder, which is expected to count two. Hum is the sound
    // under test; Wind just refills an emptied slot.
    WriteWav("Sounds/Hum.wav", 1, 16, 22050, 22050);
    WriteWav("Sounds/Wind.wav", 1, 16, 22050, 22050);
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg"), 2);
    m_emitter = new CLayerTestPart("hum", 1000, 1000, 5, 5);
    m_emitter->SetFlagWord(kLive);
    ASSERT_TRUE(m_layer->AddPart(m_emitter));
    // The layer becomes audible before the sound is started, because a sound off the audible layer
    // stays silent.
    m_layer->MakeAudible();
    m_handle = m_layer->AddAmbientSound(GetSoundBank().FindIndex("Hum.wav", -1), m_emitter);
    ASSERT_EQ(m_handle, 0);
    m_layer->SetAmbientSoundParams(m_handle, 50, 100, 500);
    m_layer->StartAmbientSound(m_handle);
  }

  void TearDown() override
  {
    // The layer goes first, so that its sounds are gone before the bank is cleared and the base
    // fixture ends the device.
    m_layer.reset();
    GetSoundBank().Clear();
    CSoundTest::TearDown();
  }

  // The listener at a map point, then one step of the layer's ambient sounds.
  void ListenAt(float x, float y, float seconds = 0.1f)
  {
    // Map y runs along negative z in sound space: map point (1000, 1000) is heard at (1000, 0,
    // -1000).
    Device().SetListenerPosition(x, 0.0f, -y);
    m_layer->UpdateAmbientSounds(seconds);
  }

  // Looked up afresh on each call, so it gives null once the slot has been emptied. Sample() needs
  // a filled slot.
  CAmbientSound* Sound() const { return m_layer->GetAmbientSoundAt(m_handle); }
  CSoundSample* Sample() const { return Sound()->GetSample(); }

  CFrame m_backBuffer;
  std::unique_ptr<CLayer> m_layer;
  CLayerTestPart* m_emitter = nullptr;
  int m_handle = -1;
};

TEST_F(AmbientSounds, InsideTheInnerRadiusTheSoundIsNotPositional)
{
  EXPECT_TRUE(Sample()->IsPlaying());
  EXPECT_TRUE(Sample()->IsLooping());
  EXPECT_EQ(Sample()->GetGroup(), kAmbientSoundGroup);
  // The distance is 10, inside the inner radius of 50; the later point at 1060 is 60 away and so
  // outside it.
  ListenAt(1010, 1000);
  EXPECT_FALSE(Sound()->IsPositional());
  EXPECT_FALSE(Sample()->Is3D());
  ListenAt(1060, 1000);
  EXPECT_TRUE(Sound()->IsPositional());
  EXPECT_TRUE(Sample()->Is3D());
  EXPECT_EQ(Sample()->GetPosition(), (SSoundPoint{1000.0f, 0.0f, -1000.0f}));
}

TEST_F(AmbientSounds, BeyondTheMaximumItPausesOnceAndComesBackInside)
{
  // The distances are 600, 700 and 200 against a maximum of 500: out, still out, and back inside.
  ListenAt(1600, 1000);
  EXPECT_TRUE(Sound()->IsMuted());
  EXPECT_TRUE(Sample()->IsPaused());
  ListenAt(1700, 1000);
  EXPECT_TRUE(Sound()->IsMuted());
  ListenAt(1200, 1000);
  EXPECT_FALSE(Sound()->IsMuted());
  EXPECT_FALSE(Sample()->IsPaused());
  EXPECT_TRUE(Sample()->IsPlaying());
}

TEST_F(AmbientSounds, AnotherAudibleLayerSilencesThisLayersSounds)
{
  CLayer other(&m_backBuffer);
  m_layer->MakeAudible(); // a new layer leaves none audible
  other.MakeAudible();
  // No update has run since the other layer took over, so the sound was stopped by MakeAudible
  // itself.
  EXPECT_FALSE(Sample()->IsPlaying());
  EXPECT_FALSE(Sound()->ShouldBePlaying());
  Sound()->Update({1000.0f, 0.0f, -1000.0f}, 0.1f);
  EXPECT_TRUE(Sound()->IsMuted()) << "a sound off the audible layer stays muted";
  Device().NextUpdate(); // a later step: the sample may look for a channel again
  m_layer->MakeAudible();
  ListenAt(1200, 1000);
  EXPECT_FALSE(Sound()->IsMuted()) << "heard again, it is unpaused and started";
  EXPECT_TRUE(Sample()->IsPlaying());
}

TEST_F(AmbientSounds, TheObstructionMovesTowardItsTargetBy6000ASecond)
{
  // One step of 0.1 seconds moves the level by 6000 * 0.1 = 600, so -3000 is reached in the fifth
  // step. The sixth shows that it holds there and does not overshoot.
  Sound()->SetDestinationOcclusion(-3000.0f);
  std::vector<int> sent;
  for (int step = 0; step < 6; ++step) {
    ListenAt(1200, 1000, 0.1f);
    sent.push_back(Sample()->GetObstructionLevel());
  }
  EXPECT_EQ(sent, (std::vector<int>{-600, -1200, -1800, -2400, -3000, -3000}));
}

TEST_F(AmbientSounds, NewParametersReachTheSampleAtOnce)
{
  m_layer->SetAmbientSoundParams(m_handle, 20, 150, 900);
  // No update step comes between the call and these checks.
  EXPECT_FLOAT_EQ(Sample()->GetMinDistance(), 150.0f);
  EXPECT_FLOAT_EQ(Sample()->GetMaxDistance(), 900.0f);
  EXPECT_FLOAT_EQ(Sound()->GetInnerRadius(), 20.0f);
}

TEST_F(AmbientSounds, TheListOperationsIgnoreBadAndEmptySlots)
{
  // The one sound sits in slot 0, so 1 is the first index past the end of the list.
  for (int bad : {-1, 1, 99}) {
    m_layer->DeleteAmbientSound(bad);
    m_layer->StartAmbientSound(bad);
    m_layer->SetAmbientSoundParams(bad, 1, 2, 3);
  }
  EXPECT_NE(Sound(), nullptr);
  EXPECT_EQ(m_layer->AddAmbientSound(99, m_emitter), -1) << "the bank has no such entry";
  EXPECT_EQ(m_layer->AddAmbientSound(-1, m_emitter), -1);

  // Deleting leaves an empty slot in the list. Every call that follows, a second delete and the
  // update included, has to pass over it.
  m_layer->DeleteAmbientSound(m_handle);
  EXPECT_EQ(Sound(), nullptr);
  m_layer->DeleteAmbientSound(m_handle);
  m_layer->StartAmbientSound(m_handle);
  m_layer->SetAmbientSoundParams(m_handle, 1, 2, 3);
  m_layer->UpdateAmbientSounds(0.1f);
  EXPECT_EQ(m_layer->AddAmbientSound(GetSoundBank().FindIndex("Wind.wav", -1), m_emitter), m_handle)
      << "the empty slot is taken again";
}

TEST_F(AmbientSounds, ADeletedEmitterIsForgottenAndItsSoundStops)
{
  m_layer->RemoveAndDeletePart(m_emitter);
  // Checked before any update: removing the part already clears the link to it. The step that
  // follows then stops the sample, even though the listener stands where the part was.
  EXPECT_EQ(Sound()->GetEmitter(), nullptr);
  ListenAt(1000, 1000);
  EXPECT_FALSE(Sample()->IsPlaying());
  EXPECT_FALSE(Sound()->ShouldBePlaying());
}

TEST_F(AmbientSounds, ASavedLayerReloadsAndResumesItsSounds)
{
  {
    // A saved game writes the record with object references.
    CTextObjectFile file;
    ASSERT_TRUE(file.Open("Saved.qop", kOpenCreate | kOpenWrite, false));
    m_layer->WriteText(file);
    ASSERT_TRUE(file.Close());
  }
  CLayer loaded(&m_backBuffer);
  CTextObjectFile file;
  ASSERT_TRUE(file.Open("Saved.qop", kOpenRead, false));
  ASSERT_TRUE(loaded.LoadFromText(file));
  file.Close(); // references are resolved as the file closes
  CAmbientSound* sound = loaded.GetAmbientSoundAt(0);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetSample(), nullptr) << "the sample is not saved";
  EXPECT_TRUE(sound->ShouldBePlaying());
  ASSERT_NE(sound->GetEmitter(), nullptr);
  EXPECT_FLOAT_EQ(sound->GetMaxDistance(), 500.0f);

  loaded.MakeAudible();
  Device().SetListenerPosition(1200.0f, 0.0f, -1000.0f);
  // The sample is missing until this step, which creates and starts it with the saved distances,
  // once the layer is audible.
  loaded.UpdateAmbientSounds(0.1f);
  ASSERT_NE(sound->GetSample(), nullptr);
  EXPECT_TRUE(sound->GetSample()->IsPlaying());
  EXPECT_FLOAT_EQ(sound->GetSample()->GetMaxDistance(), 500.0f);
}

} // namespace
