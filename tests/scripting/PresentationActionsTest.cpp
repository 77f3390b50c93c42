// The presentation actions: animations and sequences on animated entities,
// sounds and voice-overs on the capture output (sox-made WAVs), the
// voice-over option read afresh at each play, printing, shaking the screen,
// render effects and the listener's room environment.

#include "kit/scripting/KitLivePart.h"
#include "kit/sound/SoundTestSupport.h"

#include "kit/ai/RecordingTestAction.h"
#include "kit/kernel/KitLayer.h"
#include "kit/world/KitGame.h"

#include "core/PropertyBuilder.h"
#include "core/SettingsFile.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehavior.h"
#include "entities/EntityBehaviorStack.h"
#include "graphics/Model.h"
#include "kernel/DefinitionLists.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"
#include "scripting/actions/logic/MultipleActionsAction.h"
#include "scripting/actions/parts/AddEffectAction.h"
#include "scripting/actions/parts/CheckCurSequenceAction.h"
#include "scripting/actions/parts/PlayAnimationAction.h"
#include "scripting/actions/parts/SetCurSequenceAction.h"
#include "scripting/actions/sound/ChangeSoundEnvironmentTypeAction.h"
#include "scripting/actions/sound/PlaySoundAction.h"
#include "scripting/actions/sound/PlaySoundBySurfaceTypeAction.h"
#include "scripting/actions/sound/PlayVOAction.h"
#include "scripting/actions/view/PrintAction.h"
#include "scripting/actions/view/ShakeScreenAction.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A render effect for the effect action to push; it runs until ended.
class CTestWarpBehavior : public CRenderEffectBehavior
{
  DECLARE_PERSISTENT(CTestWarpBehavior)
public:
  bool Update(float, CEntityAnimated*) override { return true; }
};
} // namespace

IMPLEMENT_PERSISTENT(CTestWarpBehavior, 1.0f, CRenderEffectBehavior)

void CTestWarpBehavior::DeclareProperties(CPropertyBuilder<CTestWarpBehavior>&) {}

