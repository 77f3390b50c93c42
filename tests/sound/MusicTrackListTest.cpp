/*
 * Builds a shuffled track list from a folder of small files and looks names up in it, ignoring
 * case and trying the other of wav and ogg when a form is missing. Since the order is shuffled,
 * the tests go by name and not by position.
 */
#include "sound/MusicTrackList.h"
#include "core/FileSearch.h"

#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

namespace
{

class MusicTrackList : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    for (const char* name : {"Music/Title.ogg", "Music/Battle.OGG", "Music/Theme.wav", "Music/Notes.txt"}) {
      WriteFile(name, "x");
    }
    CFileSearchSpec spec;
    spec.Set("Music/", "wav");
    spec.AddExtension("ogg");
    m_tracks.Build(spec, kFileOrderShuffled, 0);
  }

  int Find(const char* name) { return m_tracks.FindTrack(name, -1); }
  // A null name becomes an empty string, because std::string cannot be built from null.
  std::string NameOf(const char* name) { return m_tracks.GetName(Find(name)) ? m_tracks.GetName(Find(name)) : ""; }

  CMusicTrackList m_tracks;
};

TEST_F(MusicTrackList, HoldsTheFoldersWaveAndOggFilesByTheirNames)
{
  EXPECT_EQ(m_tracks.GetCount(), 3);
  EXPECT_EQ(NameOf("title.OGG"), "Title.ogg");
  EXPECT_EQ(NameOf("BATTLE.ogg"), "Battle.OGG");
  EXPECT_EQ(Find("Missing.ogg"), -1);
  EXPECT_EQ(Find("Title"), -1);
  EXPECT_EQ(Find("Notes.txt"), -1);
}

TEST_F(MusicTrackList, AMissingFormIsTriedInTheOther)
{
  EXPECT_EQ(NameOf("Battle.WAV"), "Battle.OGG");
  EXPECT_EQ(NameOf("Theme.ogg"), "Theme.wav");
  EXPECT_EQ(NameOf("Theme.wav"), "Theme.wav"); // found as it is
  // An mp3 name has no other form to try, though Title.ogg exists.
  EXPECT_EQ(Find("Title.mp3"), -1);
}

TEST_F(MusicTrackList, APreferredNameInTheOtherFormIsHandedOutNow)
{
  EXPECT_STREQ(m_tracks.GetNext("theme.OGG"), "Theme.wav");
  EXPECT_STREQ(m_tracks.GetCurrentName(), "Theme.wav");
}

} // namespace
