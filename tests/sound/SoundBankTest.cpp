/*
 * Tests banks that list the sounds of a folder, and the list that keeps several banks in numbered
 * slots. LoadFolder collects the files with the given extensions and sorts them; names are then
 * looked up without regard to case and with wav and ogg taken as equal. Entries are loaded
 * deferred, so a sound is decoded at its first play, from its file or from memory if it was
 * preloaded. The fixture empties its own bank and the shared list before the base class tears
 * down.
 */
#include "sound/SoundBank.h"
#include "kit/sound/SoundTestSupport.h"

#include "core/FileHandle.h"
#include "core/NameTree.h"
#include "core/SettingsFile.h"
#include "sound/SoundBankList.h"
#include "sound/SoundSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

class SoundBanks : public CSoundTest
{
protected:
  void SetUp() override
  {
    CSoundTest::SetUp();
    ASSERT_TRUE(m_started);
  }

  void TearDown() override
  {
    m_bank.Clear();
    // The list is shared by the whole process. Reset lets the next test count slots from 0 again,
    // which Clear would not do, as it keeps the slots.
    GetSoundBankList().Reset();
    CSoundTest::TearDown();
  }

  // Each sound has 2205 mono 16-bit frames, which is 4410 bytes once decoded. Names ending in .ogg
  // get the same WAV content, which is enough for listing and lookup.
  static void WriteSound(const std::string& path) { WriteWav(path, 1, 16, 22050, 2205); }

  CSoundBank m_bank{"Test"};
};

struct SLookupCase {
  const char* request;
  const char* found; // null: not found
};

TEST_F(SoundBanks, NamesAreFoundWithoutRegardToCaseAndAcrossWavAndOgg)
{
  WriteSound("Bank/door.wav");
  WriteSound("Bank/Shot.ogg");
  WriteSound("Bank/Sub/Deep.wav");
  WriteSound("Bank/notes.txt");
  // Four files are written but three are listed: notes.txt has neither extension.
  ASSERT_EQ(m_bank.LoadFolder("Bank", ".wav", ".ogg"), 3);
  // The extension may be the other one of the pair, but it may not be left out, so "door" finds
  // nothing. A bare file name also finds an entry in a subfolder, while a request that names a
  // folder must match the folder too: "Other/Deep.ogg" fails although "Deep.wav" succeeds.
  const SLookupCase cases[] = {
      {"door.wav", "door.wav"},         {"Door.WAV", "door.wav"},
      {"door.ogg", "door.wav"},         {"DOOR.OGG", "door.wav"},
      {"shot.wav", "Shot.ogg"},         {"Shot.ogg", "Shot.ogg"},
      {"sub/deep.wav", "Sub/Deep.wav"}, {"Deep.wav", "Sub/Deep.wav"}, // by the file-name part
      {"sub/deep.ogg", "Sub/Deep.wav"}, {"Other/Deep.ogg", nullptr},
      {"notes.txt", nullptr},           {"door", nullptr},
      {"missing.wav", nullptr},         {"", nullptr},
  };
  for (const SLookupCase& c : cases) {
    SCOPED_TRACE(c.request);
    const int index = m_bank.FindIndex(c.request, -1);
    if (c.found == nullptr) {
      EXPECT_EQ(index, -1);
      EXPECT_EQ(m_bank.FindSample(c.request), nullptr);
      EXPECT_EQ(m_bank.PlaySound(c.request), nullptr);
      EXPECT_EQ(m_bank.GetPathOf(c.request), "");
      continue;
    }
    ASSERT_NE(index, -1);
    // The bank answers in the spelling of the file on disk, not in that of the request.
    EXPECT_STREQ(m_bank.GetName(index), c.found);
    EXPECT_EQ(m_bank.GetPathOf(c.request), std::string("Bank/") + c.found);
    CSoundSample* sample = m_bank.FindSample(c.request);
    ASSERT_NE(sample, nullptr);
    // The sample carries its index in the bank, so a caller that holds only the sample can get
    // back to the entry.
    EXPECT_EQ(sample->GetUserIndex(), index);
  }
  EXPECT_EQ(m_bank.Find("DOOR.ogg"), m_bank.FindIndex("door.wav", -1)); // as property lookups see it
}