namespace
{

// Every sound a part plays through the layer, as "<part> <file>".
class CBothBanksHearingLayer : public CKitLayer
{
public:
  // Records the request and plays nothing. A sample sent to a part therefore never starts, which
  // lets the tests tell a positional sound (heard here) from one played without a position (the
  // sample itself is playing).
  void PlaySoundAtPart(CSoundSample* sample, CLayerPart* part, int = 0) override
  {
    std::string name = "?";
    // Stays "?" for a null sample or one found in neither bank. Otherwise the name is the bank's
    // own, with its subfolder, as in "Voice Overs/Briefing.wav".
    if (sample != nullptr) {
      for (CSoundBank* bank : {&GetSoundBank(), &GetLevelSoundBank()}) {
        for (int i = 0; i < bank->GetCount(); ++i) {
          if (bank->GetSample(i) == sample) {
            name = bank->GetName(i);
          }
        }
      }
    }
    heard.push_back(std::string(part->GetName()) + " " + name);
  }
  std::vector<std::string> heard;
};

// A surface-type sound action standing on a ground of a chosen surface.
class CFixedGroundSoundAction : public CPlaySoundBySurfaceTypeAction
{
public:
  // Replaces the lookup on the map, so a test chooses the surface by setting the field and needs
  // no ground at all.
  int GetSurfaceTypeAt(CLayer*, int, int) override { return surface; }
  int surface = 0;
};

class Presentation : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
    // Copied into a string so that TearDown can put the name back after the tests have used their
    // own file.
    m_savedSettings = GetSettingsFileName() != nullptr ? GetSettingsFileName() : "";
    // WriteVoiceOverOption writes to this same name; the two must stay alike, or the option would
    // never reach the game code.
    SetSettingsFileName("Tavrel.ini");
    CRecordingTestAction::ClearRuns();
    // Entry 0 of the sound list stands for no sound; models default to "Error.wav".
    Sox("Sounds/!None.wav", 100);
    Sox("Sounds/Error.wav", 200);
    Sox("Sounds/Step.wav", 300);
    Sox("Sounds/Clang.wav", 500);
    Sox("Sounds/Voice Overs/Briefing.wav", 700);
    Sox("Sounds/enemies/Growl.wav", 900);
    Sox("Levels/Hello.wav", 1100);
    // The count of six includes the files in "Voice Overs" and "enemies", so the subfolders are
    // read too. The level sound goes into a bank of its own.
    ASSERT_EQ(GetSoundBank().LoadFolder("Sounds", ".wav", ".ogg"), 6);
    ASSERT_EQ(GetLevelSoundBank().LoadFolder("Levels", ".wav", ".ogg"), 1);
    WriteModel("Walker", {"Idle", "Walk", "Open", "Wave"});
    ModelTest::SetModelTable({"Walker"});
    m_layer = std::make_unique<CBothBanksHearingLayer>();
    m_layer->SetGameContext(&m_game);
  }

  void TearDown() override
  {
    // The layer and its entities go before the model table and the banks they refer to.
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    GetSoundBank().Clear();
    GetLevelSoundBank().Clear();
    SetSettingsFileName(m_savedSettings.c_str());
    CSoundTest::TearDown();
  }

  // Makes a mono 16-bit tone of 0.2 seconds with the sox program, which must be installed. The
  // path needs a slash, since the part before the last one is created as the folder. The quotes
  // keep names with blanks in one piece; a name containing a single quote would break the command.
  static void Sox(const std::string& path, int frequency)
  {
    const std::string folder = path.substr(0, path.rfind('/'));
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string command =
        "sox -n -r 22050 -c 1 -b 16 '" + path + "' synth 0.2 sine " + std::to_string(frequency) + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  static void WriteModel(const char* name, std::initializer_list<const char*> sequences)
  {
    CModel model;
    model.ResetProperties();
    model.SetModelName(name);
    for (const char* sequence : sequences) {
      // "Idle" has a single frame and the others have four at 10 per second, so they last 0.4
      // seconds and their frames run from 0 to 3.
      const bool moves = std::string(sequence) != "Idle";
      model.AddSequence(sequence, ModelTest::MakeSequence(1, moves ? 4 : 1, 10.0f));
    }
    model.SetPropertyFromText("Bounds Poly", "-3, -3, 3, -3, 3, 3, -3, 3", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, ("Cache/Models/" + std::string(name) + ".mdl16").c_str()));
  }

  // Model 1 is "Walker", the only entry of the table. The model is set before the sequence,
  // because the sequence is looked up by name among those of the model.
  CEntityAnimated* AddWalker(const char* name, float x, float y, const char* sequence = "Idle")
  {
    auto* entity = new CEntityAnimated();
    entity->ResetProperties();
    entity->SetName(name);
    entity->SetModel(1);
    entity->SetPosition(x, y);
    entity->SetFlags(kLivePart);
    EXPECT_TRUE(entity->SetSequence(sequence));
    EXPECT_TRUE(m_layer->CLayer::AddPart(entity));
    return entity;
  }

  static int Sound(const char* name) { return GetSoundBank().FindIndex(name, -1); }
  static CSoundSample* Sample(const char* name) { return GetSoundBank().FindSample(name); }

  // Turns a missing name into empty text, as building a string from a null pointer is not allowed.
  static std::string Sequence(const CEntityAnimated* entity)
  {
    const char* name = entity->GetCurrentSequenceName();
    return name != nullptr ? name : "";
  }

  // Stops after 100 updates, or ten seconds of game time, so a behaviour that never ends fails the
  // checks that follow instead of hanging the test.
  static void UpdateUntilIdle(CEntityAnimated* entity)
  {
    for (int i = 0; i < 100 && entity->GetBehaviorStack().GetCount() != 0; ++i) {
      entity->Update(0.1f);
    }
  }

  // Writes the option as another program would: Python's configparser.
  static void WriteVoiceOverOption(int value)
  {
    const std::string script = "import configparser\n"
                               "c = configparser.ConfigParser()\n"
                               "c.optionxform = str\n"
                               "c.read('Tavrel.ini')\n"
                               "c.setdefault('Options', {})\n"
                               "c['Options']['Play Voiceovers'] = '" +
                               std::to_string(value) +
                               "'\n"
                               "with open('Tavrel.ini', 'w') as f:\n"
                               "    c.write(f)\n";
    WriteFile("write_option.py", script);
    ASSERT_EQ(std::system("python3 write_option.py"), 0);
  }

  bool Run(CAction& action, CLayerPart* trigger = nullptr, CLayerPart* instigator = nullptr)
  {
    return CAction::RunNamed(&action, m_layer.get(), trigger, nullptr, instigator, "test");
  }

  // Declared first and so destroyed last, after the layer and everything drawn from the models.
  CScreenDepthScope m_screen{16};
  CKitGame m_game;
  std::unique_ptr<CBothBanksHearingLayer> m_layer;
  std::string m_savedSettings;
};

