// Footsteps: the sound of the ground under the walker, and for a squad
// member a noise that carries as far as the surface lets it, scaled by the
// member's stealth and move state.

#include "scripting/actions/sound/AddFootstepAndSoundBySurfaceTypeAction.h"

#include "ai/noise/Noise.h"
#include "ai/noise/NoiseManager.h"
#include "entities/EntityAnimated.h"
#include "entities/TeamMemberState.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/KitSelectableBit.h"
#include "kit/sound/SoundTestSupport.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "rules/AttributeDefinition.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A surface index with its own distance, so tests can tell a surface lookup from the general 100.
constexpr int kMetal = 3;

// The game's answers: the custom rules' default move factors, a surface
// "Max Distance" of 100 except 40 on metal.
class CFootstepGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  // The same bit is set among the member's flags in SetUp; without that match the member would not
  // fall in the game's selectable category.
  std::uint32_t GetSelectableCategoryMask() const override { return kSelectableBit; }
  // States 0 to 3 index the table and anything outside gives 0, so a bad state can't read past the
  // array.
  float GetMoveNoiseModifier(int moveState) const override
  {
    const float modifiers[] = {0.5f, 1.0f, 2.0f, 2.0f};
    return moveState >= 0 && moveState < 4 ? modifiers[moveState] : 0.0f;
  }
  float GetSurfaceMaxDistance(int surfaceType) const override { return surfaceType == kMetal ? 40.0f : 100.0f; }
  COrvaneSaveData saveData;
};

// A squad member whose stealth factor comes from a stealth value.
class CTestMember : public CEntityAnimated, public CTeamMemberState
{
public:
  int GetMoveState() const override { return moveState; }
  void SetMoveState(int state) override { moveState = state; }
  int GetTeamMemberIndex() const override { return 0; }
  void SetGroupName(const char*) override {}
  const char* GetGroupName() const override { return ""; }
  // Gives the factor by which stealth shrinks a noise. A negative stealth, another attribute or a
  // call that is not inverted returns false and leaves factor untouched. The result runs from 1 at
  // stealth 0 down to base at stealth 100: with base 0.5 and stealth 50 it is 0.5 + 0.5 x 0.5 =
  // 0.75.
  bool GetAttributeFactor(int attribute, float base, bool inverted, float& factor) const override
  {
    if (stealth < 0.0f || attribute != GetAttributeList()->Find("Stealth") || !inverted) {
      return false;
    }
    factor = base + (1.0f - stealth / 100.0f) * (1.0f - base);
    return true;
  }
  int moveState = 1;
  float stealth = -1.0f;
};

class CHearingLayer : public CKitLayer
{
public:
  // Notes the part's name and whether a sample came with the call, instead of playing anything, so
  // a test can compare the whole list of steps.
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart* part, int = 0) override
  {
    heard.push_back(std::string(part->GetName()) + (sample != nullptr ? " sound" : " none"));
  }
  std::vector<std::string> heard;
};

class FootstepActionTest : public CSoundTest
{
protected:
  // Builds the sound bank first, since the default step sound is looked up in it by name, then a
  // layer tied to the test game with one selectable member in it.
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    WriteWav("Sounds/!None.wav", 1, 16, 22050, 100);
    WriteWav("Sounds/Step.wav", 1, 16, 22050, 100);
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg"), 2);
    m_layer = std::make_unique<CHearingLayer>();
    m_layer->SetGameContext(&m_game);
    m_member = new CTestMember;
    m_member->ResetProperties();
    m_member->SetName("Member");
    m_member->SetPosition(100.0f, 100.0f);
    m_member->SetFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | kSelectableBit);
    // The kit layer's own AddPart takes a name and a position; the qualified call reaches the
    // base's, which takes a part that already exists.
    m_layer->CLayer::AddPart(m_member);
    m_footstep.ResetProperties();
    m_footstep.SetDefaultSound(GetSoundBank().FindIndex("Step.wav", -1));
  }
  void TearDown() override
  {
    // The layer goes first, while the bank whose samples it was handed is still filled. m_member
    // must not be used after this.
    m_layer.reset();
    GetSoundBank().Clear();
    CSoundTest::TearDown();
  }

  // Runs the footstep action once. The tests expect true when the squad member is both walker and
  // instigator, and false for a guard or when there is no instigator.
  bool Step(CLayerPart* walker, CLayerPart* instigator)
  {
    return CAction::RunNamed(&m_footstep, m_layer.get(), walker, nullptr, instigator, "test");
  }
  CNoiseManager& Noises() { return m_game.saveData.GetNoiseManager(); }
  // Gives -1 when no noise exists, so a radius comparison fails plainly instead of reading through
  // a null pointer.
  float NewestRadius() { return Noises().GetFirst() != nullptr ? Noises().GetFirst()->GetRadius() : -1.0f; }

  CFootstepGame m_game;
  std::unique_ptr<CHearingLayer> m_layer;
  CTestMember* m_member = nullptr;
  CAddFootstepAndSoundBySurfaceTypeAction m_footstep;
};
} // namespace