TEST_F(SoundBanks, EntriesAreSortedWithoutRegardToCaseWithTheirTree)
{
  // Written out of order and in mixed case. A plain byte comparison would put "C.wav" and
  // "Doors/Open.wav" before "a.ogg", since capitals come before small letters.
  for (const char* name : {"b.wav", "C.wav", "a.ogg", "Doors/Open.wav"}) {
    WriteSound(std::string("Sfx/") + name);
  }
  // Extensions are accepted without the dot as well as with it.
  ASSERT_EQ(m_bank.LoadFolder("Sfx", "wav", "ogg"), 4);
  EXPECT_STREQ(m_bank.GetName(0), "a.ogg");
  EXPECT_STREQ(m_bank.GetName(1), "b.wav");
  EXPECT_STREQ(m_bank.GetName(2), "C.wav");
  EXPECT_STREQ(m_bank.GetName(3), "Doors/Open.wav");
  // Index 4 is one past the end; it gives null here and an empty path below.
  EXPECT_EQ(m_bank.GetName(4), nullptr);
  EXPECT_EQ(m_bank.GetFolderPath(), "Sfx/");
  EXPECT_EQ(m_bank.GetPath(2), "Sfx/C.wav");
  EXPECT_EQ(m_bank.GetPath(4), "");
  ASSERT_NE(m_bank.GetNameTree(), nullptr);
  EXPECT_NE(m_bank.GetNameTree()->FindFolder("doors"), nullptr);
  // Each entry plays its own file.
  EXPECT_EQ(m_bank.GetSample(2)->GetPendingName(), "Sfx/C.wav");
}

TEST_F(SoundBanks, AFolderWithoutSoundsGivesAnEmptyBankThatDoesNothing)
{
  WriteSound("Quiet/readme.txt");
  EXPECT_EQ(m_bank.LoadFolder("Quiet", ".wav", ".ogg"), 0);
  // A folder that does not exist gives 0 just like one without sounds, and the second extension
  // may be null.
  EXPECT_EQ(m_bank.LoadFolder("Missing", ".wav", nullptr), 0);
  EXPECT_EQ(m_bank.GetCount(), 0);
  EXPECT_EQ(m_bank.GetName(0), nullptr);
  EXPECT_EQ(m_bank.FindIndex("Error.wav", -1), -1);
  EXPECT_EQ(m_bank.PlaySound("Error.wav"), nullptr);
  EXPECT_EQ(m_bank.PlaySoundAt(0), nullptr);
  EXPECT_EQ(m_bank.CreateCopy(0), nullptr);
  EXPECT_EQ(m_bank.GetPathOf("Error.wav"), "");
  // These two calls have no result to check; they only have to return on an empty bank.
  m_bank.PreloadAll();
  m_bank.PlayEntry(0);
}

TEST_F(SoundBanks, TheGameBankListsTheDefaultSoundUntilItsFolderLoads)
{
  CSoundBank& game = GetSoundBank();
  // Until a folder is loaded, the game bank has a name to show but no sound behind it, so playing
  // it gives null.
  ASSERT_EQ(game.GetCount(), 1);
  EXPECT_STREQ(game.GetName(0), "Error.wav");
  EXPECT_EQ(game.PlaySound("Error.wav"), nullptr);
  EXPECT_EQ(GetSoundList(), &game);
  WriteSound("Sounds/Beep.wav");
  // Loading replaces the default entry instead of adding to it: the count stays 1 and index 0 is
  // now the file.
  EXPECT_EQ(game.LoadFolder("Sounds", ".wav", ".ogg"), 1);
  EXPECT_STREQ(game.GetName(0), "Beep.wav");
  EXPECT_EQ(GetLevelSoundBank().GetCount(), 0);
}