// The position is a name, by default that of the trigger. Exactly one matching part makes the
// sound positional and sends it through the layer; with two matches the sample is played directly,
// without a position.
TEST_F(Presentation, APlayedSoundGoesToTheOnePartNamedElseEverywhere)
{
  CFreeRangePoly* console = m_layer->AddPart("Console", 100.0f, 100.0f);
  m_layer->AddPart("Twin", 200.0f, 100.0f);
  m_layer->AddPart("Twin", 300.0f, 100.0f);
  CPlaySoundAction play;
  play.ResetProperties();
  play.SetSound(Sound("Clang.wav"));
  EXPECT_TRUE(Run(play, console));
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{"Console Clang.wav"}) << "the default position is the trigger";
  // The recording layer took the request, so the sample itself was not started.
  EXPECT_FALSE(Sample("Clang.wav")->IsPlaying());

  m_layer->heard.clear();
  play.SetPosition("Twin");
  EXPECT_TRUE(Run(play, console));
  EXPECT_TRUE(m_layer->heard.empty());
  EXPECT_TRUE(Sample("Clang.wav")->IsPlaying()) << "two parts named: played without a position";
  EXPECT_FALSE(Sample("Clang.wav")->Is3D());
}

// Growl.wav counts as a voice-over although it lies in "enemies", so the option mutes it together
// with the briefing and the level's own sound; only the footstep is left. The settings file is
// rewritten between runs with nothing reloaded by hand, so the actions have to look at it each
// time they play.
TEST_F(Presentation, TheVoiceOverOptionIsReadAtEachPlay)
{
  CFreeRangePoly* console = m_layer->AddPart("Console", 100.0f, 100.0f);
  CPlaySoundAction briefing;
  briefing.ResetProperties();
  briefing.SetSound(Sound("Voice Overs/Briefing.wav"));
  CPlaySoundAction growl;
  growl.ResetProperties();
  growl.SetSound(Sound("enemies/Growl.wav"));
  CPlaySoundAction step;
  step.ResetProperties();
  step.SetSound(Sound("Step.wav"));
  CPlayVOAction hello;
  hello.ResetProperties();
  hello.SetVO(GetLevelSoundBank().FindIndex("Hello.wav", -1));
  ASSERT_TRUE(CPlaySoundAction::IsVoiceOver(Sound("enemies/Growl.wav")));

  for (CAction* action :
       {static_cast<CAction*>(&briefing), static_cast<CAction*>(&growl), static_cast<CAction*>(&step)}) {
    EXPECT_TRUE(Run(*action, console));
  }
  EXPECT_TRUE(Run(hello, console));
  EXPECT_EQ(m_layer->heard, (std::vector<std::string>{"Console Voice Overs/Briefing.wav", "Console enemies/Growl.wav",
                                                      "Console Step.wav"}));
  EXPECT_TRUE(GetLevelSoundBank().GetSample(0)->IsPlaying()) << "not positional: played without a position";

  WriteVoiceOverOption(0);
  // The first pass left this sample playing. Without the stop, the check that the muted voice-over
  // is silent could see the earlier play.
  GetLevelSoundBank().GetSample(0)->Stop();
  m_layer->heard.clear();
  for (CAction* action : {static_cast<CAction*>(&briefing), static_cast<CAction*>(&growl), static_cast<CAction*>(&step),
                          static_cast<CAction*>(&hello)}) {
    EXPECT_TRUE(Run(*action, console)) << "a muted sound still succeeds";
  }
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{"Console Step.wav"});
  EXPECT_FALSE(GetLevelSoundBank().GetSample(0)->IsPlaying());

  WriteVoiceOverOption(1);
  m_layer->heard.clear();
  // When positional, the voice-over goes to the trigger part through the layer. The run after it
  // has no trigger, so the sample is played directly instead.
  hello.SetPlayPositional(true);
  EXPECT_TRUE(Run(hello, console));
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{"Console Hello.wav"});
  m_layer->heard.clear();
  EXPECT_TRUE(Run(hello));
  EXPECT_TRUE(m_layer->heard.empty()) << "positional without a trigger part plays without a position";
  EXPECT_TRUE(GetLevelSoundBank().GetSample(0)->IsPlaying());
}

