// The save and load screens over a "Save Game" folder filled with the
// description writer: the play-time texts, the list (its names, order and
// the cache folder's copy), what a chosen row shows, loading, deleting with
// the rows selected afterwards, saving under the first free name, the
// thumbnail's size and the beep of the revealed lines.

#include "kit/frontend/KitMenuGame.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "core/FileHandle.h"
#include "core/TextObjectFile.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/hooks/SavedGameAccess.h"
#include "frontend/orvane/OrvaneLoadGameMenu.h"
#include "frontend/orvane/OrvaneSaveGameMenu.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/LoadGameScreen.h"
#include "frontend/screens/SaveGameScreen.h"
#include "frontend/screens/SaveGameThumbnail.h"
#include "frontend/widgets/SlowTextLabel.h"
#include "frontend/widgets/TimeLabel.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/SaveGameDescription.h"
#include "missions/SaveGameListBox.h"
#include "missions/SaveGameTable.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "sound/SoundBank.h"
#include "ui/JEditField.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The game's side as the screens see it: each call is recorded; a save
// writes the game file, so that the next name is another one.
class CRecordingSavedGames : public CSavedGameAccess
{
public:
  // The object registers its own address for the screens to find, which is why it cannot be
  // copied. The destructor sets null rather than an earlier object, so only one should be alive at
  // a time.
  CRecordingSavedGames() { SetSavedGameAccess(this); }
  ~CRecordingSavedGames() override { SetSavedGameAccess(nullptr); }
  CRecordingSavedGames(const CRecordingSavedGames&) = delete;
  CRecordingSavedGames& operator=(const CRecordingSavedGames&) = delete;

  bool SaveGameFromScreen(const char* name, const char* label, const CFrame* thumbnail) override
  {
    calls.push_back(std::string("save ") + name + " " + label);
    // 0 stands for a save without a thumbnail, while the initial -1 means that no save has been
    // made.
    savedThumbnailWidth = thumbnail != nullptr ? thumbnail->GetWidth() : 0;
    CFileHandle file;
    return file.Open((std::string("Save Game/") + name + ".sav").c_str(), kOpenCreate | kOpenWrite | kOpenMakeFolders);
  }
  bool LoadSavedGame(const char* folder, const char* name) override
  {
    calls.push_back(std::string("load ") + folder + "/" + name);
    return loadSucceeds;
  }
  // Only the description file is removed. That is enough for the screen to lose the row, because
  // the tests' saves are listed from their .DSC files alone.
  bool DeleteSavedGame(const char* folder, const char* name) override
  {
    calls.push_back(std::string("delete ") + folder + "/" + name);
    const std::string base = std::string(folder) + "/" + name;
    return RemoveFile((base + ".DSC").c_str(), 0);
  }
  void ShowSavingStatus(const char* text, float seconds) override
  {
    // std::to_string writes six decimals, so 2 seconds are recorded as "2.000000".
    calls.push_back(std::string("status ") + text + " " + std::to_string(seconds));
  }
  void SetPlayfieldShown(bool shown) override { calls.push_back(shown ? "show" : "hide"); }
  // A negative viewWidth stands for no view at all and answers null; a width of 0 still gives a
  // frame, though an empty one. The caller owns the result.
  std::unique_ptr<CFrame> DrawPlayerView() override
  {
    if (viewWidth < 0) {
      return nullptr;
    }
    auto view = std::make_unique<CFrame>();
    view->Create(viewWidth, viewHeight, 16);
    return view;
  }

  std::vector<std::string> calls;
  bool loadSucceeds = true;
  int viewWidth = 640;
  int viewHeight = 480;
  int savedThumbnailWidth = -1;
};

// The number a mission is shown under, as the game object tells it: the
// number of its folder in the mission table.
class CTableMissionFlow : public CMissionFlow
{
public:
  CTableMissionFlow() { SetMissionFlow(this); }
  ~CTableMissionFlow() override { SetMissionFlow(nullptr); }
  CTableMissionFlow(const CTableMissionFlow&) = delete;
  CTableMissionFlow& operator=(const CTableMissionFlow&) = delete;