TEST_F(SoundBanks, TheGameBankPreloadsWhenTheSettingAsks)
{
  WriteSound("Sounds/Beep.wav");
  WriteSound("Sounds/Hum.ogg");
  // The two rounds load the same folder again, and the count of 2 in both shows that a load starts
  // from an empty bank.
  for (int preload : {0, 1}) {
    SCOPED_TRACE(preload);
    ASSERT_TRUE(WriteSettingInt(GetSettingsFileName(), "Options", "Pre-load all sounds", preload));
    LoadGameSoundBank();
    ASSERT_EQ(GetSoundBank().GetCount(), 2);
    const std::string pending = GetSoundBank().FindSample("Hum.ogg")->GetPendingName();
    // A pending name that parses as a memory stream path means that the file has been read ahead;
    // otherwise it is still the path on disk.
    EXPECT_EQ(ParseMemoryStreamPath(pending.c_str()) != nullptr, preload == 1) << pending;
  }
}

TEST_F(SoundBanks, ABankOfFiveHundredFilesDecodesNothingBeforeTheFirstPlay)
{
  for (int i = 0; i < 500; ++i) {
    WriteSound("Many/Sound" + std::to_string(i) + ".wav");
  }
  ASSERT_EQ(m_bank.LoadFolder("Many", ".wav", ".ogg"), 500);
  // Listing 500 files costs no sound memory, since every entry is only pending.
  EXPECT_EQ(Device().GetLoadedBytes(), 0u);
  for (int i = 0; i < 500; ++i) {
    ASSERT_TRUE(m_bank.GetSample(i)->IsPending()) << i;
    ASSERT_FALSE(m_bank.GetSample(i)->IsLoaded()) << i;
  }
  CSoundSample* played = m_bank.PlaySound("Sound123.wav");
  ASSERT_NE(played, nullptr);
  EXPECT_TRUE(played->IsLoaded());
  EXPECT_TRUE(played->IsPlaying());
  // Just the one played sound was decoded: 2205 frames of 2 bytes.
  EXPECT_EQ(Device().GetLoadedBytes(), 2u * 2205);
}

TEST_F(SoundBanks, PreloadReadsFilesIntoMemoryStreamPaths)
{
  WriteSound("Pre/One.wav");
  WriteSound("Pre/Two.wav");
  WriteSound("Pre/Three.wav");
  ASSERT_EQ(m_bank.LoadFolder("Pre", ".wav", ".ogg"), 3);
  m_bank.PreloadSound("two.WAV");
  // Preloading swaps the pending name for a memory path. It does not decode, and it leaves the
  // other entries alone, as the next check shows.
  const std::string memoryPath = m_bank.FindSample("Two.wav")->GetPendingName();
  EXPECT_NE(ParseMemoryStreamPath(memoryPath.c_str()), nullptr) << memoryPath;
  EXPECT_EQ(m_bank.FindSample("One.wav")->GetPendingName(), "Pre/One.wav");
  m_bank.PreloadAll();
  // With the files gone, a play can succeed only from the bytes held in memory.
  std::filesystem::remove_all("Pre");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(m_bank.GetName(i));
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(m_bank.GetSample(i)->GetPendingName().rfind("~CFileBuf 0x", 0), 0u);
    CSoundSample* sample = m_bank.PlaySoundAt(i);
    EXPECT_TRUE(sample->IsLoaded()); // decoded from memory, the files are gone
  }
  EXPECT_EQ(Device().GetLoadedBytes(), 3u * 2 * 2205);
}