// Metal is listed twice, and the first entry, Clang.wav, is the one chosen. Grass has its own
// entry, and -1 matches none, so the default sound is played.
TEST_F(Presentation, TheFirstMatchingSurfaceSpecializationWins)
{
  for (const char* surface : {"Metal", "Grass"}) {
    // The surface list is global and may already hold these names, so they are added only when
    // missing.
    if (GetSurfaceTypeList()->Find(surface) < 0) {
      GetSurfaceTypeList()->AddName(surface);
    }
  }
  const int metal = GetSurfaceTypeList()->Find("Metal");
  const int grass = GetSurfaceTypeList()->Find("Grass");
  CFreeRangePoly* walker = m_layer->AddPart("Walker", 100.0f, 100.0f);
  CFixedGroundSoundAction footstep;
  footstep.ResetProperties();
  footstep.SetDefaultSound(Sound("Step.wav"));
  footstep.AddSpecialization(metal, Sound("Clang.wav"));
  footstep.AddSpecialization(metal, Sound("enemies/Growl.wav"));
  footstep.AddSpecialization(grass, Sound("enemies/Growl.wav"));
  footstep.surface = metal;
  EXPECT_TRUE(Run(footstep, walker));
  footstep.surface = grass;
  EXPECT_TRUE(Run(footstep, walker));
  footstep.surface = -1;
  EXPECT_TRUE(Run(footstep, walker));
  EXPECT_EQ(m_layer->heard,
            (std::vector<std::string>{"Walker Clang.wav", "Walker enemies/Growl.wav", "Walker Step.wav"}));
  m_layer->heard.clear();
  // The name matches no part, so there is no place from which to take a surface.
  footstep.SetRelativeTo("Nobody");
  EXPECT_TRUE(Run(footstep, walker)) << "no part: true without a sound";
  EXPECT_TRUE(m_layer->heard.empty());

  // The list survives both forms.
  CPlaySoundBySurfaceTypeAction copy;
  copy.ResetProperties();
  ObjectFromText(&copy, ObjectToText(&footstep));
  // ChooseSound gives the sound for a surface without a layer or a part, so the copy can be
  // checked without running it.
  EXPECT_EQ(copy.ChooseSound(metal), Sound("Clang.wav"));
  EXPECT_EQ(copy.ChooseSound(-1), Sound("Step.wav"));
}