  void RequestGameFlow(CJWindow* /*window*/, int /*step*/) override {}
  void ResetTeamAndRespawn(const std::vector<int>& /*rosterIndices*/) override {}
  int GetMissionNumber(const CMissionDescription* description) const override
  {
    CMissionDescriptionTable& table = GetMissionDescriptionTable();
    for (int i = 0; i < table.GetEntryCount(); ++i) {
      // Entries are matched by the address of their description object, not by name. The null
      // check keeps a null description from matching an entry that has no object; both cases end
      // at 0.
      if (description != nullptr && table.GetEntryRecord(i).object == description) {
        return table.GetMissionNumber(i);
      }
    }
    return 0;
  }
  float GetDisplayedMissionTime() override { return 0.0f; }
  CObjectivesList* GetPlayerObjectives() override { return nullptr; }
};

// The observer receives nothing but the sound's name, so the record has to be global. SetUp clears
// it for each test.
std::vector<std::string> g_playedSounds;

void RecordPlayedSound(const char* name)
{
  g_playedSounds.emplace_back(name);
}

class SaveLoadScreensTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    const CColor grey(80, 80, 80, 255);
    const CColor button(30, 120, 30, 255);
    ListPictures({{"Load Game/Background", 640, 480, grey},
                  {"Load Game/Load Default", 60, 20, button},
                  {"Load Game/Exit Default", 60, 20, button},
                  {"Load Game/Delete Default", 60, 20, button},
                  {"Save Game/Background", 640, 480, grey},
                  {"Save Game/Save Default", 60, 20, button},
                  {"Save Game/Exit Default", 60, 20, button},
                  {"Save Game/Delete Default", 60, 20, button},
                  {"Confirm Dialog/Background", 320, 160, grey},
                  {"Confirm Dialog/Yes", 60, 20, button},
                  {"Confirm Dialog/No", 60, 20, button}});
    // dynamic_cast gives null when the entry's definition is of another type, and the assertions
    // below stop the setup before such a pointer is used.
    m_loadLayout =
        dynamic_cast<COrvaneLoadGameMenu*>(m_game.FindInterfaceEntry(CLoadGameScreen::kMenuId)->GetDefinition());
    m_saveLayout =
        dynamic_cast<COrvaneSaveGameMenu*>(m_game.FindInterfaceEntry(CSaveGameScreen::kMenuId)->GetDefinition());
    ASSERT_NE(m_loadLayout, nullptr);
    ASSERT_NE(m_saveLayout, nullptr);
    // The getters return the layout's own values, so the screens opened later read these
    // positions. The drawing test relies on the list starting at (40, 60).
    m_loadLayout->GetListPos() = {40, 60};
    m_loadLayout->GetListSize() = {300, 200};
    m_loadLayout->GetImagePos() = {400, 60};
    m_saveLayout->GetListPos() = {40, 60};
    m_saveLayout->GetListSize() = {300, 200};
    m_game.fonts[CLoadGameScreen::kMenuId] = &m_font;
    m_game.fonts[CSaveGameScreen::kMenuId] = &m_font;
    CSoundBank::SetPlayObserver(RecordPlayedSound);
    g_playedSounds.clear();
  }

  void TearDown() override
  {
    // The screens must be gone before the base class takes its files and pictures down, so they
    // are closed first and then freed by Step. The observer is removed before that, so closing
    // records no sounds.
    CSoundBank::SetPlayObserver(nullptr);
    m_root.CloseChildren();
    Step();
    CKitMenuPicturesTest::TearDown();
  }

  // A description written as the game writes one.
  static void WriteSave(const std::string& folder, const std::string& name, const char* label, float missionTime,
                        int mission = 0, float totalTime = 0.0f)
  {
    std::filesystem::create_directories(folder);
    CSaveGameDescription description;
    description.SetMissionDesc(label);
    description.SetMissionTime(missionTime);
    description.SetTotalTime(totalTime);
    description.SetMission(mission);
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(SaveObjectFile(&description, (folder + "/" + name + ".DSC").c_str(),
                               kOpenCreate | kOpenWrite | kOpenMakeFolders));
  }

  // The root takes over the screen. The pointer stays usable after the screen closes until the
  // next Step, which is why the tests can read IsClosed first.
  CLoadGameScreen* OpenLoad()
  {
    auto* screen = new CLoadGameScreen(&m_root);
    m_root.OpenTopWindow(screen, CJWindow::kPlaceAsSet);
    return screen;
  }

  CSaveGameScreen* OpenSave()
  {
    auto* screen = new CSaveGameScreen(&m_root);
    m_root.OpenTopWindow(screen, CJWindow::kPlaceAsSet);
    return screen;
  }

  // Frees the windows closed meanwhile, as each update of the root does.
  void Step(float seconds = 0.0f) { m_root.Update(seconds); }

  static std::vector<std::string> Names(const CSaveGameTable& list)
  {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetEntryCount(); ++i) {
      names.emplace_back(list.GetEntryName(i));
    }
    return names;
  }

  // The names of the list box's rows, top first.
  static std::vector<std::string> RowNames(CSaveGameListBox& box)
  {
    std::vector<std::string> names;
    // The box tells a name only for its selected row, so each row is selected in turn and the
    // former selection is put back at the end. Tests can therefore check the selected row after
    // calling this.
    const int selected = box.GetSelectedRow();
    for (int row = 0; row < box.GetRowCount(); ++row) {
      box.SelectIndex(row, true);
      names.emplace_back(box.GetSelectedName());
    }
    box.SelectIndex(selected, true);
    return names;
  }

  CUiTestBed m_bed;
  CPatternFont m_font;
  CKitMenuGame m_game;
  CRecordingSavedGames m_savedGames;
  // Declared after the bed, the font, the game and the recorder, so the root and any windows left
  // in it are destroyed first, while those still exist.
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
  COrvaneLoadGameMenu* m_loadLayout = nullptr;
  COrvaneSaveGameMenu* m_saveLayout = nullptr;
};
} // namespace