TEST_F(FootstepActionTest, AWalkerOutsideTheSquadPlaysItsStepAndMakesNoNoise)
{
  CFreeRangePoly* guard = m_layer->AddPart("Guard", 50.0f, 50.0f);
  EXPECT_FALSE(Step(guard, guard));
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{"Guard sound"});
  EXPECT_EQ(Noises().GetFirst(), nullptr);
  // A squad member walking without an instigator makes no noise either: being the walker is not
  // enough.
  EXPECT_FALSE(Step(m_member, nullptr));
  EXPECT_EQ(Noises().GetFirst(), nullptr);
}

TEST_F(FootstepActionTest, ACrouchingMemberAtFullStealthIsHalfAsLoudTimesTheCrouchFactor)
{
  m_member->stealth = 100.0f;
  m_member->moveState = 0;
  ASSERT_TRUE(Step(m_member, m_member));
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{"Member sound"});
  // The test layer has no ground: no surface, so the hidden "Radius" of 100.
  EXPECT_EQ(m_footstep.GetLastSurfaceType(), -1);
  // 100 x 0.5 for full stealth is 50, and the crouch factor of 0.5 brings it to 25.
  EXPECT_FLOAT_EQ(NewestRadius(), 50.0f * m_game.GetMoveNoiseModifier(0));
  ASSERT_NE(Noises().GetFirst(), nullptr);
  EXPECT_EQ(Noises().GetFirst()->GetSoundPart(), m_member);
  EXPECT_FLOAT_EQ(Noises().GetFirst()->GetTime(), 1.0f);
}

// Asks the nested noise action for its radius directly, with the surface set by hand, so no ground
// and no step are needed.
TEST_F(FootstepActionTest, TheRadiusFollowsSurfaceStealthAndMoveState)
{
  struct SCase {
    int surface;
    float stealth; // below 0: no live data
    int moveState;
    float radius;
  };
  // Each radius is surface distance x stealth factor x move factor. Stealth 50 on surface 0 gives
  // 100 x 0.75 x 1 = 75; metal at full stealth in state 2 gives 40 x 0.5 x 2 = 40. With stealth -1
  // the stealth factor drops out, leaving 100 x 2 = 200.
  const SCase cases[] = {
      {0, 100.0f, 0, 25.0f}, // full stealth, crouching, "Max Distance" 100: 50 x 0.5
      {0, 0.0f, 1, 100.0f},     {0, 50.0f, 1, 75.0f},       {0, -1.0f, 2, 200.0f},
      {kMetal, 0.0f, 1, 40.0f}, {kMetal, 100.0f, 2, 40.0f}, {-1, 0.0f, 0, 50.0f}, // no surface: "Radius" 100
  };
  for (const SCase& c : cases) {
    CAddFootstepNoiseAction& noise = m_footstep.GetFootstepNoise();
    noise.SetSurfaceType(c.surface);
    m_member->stealth = c.stealth;
    m_member->moveState = c.moveState;
    EXPECT_FLOAT_EQ(noise.GetNoiseRadius(m_member), c.radius) << c.surface << " " << c.stealth << " " << c.moveState;
  }
  // Any other part: the surface alone.
  CFreeRangePoly* crate = m_layer->AddPart("Crate", 10.0f, 10.0f);
  // A part that is no team member has neither stealth nor move state, so metal's 40 comes back
  // unscaled.
  m_footstep.GetFootstepNoise().SetSurfaceType(kMetal);
  EXPECT_FLOAT_EQ(m_footstep.GetFootstepNoise().GetNoiseRadius(crate), 40.0f);
}

TEST(FootstepNoiseActionTest, OnlyAgeIsWrittenAndTheHiddenValuesKeepTheirDefaults)
{
  CAddFootstepNoiseAction noise;
  noise.ResetProperties();
  EXPECT_EQ(noise.GetRadius(), 100.0f);
  EXPECT_EQ(noise.GetAttribute(), GetAttributeList()->Find("Stealth"));
  EXPECT_EQ(noise.GetSurfaceType(), -1);
  noise.SetAge(2.5f);
  const std::string text = ObjectToText(&noise);
  // The text must not mention the hidden fields at all, even though both hold values; the base
  // action below writes the same two.
  EXPECT_EQ(text.find("Radius"), std::string::npos) << text;
  EXPECT_EQ(text.find("Attribute"), std::string::npos) << text;
  EXPECT_NE(text.find("Age=2.5"), std::string::npos) << text;
  // The base still writes both.
  CAddAttributeNoiseAction attribute;
  attribute.ResetProperties();
  const std::string baseText = ObjectToText(&attribute);
  EXPECT_NE(baseText.find("Radius"), std::string::npos);
  EXPECT_NE(baseText.find("Attribute=Stealth"), std::string::npos);
}