// The guard walks before each case. "Previous Sequence" brings back "Walk", "Set Sequence" goes to
// the named end sequence "Open", and the other two stay in "Wave" on frame 3 or 0.
TEST_F(Presentation, AnAnimationEndsAsWhenDoneSays)
{
  struct SCase {
    const char* whenDone;
    const char* reverse;
    const char* sequence;
    float frame;
  };
  const SCase cases[] = {
      {"Previous Sequence", "0", "Walk", 0.0f},
      {"Stop on last frame", "1", "Wave", 3.0f},
      {"Return to First Frame", "0", "Wave", 0.0f},
      {"Set Sequence", "0", "Open", 0.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.whenDone);
    CEntityAnimated* guard = AddWalker("Guard", 100.0f, 100.0f, "Walk");
    CPlayAnimationAction wave;
    wave.ResetProperties();
    ObjectFromText(&wave, std::string("CPlayAnimationAction\r\n{\r\n\tAnimation=Wave\r\n\tTarget Name=Guard\r\n"
                                      "\tWhen Done=") +
                              c.whenDone + "\r\n\tEnd Sequence Name=Open\r\n\tPlay In Reverse=" + c.reverse +
                              "\r\n}\r\n");
    EXPECT_TRUE(Run(wave));
    // Running the action only puts a behaviour on the entity's stack; the checks expect "Wave"
    // after one update.
    guard->Update(0.1f);
    EXPECT_EQ(Sequence(guard), "Wave");
    UpdateUntilIdle(guard);
    EXPECT_EQ(Sequence(guard), c.sequence);
    // The current frame can lie between two whole frames, so only its whole part is compared.
    EXPECT_FLOAT_EQ(std::floor(guard->GetCurrentFrame()), c.frame);
    // Removed so that the next case has only one part named "Guard".
    m_layer->RemoveAndDeletePart(guard);
  }
  CPlayAnimationAction missing;
  missing.ResetProperties();
  ObjectFromText(&missing, "CPlayAnimationAction\r\n{\r\n\tAnimation=Dance\r\n\tTarget Name=Guard\r\n}\r\n");
  CEntityAnimated* guard = AddWalker("Guard", 100.0f, 100.0f);
  EXPECT_TRUE(Run(missing)) << "a missing sequence pushes nothing and still succeeds";
  EXPECT_EQ(guard->GetBehaviorStack().GetCount(), 0u);
}

TEST_F(Presentation, SequencesAreSetAndCheckedByName)
{
  CEntityAnimated* door = AddWalker("Door", 100.0f, 100.0f);
  CSetCurSequenceAction set;
  set.ResetProperties();
  ObjectFromText(&set, "CSetCurSequenceAction\r\n{\r\n\tAnimation=Open\r\n\tTarget Name=Door\r\n}\r\n");
  EXPECT_TRUE(Run(set));
  EXPECT_EQ(Sequence(door), "Open");

  CCheckCurSequenceAction check;
  check.ResetProperties();
  // The blanks and the small letter are deliberate: the check has to match "Open" regardless of
  // case and surrounding blanks.
  ObjectFromText(&check, "CCheckCurSequenceAction\r\n{\r\n\tTarget Name=Door\r\n\tAnimation= open \r\n}\r\n");
  EXPECT_TRUE(Run(check));
  ObjectFromText(&check, "CCheckCurSequenceAction\r\n{\r\n\tTarget Name=Door\r\n\tAnimation=Idle\r\n}\r\n");
  EXPECT_FALSE(Run(check));

  m_game.debugMessages.clear();
  // The name is given under the key "Sequence" here and "Animation" above. The message quoting
  // "Fly" shows that both keys reach the same setting.
  ObjectFromText(&set, "CSetCurSequenceAction\r\n{\r\n\tSequence=Fly\r\n\tTarget Name=Door\r\n}\r\n");
  EXPECT_FALSE(Run(set));
  ASSERT_FALSE(m_game.debugMessages.empty());
  EXPECT_NE(m_game.debugMessages.front().find("Unable to set the curSequence to Fly"), std::string::npos);
}