TEST(PlayTimeTest, ShowsHoursMinutesAndSecondsOfTheDay)
{
  struct SCase {
    float seconds;
    const char* text;
  };
  // 3725 is 1 x 3600 + 2 x 60 + 5. Whole days show 24 hours, as 86400 and 172800 do, while one
  // second more starts again from zero. Fractions are cut, not rounded: 59.99 stays at 59 seconds.
  const SCase cases[] = {
      {3725.0f, "01.02.05"},
      {86400.0f, "24.00.00"},
      {86401.0f, "00.00.01"},
      {0.0f, "00.00.00"},
      {59.99f, "00.00.59"},
      {172800.0f, "24.00.00"},
      // Damaged times show a time, never a broken text.
      {-5.0f, "00.00.00"},
      {std::numeric_limits<float>::infinity(), "00.00.00"},
      {std::numeric_limits<float>::quiet_NaN(), "00.00.00"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(FormatPlayTime(c.seconds), c.text);
  }
  // A time far beyond the range of an integer must still give a text of the usual form, eight
  // characters long; the digits themselves are not checked.
  EXPECT_EQ(FormatPlayTime(1.0e30f).size(), 8U);
  CTimeLabel label(nullptr);
  // The label treats a negative time as none and stays blank, whereas FormatPlayTime turns one
  // into "00.00.00".
  label.SetTime(-1.0f);
  EXPECT_STREQ(label.GetText(), "");
  label.SetTime(3725.0f);
  EXPECT_STREQ(label.GetText(), "01.02.05");
}

TEST_F(SaveLoadScreensTest, TheListDropsTheDashAndSortsWithoutRegardToCase)
{
  WriteSave("Save Game", "beta", "b", 1.0f);
  WriteSave("Save Game", "Alpha", "a", 1.0f);
  WriteSave("Save Game", "-gamma", "g", 1.0f);
  // This one must not appear below: the cache folder is not consulted while "Save Game" holds
  // descriptions.
  WriteSave("Cache/Save Game", "cached", "c", 1.0f);
  CSaveGameTable list;
  list.Fill();
  // A dash sorts before the letters, so "-gamma" would come first if it were sorted with its dash.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  EXPECT_STREQ(list.GetFolder(), "Save Game");
}

TEST_F(SaveLoadScreensTest, WithoutSavesTheCacheFolderIsListedAndReadFrom)
{
  WriteSave("Cache/Save Game", "Cached", "From the cache", 12.0f);
  CLoadGameScreen* screen = OpenLoad();
  ASSERT_EQ(screen->GetSaveGameList()->GetEntryCount(), 1);
  EXPECT_STREQ(screen->GetSaveGameList()->GetFolder(), "Cache/Save Game");
  screen->GetListBox()->SelectRow(0);
  EXPECT_STREQ(screen->GetDescriptionLabel()->GetText(), "From the cache");
  screen->GetLoadButton()->Click();
  // The folder the list was filled from is passed on with the name, so the load reads from the
  // cache folder too.
  EXPECT_EQ(m_savedGames.calls.back(), "load Cache/Save Game/Cached");
}

TEST_F(SaveLoadScreensTest, AnEmptyListShowsNoSaveGamesAndDisablesLoadAndDelete)
{
  CLoadGameScreen* screen = OpenLoad();
  Step();
  // With no saves the screen makes no time label at all, so callers have to expect null here.
  EXPECT_EQ(screen->GetTimeLabel(), nullptr);
  EXPECT_FALSE(screen->GetLoadButton()->IsEnabled());
  EXPECT_FALSE(screen->GetDeleteButton()->IsEnabled());
  // The font table only names "Orvane Small": the screen draws with one that has glyphs.
  screen->SetFont(&m_font);
  CFrame& frame = m_bed.Frame();
  frame.Clear();
  screen->Draw(&frame);
  // The text's first glyph has its white bar in the first column at "List Pos".
  int whiteRows = 0;
  // Column 40 and the rows from 60 on start at the list position set in SetUp. Pixels are 16 bits
  // wide, so white reads as 0xFFFF.
  for (int y = 60; y < 72; ++y) {
    whiteRows += *reinterpret_cast<const std::uint16_t*>(frame.GetPixelAddress(40, y)) == 0xFFFF ? 1 : 0;
  }
  EXPECT_GE(whiteRows, 5);
  // Enter reaches Load, which does nothing without a row.
  screen->GetLoadButton()->Click();
  screen->GetDeleteButton()->Click();
  EXPECT_EQ(screen->GetDeleteDialog(), nullptr);
  // "hide" comes from opening the screen; neither click reached the game.
  EXPECT_EQ(m_savedGames.calls, (std::vector<std::string>{"hide"}));
}

TEST_F(SaveLoadScreensTest, AChosenRowShowsItsLabelTimesMissionAndPicture)
{
  // Mission time 3725, mission index 99 and total time 86401, which wraps past a day to "00.00.01"
  // in the third line.
  WriteSave("Save Game", "SaveGame00", "Before the gate", 3725.0f, 99, 86401.0f);
  CFrame picture;
  picture.Create(16, 12, 16);
  ASSERT_TRUE(
      picture.SaveFrameFile((std::string("Save Game/SaveGame00.") + GetFrameExtension()).c_str(), kOpenMakeFolders));
  CLoadGameScreen* screen = OpenLoad();
  ASSERT_NE(screen->GetTimeLabel(), nullptr);
  // The label exists as soon as there are saves, but stays blank until a row is chosen.
  EXPECT_STREQ(screen->GetTimeLabel()->GetText(), "");
  screen->GetListBox()->SelectRow(0);
  EXPECT_STREQ(screen->GetDescriptionLabel()->GetText(), "Before the gate");
  EXPECT_STREQ(screen->GetTimeLabel()->GetText(), "01.02.05");
  ASSERT_NE(screen->GetThumbnail(), nullptr);
  EXPECT_EQ(screen->GetThumbnail()->GetWidth(), 16);
  // Mission 99 is none of the game's: its name is empty.
  EXPECT_STREQ(screen->GetInfoLine(0)->GetWholeText(), "Mission: ");
  EXPECT_STREQ(screen->GetInfoLine(1)->GetWholeText(), "Time: 01.02.05");
  EXPECT_STREQ(screen->GetInfoLine(2)->GetWholeText(), "Total Game Time: 00.00.01");
  // The buttons' enabled state follows the selection at the next update, not at once.
  Step();
  EXPECT_TRUE(screen->GetLoadButton()->IsEnabled());
  EXPECT_TRUE(screen->GetDeleteButton()->IsEnabled());
}

TEST_F(SaveLoadScreensTest, TheRevealedLinesBeepOncePerCharacter)
{
  WriteSave("Save Game", "SaveGame00", "x", 5.0f);
  CLoadGameScreen* screen = OpenLoad();
  screen->GetListBox()->SelectRow(0);
  // The lines are revealed together, so the beeps number the longer of these two, not their sum.
  // "Time: 00.00.05" has 14 characters; the total-time line has 25 but adds no beep.
  const std::size_t longest = std::max(std::strlen(screen->GetInfoLine(0)->GetWholeText()),
                                       std::strlen(screen->GetInfoLine(1)->GetWholeText()));
  // Leaves out sounds played while the screen opened and the row was chosen.
  g_playedSounds.clear();
  // 90 characters a second: a step of a fifth of a character each time.
  for (int step = 0; step < 1000; ++step) {
    // The 1000 steps add up to 200 characters, well past the end of the lines, so a beep repeated
    // per update or after the end would spoil the exact count.
    Step(1.0f / 450.0f);
  }
  EXPECT_EQ(g_playedSounds, std::vector<std::string>(longest, "Text Beep.wav"));
}

TEST_F(SaveLoadScreensTest, LoadingClosesTheScreenAndItsReturnWindowOnlyWhenItSucceeds)
{
  WriteSave("Save Game", "SaveGame00", "one", 5.0f);
  auto* below = new CJWindow(nullptr);
  m_root.AddChild(below, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  // The failing load has to come first: the successful one also closes the return window, which
  // the next Step frees, and both passes share it.
  for (bool succeeds : {false, true}) {
    SCOPED_TRACE(succeeds);
    m_savedGames.loadSucceeds = succeeds;
    CLoadGameScreen* screen = OpenLoad();
    screen->SetReturnWindow(below);
    screen->GetListBox()->SelectRow(0);
    screen->GetLoadButton()->Click();
    EXPECT_EQ(m_savedGames.calls.back(), "load Save Game/SaveGame00");
    EXPECT_EQ(screen->IsClosed(), succeeds);
    EXPECT_EQ(below->IsClosed(), succeeds);
    if (!succeeds) {
      // After a failed load the screen is still open, and Exit closes it alone, leaving the return
      // window in place.
      screen->GetExitButton()->Click();
      EXPECT_TRUE(screen->IsClosed());
      EXPECT_FALSE(below->IsClosed());
    }
    Step();
  }
}

TEST_F(SaveLoadScreensTest, DeletingSelectsTheSameRowTheNewLastOrNone)
{
  struct SCase {
    const char* name;
    int selected;
    int selectedAfter;
    std::vector<std::string> rowsAfter;
  };
  // Rows show the longer mission time first.
  const SCase cases[] = {
      {"the middle row", 1, 1, {"C", "A"}},
      {"the last row", 2, 1, {"C", "B"}},
  };
  // The rows start as C, B, A. Deleting row 1 removes B and leaves row 1 selected, now A. Deleting
  // row 2 removes A, and since row 2 no longer exists the new last row, 1, is selected.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Writing all three again in each pass brings back the save that the pass before deleted.
    WriteSave("Save Game", "A", "a", 1.0f);
    WriteSave("Save Game", "B", "b", 2.0f);
    WriteSave("Save Game", "C", "c", 3.0f);
    CLoadGameScreen* screen = OpenLoad();
    screen->GetListBox()->SelectRow(c.selected);
    screen->GetDeleteButton()->Click();
    ASSERT_NE(screen->GetDeleteDialog(), nullptr);
    screen->GetDeleteDialog()->GetYesButton()->Click();
    // The dialog is forgotten as soon as Yes is clicked, without waiting for a Step.
    EXPECT_EQ(screen->GetDeleteDialog(), nullptr);
    EXPECT_EQ(RowNames(*screen->GetListBox()), c.rowsAfter);
    EXPECT_EQ(screen->GetListBox()->GetSelectedRow(), c.selectedAfter);
    EXPECT_TRUE(screen->GetTimeLabel()->IsVisible());
    screen->Close();
    Step();
  }
}

TEST_F(SaveLoadScreensTest, DeletingTheOnlyGameEmptiesTheListAndHidesTheTime)
{
  WriteSave("Save Game", "Only", "only", 1.0f);
  CLoadGameScreen* screen = OpenLoad();
  screen->GetListBox()->SelectRow(0);
  screen->GetDeleteButton()->Click();
  screen->GetDeleteDialog()->GetYesButton()->Click();
  EXPECT_EQ(m_savedGames.calls.back(), "delete Save Game/Only");
  EXPECT_EQ(screen->GetListBox()->GetRowCount(), 0);
  // The label was made when the screen opened with a save, so it is hidden here rather than absent
  // as on a screen opened without saves.
  EXPECT_FALSE(screen->GetTimeLabel()->IsVisible());
  Step();
  EXPECT_FALSE(screen->GetLoadButton()->IsEnabled());
}

TEST_F(SaveLoadScreensTest, ClicksWaitWhileTheDeleteQuestionIsOpen)
{
  WriteSave("Save Game", "One", "one", 1.0f);
  CLoadGameScreen* load = OpenLoad();
  load->GetListBox()->SelectRow(0);
  load->GetDeleteButton()->Click();
  CConfirmDialog* question = load->GetDeleteDialog();
  ASSERT_NE(question, nullptr);
  // Click goes straight to each button although the question lies on top, so the screen itself has
  // to ignore the three while its dialog is open.
  for (CJMenuButton* button : {load->GetLoadButton(), load->GetExitButton(), load->GetDeleteButton()}) {
    button->Click();
  }
  EXPECT_FALSE(load->IsClosed());
  // The same dialog as before: a second click on Delete opens no other one.
  EXPECT_EQ(load->GetDeleteDialog(), question);
  question->GetNoButton()->Click();
  EXPECT_TRUE(question->IsClosed());
  EXPECT_EQ(load->GetListBox()->GetRowCount(), 1);
  load->Close();
  Step();

  CSaveGameScreen* save = OpenSave();
  save->GetListBox()->SelectRow(0);
  save->GetDeleteButton()->Click();
  ASSERT_NE(save->GetDeleteDialog(), nullptr);
  for (CJMenuButton* button : {save->GetSaveButton(), save->GetExitButton(), save->GetDeleteButton()}) {
    button->Click();
  }
  EXPECT_FALSE(save->IsClosed());
  // Only the opening and closing of the load screen and the opening of the save screen were
  // recorded; no load, save or delete got through.
  EXPECT_EQ(m_savedGames.calls, (std::vector<std::string>{"hide", "show", "hide"}));
}

TEST_F(SaveLoadScreensTest, SavingTakesTheFirstFreeNameWhateverRowIsSelected)
{
  WriteSave("Save Game", "Zulu", "older", 1.0f);
  // The first pass leaves SaveGame00.sav behind through the recorder, so the second finds that
  // name taken and uses SaveGame01. The selected row is never overwritten.
  for (const char* expected : {"save SaveGame00 Typed label", "save SaveGame01 Typed label"}) {
    CSaveGameScreen* screen = OpenSave();
    // No game with a current mission is set up here, so the proposed label is the fallback text.
    EXPECT_STREQ(screen->GetNameField()->GetText(), "NO MISSION DEFINED");
    screen->GetListBox()->SelectRow(screen->GetListBox()->GetRowCount() - 1);
    screen->GetNameField()->SetText("Typed label");
    screen->GetSaveButton()->Click();
    EXPECT_TRUE(screen->IsClosed());
    // Taken before Step, so the save and the status text are still the last two calls. The save is
    // expected before its message.
    const std::vector<std::string> tail(m_savedGames.calls.end() - 2, m_savedGames.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{expected, "status Game Saving... 2.000000"}));
    Step();
  }
}

