/*
 * Tests sounds placed in space at two points: the settings that arrive at the mixer's voices and
 * listener, and the level of the frames that are rendered. The fixture needs a started device and
 * writes a one-second Loop.wav, which PlacedSample turns into a looping 3-D sample. A move made
 * with commit reaches the voice at once, unless the device has been told to hold commits back for
 * a whole step; the mixer's commit count tells the two apart.
 */
#include "kit/sound/SoundTestSupport.h"

namespace
{

class Sound3D : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use the mixer
    // without checking for it.
    ASSERT_TRUE(m_started);
    WriteWav("Loop.wav", 1, 16, 22050, 22050);
  }

  // A looping 3-D sample placed at the point, distances 10 and 100.
  CDirectSoundSample* PlacedSample(const SSoundPoint& point)
  {
    CDirectSoundSample* sample = LoadSample("Loop.wav", true);
    sample->SetDistances(10.0f, 100.0f, true);
    sample->SetPosition(point, true);
    return sample;
  }
};

TEST_F(Sound3D, EnvironmentRoomsOutsideZeroToTwentyFiveAreIgnored)
{
  // A valid room is set first, so that a refused value shows as an unchanged 7.
  Device().SetEAXEnvironment(7);
  for (int room : {26, -1, 1000}) {
    Device().SetEAXEnvironment(room);
    EXPECT_EQ(Device().GetEAXEnvironment(), 7) << room;
    EXPECT_EQ(Mixer().GetEnvironment(), 7) << room;
  }
  for (int room = 0; room <= 25; ++room) {
    Device().SetEAXEnvironment(room);
    EXPECT_EQ(Device().GetEAXEnvironment(), room);
  }
  Device().SetEAXEnvironmentSize(12.5f);
  EXPECT_EQ(Mixer().GetEnvironmentSize(), 12.5f);
}

TEST_F(Sound3D, MovesOfOneStepReachTheOutputInOneCommit)
{
  CDirectSoundSample* first = PlacedSample({0.0f, 0.0f, 20.0f});
  CDirectSoundSample* second = PlacedSample({0.0f, 0.0f, 30.0f});
  // Placing the two samples commits as well, so the count is taken only after that.
  const int commits = Mixer().GetCommitCount();
  Device().SetCommitImmediately(false);
  first->SetPosition({0.0f, 0.0f, 40.0f}, true);
  second->SetPosition({0.0f, 0.0f, 50.0f}, true);
  EXPECT_EQ(Mixer().GetCommitCount(), commits);
  // The voice still holds the 20 from PlacedSample, although the sample was moved to 40.
  EXPECT_EQ(first->GetVoice()->Get3DSettings().position.z, 20.0f) << "not yet at the output";
  EXPECT_TRUE(Device().IsCommitPending());
  Device().SetCommitImmediately(true);
  CommitDeferred3D();
  // Two moves cost one commit, and both voices have their new place after it.
  EXPECT_EQ(Mixer().GetCommitCount(), commits + 1);
  EXPECT_EQ(first->GetVoice()->Get3DSettings().position.z, 40.0f);
  EXPECT_EQ(second->GetVoice()->Get3DSettings().position.z, 50.0f);
}

TEST_F(Sound3D, OutsideAStepEachMoveCommitsAtOnce)
{
  CDirectSoundSample* sample = PlacedSample({0.0f, 0.0f, 20.0f});
  const int commits = Mixer().GetCommitCount();
  sample->SetPosition({0.0f, 0.0f, 40.0f}, true);
  // Distances go the same way as positions: one commit for the move and one for this call give
  // commits + 2.
  sample->SetDistances(5.0f, 50.0f, true);
  EXPECT_EQ(Mixer().GetCommitCount(), commits + 2);
  EXPECT_EQ(sample->GetVoice()->Get3DSettings().minDistance, 5.0f);
  sample->SetPosition({0.0f, 0.0f, 60.0f}, false);
  EXPECT_EQ(Mixer().GetCommitCount(), commits + 2) << "without commit the move waits";
}

TEST_F(Sound3D, AnObstructionIsSentOnceAndAgainAfterRelease)
{
  CDirectSoundSample* sample = PlacedSample({0.0f, 0.0f, 20.0f});
  // The second, equal call must not write to the voice again. Obstruction and occlusion share one
  // write counter, which is why it reads 1 here and 2 after the pair of occlusion calls.
  sample->SetObstruction(-500, 0.25f);
  sample->SetObstruction(-500, 0.25f);
  EXPECT_EQ(sample->GetVoice()->GetEnvironment().writes, 1);
  sample->SetOcclusion(-300, 0.5f, 1.0f);
  sample->SetOcclusion(-300, 0.5f, 1.0f);
  EXPECT_EQ(sample->GetVoice()->GetEnvironment().writes, 2);
  // Release puts the remembered levels back to -1. Without that the same -500 would look like a
  // repeat after the reload and would never be sent to the voice, whose counter starts again and
  // reaches 1.
  sample->Release();
  EXPECT_EQ(sample->GetObstructionLevel(), -1);
  EXPECT_EQ(sample->GetOcclusionLevel(), -1);
  ASSERT_TRUE(sample->LoadFile("Loop.wav", true, false, 0));
  sample->Set3D(true);
  sample->SetObstruction(-500, 0.25f);
  const SVoiceEnvironment environment = sample->GetVoice()->GetEnvironment();
  EXPECT_EQ(environment.writes, 1);
  EXPECT_EQ(environment.obstruction, -500);
  EXPECT_EQ(environment.obstructionLowFrequencyRatio, 0.25f);
}