// A new action holds -1, which is none of the listed methods. Both the text and the binary form
// must carry that value through unchanged instead of turning it into the first entry, "Debug",
// which is 0.
TEST_F(Presentation, ANewPrintActionRoundTripsItsUnlistedDisplayMethod)
{
  CPrintAction print;
  print.ResetProperties();
  EXPECT_EQ(print.GetDisplayMethod(), -1);
  print.SetText("Hello");
  const std::string text = ObjectToText(&print);
  CPrintAction fromText;
  fromText.ResetProperties();
  ObjectFromText(&fromText, text);
  EXPECT_EQ(fromText.GetDisplayMethod(), -1);
  EXPECT_EQ(ObjectToText(&fromText), text);
  const std::string binary = ObjectToBinary(&print);
  CPrintAction fromBinary;
  fromBinary.ResetProperties();
  ASSERT_TRUE(ObjectFromBinary(&fromBinary, binary));
  EXPECT_EQ(fromBinary.GetDisplayMethod(), -1);
  EXPECT_EQ(ObjectToBinary(&fromBinary), binary);
  ObjectFromText(&fromText, "CPrintAction\r\n{\r\n\tDisplay Method=Debug\r\n}\r\n");
  EXPECT_EQ(fromText.GetDisplayMethod(), 0);
  // The original still has the method -1, and running it succeeds nevertheless.
  EXPECT_TRUE(Run(print));
}

TEST_F(Presentation, AVoiceOverActionRoundTripsBeforeAnyLevelIsRead)
{
  // With the bank empty there are no names to match, so writing and reading must cope without
  // finding any sound.
  GetLevelSoundBank().Clear();
  CPlayVOAction hello;
  hello.ResetProperties();
  const std::string text = ObjectToText(&hello);
  CPlayVOAction fromText;
  fromText.ResetProperties();
  ObjectFromText(&fromText, text);
  EXPECT_EQ(ObjectToText(&fromText), text);
  const std::string binary = ObjectToBinary(&hello);
  CPlayVOAction fromBinary;
  fromBinary.ResetProperties();
  ASSERT_TRUE(ObjectFromBinary(&fromBinary, binary));
  EXPECT_EQ(ObjectToBinary(&fromBinary), binary);
  EXPECT_TRUE(Run(hello)) << "nothing to play";
}

// A voice-over is read while its action is loaded (the after-load pass of
// the tree that holds it, as a map's), not at its first play; muted
// voice-overs stay unread.
TEST_F(Presentation, AVoiceOverIsLoadedWithItsActionNotAtItsFirstPlay)
{
  // The cases pair the voice-over option with whether loading the action should read the sound.
  struct {
    int option;
    bool loaded;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    WriteVoiceOverOption(c.option);
    // Clearing and refilling the bank gives each case a sample that has not been read; otherwise
    // the second case would meet the one loaded by the first.
    GetLevelSoundBank().Clear();
    ASSERT_EQ(GetLevelSoundBank().LoadFolder("Levels", ".wav", ".ogg"), 1);
    CMultipleActionsAction saved;
    saved.ResetProperties();
    auto* hello = new CPlayVOAction;
    hello->ResetProperties();
    hello->SetVO(GetLevelSoundBank().FindIndex("Hello.wav", -1));
    // The action is nested in a list so that the after-load pass has to travel from the list down
    // to its child.
    saved.AppendAction(hello);
    const std::string text = ObjectToText(&saved);

    CMultipleActionsAction loaded;
    loaded.ResetProperties();
    ObjectFromText(&loaded, text);
    CSoundSample* sample = GetLevelSoundBank().GetSample(0);
    ASSERT_NE(sample, nullptr);
    EXPECT_FALSE(sample->IsLoaded()) << "the bank defers its sounds";
    // Called by hand, because reading the text alone does not load the sound, as the check before
    // this shows.
    loaded.AfterLoad();
    EXPECT_EQ(sample->IsLoaded(), c.loaded);
    // Pending is the opposite of loaded: with the option at 0 the sample remains pending.
    EXPECT_NE(sample->IsPending(), c.loaded);
  }
  // The last case muted the voice-overs, so they are switched on again here.
  WriteVoiceOverOption(1);
}