TEST_F(SaveLoadScreensTest, AnEmptyLabelDisablesSaving)
{
  CSaveGameScreen* screen = OpenSave();
  screen->GetNameField()->SetText("");
  Step();
  EXPECT_FALSE(screen->GetSaveButton()->IsEnabled());
  EXPECT_FALSE(screen->GetDeleteButton()->IsEnabled());
  // A direct click on the disabled button must do nothing either: the screen stays open.
  screen->GetSaveButton()->Click();
  EXPECT_FALSE(screen->IsClosed());
  screen->GetNameField()->SetText("x");
  Step();
  EXPECT_TRUE(screen->GetSaveButton()->IsEnabled());
}

TEST_F(SaveLoadScreensTest, TheImageWidthSizesTheThumbnail)
{
  struct SCase {
    std::uint32_t imageWidth;
    int viewWidth;
    int width;
    int height;
  };
  // The height keeps the view's proportions: 160 x 480 / 640 = 120. Widths of 0, 4097 and
  // 0xFFFFFFFF give no thumbnail instead of being limited to a usable size, and so does an empty
  // or absent view.
  const SCase cases[] = {
      {160, 640, 160, 120},     {0, 640, 0, 0}, {4097, 640, 0, 0},
      {0xFFFFFFFFu, 640, 0, 0}, {160, 0, 0, 0}, {160, -1, 0, 0}, // no view: the player views no map
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.imageWidth);
    SCOPED_TRACE(c.viewWidth);
    // Both values are set before the screen opens, because the thumbnail already exists once
    // OpenSave returns.
    m_saveLayout->SetImageWidth(c.imageWidth);
    m_savedGames.viewWidth = c.viewWidth;
    CSaveGameScreen* screen = OpenSave();
    const CFrame* thumbnail = screen->GetThumbnail();
    EXPECT_EQ(thumbnail != nullptr ? thumbnail->GetWidth() : 0, c.width);
    EXPECT_EQ(thumbnail != nullptr ? thumbnail->GetHeight() : 0, c.height);
    // Saving goes ahead without a thumbnail too; the recorder then notes a width of 0.
    screen->GetSaveButton()->Click();
    EXPECT_EQ(m_savedGames.savedThumbnailWidth, c.width);
    Step();
  }
}