TEST_F(SoundBanks, TwoCopiesOfOneEntryPlayTogether)
{
  WriteSound("Fx/Shot.wav");
  ASSERT_EQ(m_bank.LoadFolder("Fx", ".wav", ".ogg"), 1);
  // Each copy is a sample with its own playing state, so one entry can be heard twice at the same
  // time.
  CSoundSample* first = m_bank.CreateCopy(0);
  CSoundSample* second = m_bank.CreateCopy(0);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_NE(first, second);
  EXPECT_FALSE(m_bank.GetSample(0)->IsLoaded()); // copies of a deferred sound complete at first play
  first->Play(0);
  second->Play(0);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(Device().CountPlaying(0), 2);
  // The copies are deleted by the test, through the device, and not by clearing the bank.
  Device().DeleteSample(first);
  Device().DeleteSample(second);
  EXPECT_EQ(m_bank.CreateCopy(1), nullptr);
}

TEST_F(SoundBanks, OneFolderInTwoSpellingsIsLoadedOnce)
{
  WriteSound("Voices/Ann/Hello.wav");
  CSoundBankList& banks = GetSoundBankList();
  const int first = banks.FindOrLoad("Voices/Ann");
  WriteSound("Voices/Ann/Bye.wav"); // a second load would list it
  // The second spelling must return the slot of the first and must not read the folder again; the
  // count of 1 below proves it, because Bye.wav was added in between.
  EXPECT_EQ(banks.FindOrLoad("voices/ANN"), first);
  EXPECT_EQ(banks.GetSlotCount(), 1);
  EXPECT_EQ(banks.GetSoundCount(first), 1);
  EXPECT_STREQ(banks.GetSoundName(first, 0), "Hello.wav");
  // Lookups through the list follow the same rules for case and extension as a single bank.
  EXPECT_EQ(banks.GetSoundPath(first, "hello.ogg"), "Voices/Ann/Hello.wav");
  EXPECT_NE(banks.PlaySound(first, "Hello.wav"), nullptr);
}

TEST_F(SoundBanks, RemovingABankKeepsTheIndicesOfTheOthers)
{
  CSoundBankList& banks = GetSoundBankList();
  for (const char* folder : {"V0", "V1", "V2"}) {
    WriteSound(std::string(folder) + "/" + folder + ".wav");
  }
  ASSERT_EQ(banks.FindOrLoad("V0"), 0);
  ASSERT_EQ(banks.FindOrLoad("V1"), 1);
  ASSERT_EQ(banks.FindOrLoadAndPreload("V2"), 2);
  // Callers keep slot numbers, so removing a bank leaves its slot empty instead of moving V2 down
  // to 1. An empty slot answers like a bank without sounds.
  banks.RemoveBank(1);
  EXPECT_STREQ(banks.GetSoundName(2, 0), "V2.wav");
  EXPECT_NE(banks.PlaySoundAt(2, 0), nullptr);
  EXPECT_EQ(banks.GetSoundName(1, 0), nullptr);
  EXPECT_EQ(banks.GetSoundCount(1), 0);
  EXPECT_EQ(banks.PlaySoundAt(1, 0), nullptr);
  EXPECT_EQ(banks.PlaySound(1, "V1.wav"), nullptr);
  EXPECT_EQ(banks.GetSoundPath(1, "V1.wav"), "");
  // Three slots exist, so 3 is the first index past the end. Out-of-range slots give empty
  // answers, and removing one does nothing.
  for (int beyond : {-1, 3, 100}) {
    EXPECT_EQ(banks.GetSoundCount(beyond), 0);
    EXPECT_EQ(banks.PlaySoundAt(beyond, 0), nullptr);
    banks.RemoveBank(beyond);
  }
  EXPECT_EQ(banks.FindOrLoad("V1"), 3); // a removed folder comes back in a new slot
  banks.Clear();
  // Clear empties the banks but keeps the slots: V0, the removed V1, V2 and the V1 that was loaded
  // again make 4.
  EXPECT_EQ(banks.GetSlotCount(), 4);
  EXPECT_EQ(banks.GetSoundCount(2), 0);
}

} // namespace