TEST_F(Presentation, AShakeCopiesTimeAndEnvelopeIntoTheLayer)
{
  CShakeScreenAction shake;
  shake.ResetProperties();
  ObjectFromText(&shake,
                 "CShakeScreenAction\r\n{\r\n\tTime to Shake=2.5\r\n\tPixels To Shake=CLengthEnvelope\r\n\t{\r\n"
                 "\t\tStart Value=6\r\n\t}\r\n}\r\n");
  EXPECT_FLOAT_EQ(shake.GetPixelsToShake().GetStartValue(), 6.0f);
  EXPECT_TRUE(Run(shake));
  EXPECT_FLOAT_EQ(m_layer->GetRecord().GetShakeTime(), 2.5f);
  EXPECT_FLOAT_EQ(m_layer->GetRecord().GetMaxShakeTime(), 2.5f);
  EXPECT_FLOAT_EQ(m_layer->GetRecord().GetPixelsToShake().GetStartValue(), 6.0f);
  // The second run replaces the first instead of adding to it: the shake time becomes 1.0 and not
  // 3.5, and the envelope starts at 3 instead of 6.
  shake.SetTimeToShake(1.0f);
  shake.GetPixelsToShake().SetStartValue(3.0f);
  EXPECT_TRUE(Run(shake));
  EXPECT_FLOAT_EQ(m_layer->GetRecord().GetShakeTime(), 1.0f);
  EXPECT_FLOAT_EQ(m_layer->GetRecord().GetPixelsToShake().GetStartValue(), 3.0f);
}

// Without a behaviour to copy, the action fails and leaves the stack alone. With one, it pushes a
// copy and keeps its own, so the pointer on top of the stack must differ from the one given to the
// action.
TEST_F(Presentation, AnEffectIsACopyPushedOnAnimatedEntitiesOnly)
{
  CEntityAnimated* guard = AddWalker("Guard", 100.0f, 100.0f);
  CFreeRangePoly* plain = m_layer->AddPart("Plain", 200.0f, 100.0f);
  CAddEffectAction warp;
  warp.ResetProperties();
  warp.SetWhoToWarp("Guard");
  EXPECT_FALSE(Run(warp)) << "no behaviour: nothing pushed";
  EXPECT_EQ(guard->GetBehaviorStack().GetCount(), 0u);

  auto* behavior = new CTestWarpBehavior();
  warp.SetWarpBehavior(behavior);
  warp.SetWarpSound(Sound("Clang.wav"));
  EXPECT_TRUE(Run(warp));
  ASSERT_EQ(guard->GetBehaviorStack().GetCount(), 1u);
  EXPECT_NE(guard->GetBehaviorStack().GetTop(), behavior) << "a copy";
  EXPECT_EQ(guard->GetBehaviorStack().GetPriority(), BlockingPrioritySouldComplete);
  EXPECT_EQ(m_layer->heard, std::vector<std::string>{"Guard Clang.wav"});

  // A plain part is no animated entity and has no behaviour stack to push on, so the run fails.
  warp.SetWhoToWarp("Plain");
  EXPECT_FALSE(Run(warp));
  (void)plain;
}

TEST_F(Presentation, TheTwentySixEnvironmentsReachTheDevice)
{
  // The position in this array is the number that the action stores and the device has to report,
  // so the order must not change.
  const char* names[] = {"Generic",    "Padded Cell",    "Room",        "Bathroom",   "Living Room", "Stone Room",
                         "Auditorium", "Concert Hall",   "Cave",        "Arena",      "Hangar",      "Carpeted Hallway",
                         "Hallway",    "Stone Corridor", "Alley",       "Forest",     "City",        "Mountains",
                         "Quarry",     "Plain",          "Parking Lot", "Sewer Pipe", "Under Water", "Drugged",
                         "Dizzy",      "Psychotic"};
  CChangeSoundEnvironmentTypeAction change;
  change.ResetProperties();
  EXPECT_EQ(change.GetEnvironmentType(), 0);
  // Counts down because the action starts at 0: going up, the first step would pass even if the
  // name had been ignored. It also ends on 0, which leaves the device on "Generic".
  for (int i = 25; i >= 0; --i) {
    SCOPED_TRACE(names[i]);
    ObjectFromText(&change, std::string("CChangeSoundEnvironmentTypeAction\r\n{\r\n\tEnvironment Type=") + names[i] +
                                "\r\n}\r\n");
    EXPECT_EQ(change.GetEnvironmentType(), i);
    EXPECT_TRUE(Run(change));
    EXPECT_EQ(Device().GetEAXEnvironment(), i);
  }
}

} // namespace