TEST_F(SaveLoadScreensTest, BothScreensHoldTheGameWhileOpen)
{
  for (bool load : {true, false}) {
    SCOPED_TRACE(load);
    m_game.pauseCount = 0;
    m_savedGames.calls.clear();
    // The two branches have different pointer types, so one is cast to the common base to give the
    // expression a single type.
    CBackgroundScreen* screen = load ? static_cast<CBackgroundScreen*>(OpenLoad()) : OpenSave();
    // The menu window's pause and the screen's own.
    EXPECT_EQ(m_game.pauseCount, 2);
    EXPECT_TRUE(screen->IsModal());
    screen->Close();
    Step();
    // Both pauses must be released, or the game would stay held after the screen has gone.
    EXPECT_EQ(m_game.pauseCount, 0);
    EXPECT_EQ(m_savedGames.calls, (std::vector<std::string>{"hide", "show"}));
  }
}

TEST_F(SaveLoadScreensTest, TheProposedLabelNamesTheCurrentMissionByItsNumber)
{
  // The folder name supplies the number 3, while the file supplies the name. The mission's index
  // in the table is 0, so the label below shows that number and index are kept apart.
  WriteFile("Levels/Mission 03/Mission 03.MDS", "CMissionDescription\r\n{\r\nMission Name=Refinery\r\n}\r\n");
  ASSERT_EQ(CMissionDescriptionTable::Build(), 1);
  // ProposeLabel gets the number from this object, which looks the description up in the table
  // just built.
  CTableMissionFlow flow;
  CKitLiveStateGame game;
  game.state.GetMissionProgress().SetCurrentMission(0);
  EXPECT_EQ(CSaveGameScreen::ProposeLabel(&game), "Mission 03: Refinery");
  game.state.GetMissionProgress().SetCurrentMission(-1);
  EXPECT_EQ(CSaveGameScreen::ProposeLabel(&game), "NO MISSION DEFINED");
  // The load screen names a saved game's mission by its index in the table.
  WriteSave("Save Game", "SaveGame00", "x", 5.0f, 0);
  CLoadGameScreen* screen = OpenLoad();
  screen->GetListBox()->SelectRow(0);
  // This line carries the mission's name alone, without the number that the proposed label has.
  EXPECT_STREQ(screen->GetInfoLine(0)->GetWholeText(), "Mission: Refinery");
  // The screen holds the game it was opened over until it goes.
  screen->Close();
  // Frees the screen before flow and game, which are local to this test, are destroyed.
  Step();
  // The table is global, so it is emptied here; tests that run later expect no missions in it.
  GetMissionDescriptionTable().DeleteObjects();
}