TEST_F(Sound3D, WithoutThreeDVoicesSoftwarePanningPlacesTheSound)
{
  // This has to come before the samples are loaded, as they get their voices without 3-D then. The
  // listener stands away from the origin so that the results depend on the offset and not on the
  // absolute position.
  Mixer().SetRefuses3D(true);
  Device().SetListenerPosition(5.0f, 0.0f, 5.0f);
  struct SCase {
    SSoundPoint offset;
    int volume;
    int pan;
  };
  // Half-way, (55 - 10) / (100 - 10) = 0.5 gives -1666.5, rounded to -1667, and the pan is 55 /
  // 200 x 3333 = 916.6, rounded to 917. At the maximum distance the pan is 0 and not 100 / 200 x
  // 3333. The samples keep their default distances, which the numbers show to be 10 and 100.
  const SCase cases[] = {
      {{100.0f, 0.0f, 0.0f}, -3333, 0},  // at the maximum distance
      {{0.0f, 0.0f, 150.0f}, -3333, 0},  // beyond it
      {{10.0f, 0.0f, 0.0f}, 0, 167},     // at the minimum, to the right: 10 / 200 x 3333
      {{-10.0f, 0.0f, 0.0f}, 0, -167},   // and to the left
      {{55.0f, 0.0f, 0.0f}, -1667, 917}, // half-way: 45 / 90 x -3333
  };
  for (const SCase& c : cases) {
    CDirectSoundSample* sample = LoadSample("Loop.wav", true);
    EXPECT_FALSE(sample->Has3DBuffer());
    // False says that no 3-D voice took the position; the sample counts as 3-D all the same and is
    // placed by volume and pan.
    EXPECT_FALSE(sample->SetPosition({5.0f + c.offset.x, c.offset.y, 5.0f + c.offset.z}, true));
    EXPECT_TRUE(sample->Is3D());
    sample->Play(0);
    EXPECT_EQ(sample->GetVolume(), c.volume) << c.offset.x << "," << c.offset.z;
    EXPECT_EQ(sample->GetPan(), c.pan) << c.offset.x << "," << c.offset.z;
    EXPECT_EQ(sample->GetVoice()->GetPan(), c.pan);
    // The samples loop, so each is stopped before the next case starts.
    sample->Stop();
  }
}

TEST_F(Sound3D, DistanceRuleOnTheOutput)
{
  Device().SetRolloffFactor(5.0f);
  struct SCase {
    float distance;
    double gain;
  };
  // gain = min / (min + rolloff x (d - min)) with min 10, max 100, rolloff 5.
  const SCase cases[] = {{10.0f, 1.0}, {20.0f, 10.0 / 60.0}, {100.0f, 10.0 / 460.0}, {300.0f, 10.0 / 460.0}};
  // At distance 20 the rule gives 10 / (10 + 5 x 10) = 10 / 60. Distance 300 is held at the
  // maximum of 100, so it is as loud as 100 itself: 10 / (10 + 5 x 90) = 10 / 460.
  CDirectSoundSample* sample = PlacedSample({0.0f, 0.0f, 10.0f});
  sample->Play(0);
  for (const SCase& c : cases) {
    // The sample keeps playing while it is moved, and the next rendered frame must already have
    // the new gain.
    sample->SetPosition({0.0f, 0.0f, c.distance}, true);
    const auto [left, right] = RenderFrame();
    EXPECT_NEAR(left, kLevel * c.gain, 1.0) << c.distance;
    EXPECT_EQ(left, right) << "straight ahead";
  }
}

TEST_F(Sound3D, ListenerMovesAndFactorsReachTheOutputAtOnce)
{
  Device().SetListenerPosition(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(Mixer().GetListener().position, (SAudioPoint{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(Device().GetListenerPosition(), (SSoundPoint{1.0f, 2.0f, 3.0f}));
  Device().SetDistanceFactor(2.0f);
  Device().SetRolloffFactor(4.0f);
  EXPECT_EQ(Device().GetDistanceFactor(), 2.0f);
  EXPECT_EQ(Device().GetRolloffFactor(), 4.0f);
  // Nothing here turns the listener, so this is the orientation it starts with: looking along +z
  // with +y up.
  EXPECT_EQ(Mixer().GetListener().front, (SAudioPoint{0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(Mixer().GetListener().top, (SAudioPoint{0.0f, 1.0f, 0.0f}));
}

TEST_F(Sound3D, SwitchingThreeDOffPlaysTheSoundInTheMiddle)
{
  CDirectSoundSample* sample = PlacedSample({0.0f, 0.0f, 100.0f});
  sample->Play(0);
  EXPECT_LT(RenderFrame().first, kLevel);
  // Without 3-D the distance no longer counts, and the same running voice returns to the full
  // level.
  sample->Set3D(false);
  EXPECT_EQ(RenderFrame().first, kLevel);
}

} // namespace

namespace
{

TEST_F(Sound3D, PlayAtPlacesTheSampleThenPlaysIt)
{
  // The sample is loaded without being made 3-D; PlayAt has to do that itself.
  CDirectSoundSample* sample = LoadSample("Loop.wav", true);
  sample->SetDistances(10.0f, 100.0f, true);
  sample->PlayAt({0.0f, 0.0f, 20.0f}, 0);
  EXPECT_TRUE(sample->Is3D());
  EXPECT_TRUE(sample->IsPlaying());
  EXPECT_EQ(sample->GetVoice()->Get3DSettings().position, (SAudioPoint{0.0f, 0.0f, 20.0f}));
  // With rolloff 1 the gain at 20 is 10 / (10 + 1 x 10) = 0.5. The factor is changed after the
  // start and still applies to the next frame.
  Device().SetRolloffFactor(1.0f);
  EXPECT_NEAR(RenderFrame().first, kLevel * 0.5, 1.0);
}

} // namespace
