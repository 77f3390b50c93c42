// The control mapper over the game's command table: activation, binding,
// capture, joysticks and the stored bindings.

#include "core/KeyboardState.h"
#include "core/SettingsFile.h"
#include "ui/ControlMapper.h"
#include "ui/GameCommands.h"

#include "kit/ui/UiSoundTest.h"
#include "kit/ui/VirtualJoystick.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr const char* kSettings = "Tavrel.CFG";
// The first five are command indices into kGameCommands, the rest are key codes. The two ranges
// overlap: 17 is both kPulvar and kKeyW, so the argument's position decides which is meant.
constexpr int kWalk = 13;
constexpr int kPulvar = 17;
constexpr int kInventoryNext = 1;
constexpr int kZoomIn = 45;
constexpr int kScrollLeft = 4;
constexpr int kKeyW = 17;
constexpr int kKeyP = 25;
constexpr int kKeyQ = 16;
constexpr int kKeyE = 18;
constexpr int kEscape = 1;
constexpr int kDelete = 339;

// The callback is a plain function that gets only the mapper and an index, so its record has to
// live outside the fixture. It is emptied in SetUp and between the cases of the big table.
std::vector<int> g_changed;

void NoteChange(CControlMapper* /*mapper*/, int index)
{
  g_changed.push_back(index);
}

// The fields stand in the order of the stored text, key, modifier, joystick, mouse. The last two
// are masks in which bit 0 is button 1.
struct SBinding {
  int key;
  int modifier;
  std::uint32_t joystick;
  std::uint32_t mouse;
  bool operator==(const SBinding&) const = default;
};

// Lets a failed EXPECT_EQ print the four numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const SBinding& binding)
{
  return out << binding.key << "," << binding.modifier << "," << binding.joystick << "," << binding.mouse;
}

class ControlMapperBindings : public CUiSoundTest
{
protected:
  void SetUp() override
  {
    CUiSoundTest::SetUp();
    // A null file name passed to ReadBindings or WriteBindings then means this file, which the
    // tests also write and read directly.
    SetSettingsFileName(kSettings);
    g_changed.clear();
  }

  // The game's set-up: the table in its order, the undo copy, the stored bindings.
  std::unique_ptr<CControlMapper> MakeMapper(int controller = -1)
  {
    auto mapper = std::make_unique<CControlMapper>(0, controller, kGameCommandCount);
    for (int index : kGameCommandDefineOrder) {
      const SGameCommand& command = kGameCommands[index];
      mapper->DefineCommand(index, command.group, command.name, command.kind, 0);
      mapper->Bind(index, command.key, 0, 0, command.mouseMask);
    }
    // The undo copy is taken before the stored bindings are read, so RestoreUndo goes back to the
    // table's defaults and not to the file's values.
    mapper->SaveUndo();
    // Read on top of the defaults, so a command without a usable stored value keeps its default.
    mapper->ReadBindings(nullptr);
    // Set last, so the binds made during set-up do not reach g_changed.
    mapper->SetBindingChanged(&NoteChange);
    return mapper;
  }

  static SBinding BindingOf(const CControlMapper& mapper, int index)
  {
    SBinding binding{};
    mapper.GetBinding(index, binding.key, binding.modifier, binding.joystick, binding.mouse);
    return binding;
  }

  // The commands active after one update step.
  static std::vector<int> Active(CControlMapper& mapper)
  {
    // Each call is one step, so calling Active twice in a row shows whether a command fires once
    // or goes on. Some tests call it only to let the mapper see a release.
    mapper.Update(false, false);
    std::vector<int> active;
    for (int i = 0; i < mapper.GetCommandCount(); ++i) {
      if (mapper.IsActive(i)) {
        active.push_back(i);
      }
    }
    return active;
  }

  // Captures until the mapper answers, running the step before each call.
  bool Capture(CControlMapper& mapper, int index, const std::vector<std::function<void()>>& steps, bool& restored)
  {
    // The 0 ends the list, which is passed without a length.
    const int refused[] = {kKeyE, 0};
    for (const auto& step : steps) {
      step();
      // Steps after the answer do not run, so a list may hold spare empty ones. When the steps run
      // out the result is false and the capture is still open.
      if (mapper.CaptureBinding(index, refused, restored)) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(ControlMapperBindings, TheEdgeCasesOfActivationBindingAndCapture)
{
  const struct {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"Ctrl+W wins over W, W alone is Walk",
       [this] {
         auto mapper = MakeMapper();
         // Walk keeps its default of W alone, so with both keys down both bindings are met and
         // only the one with the modifier may fire.
         mapper->Bind(kZoomIn, kKeyW, KeyCode::LeftCtrl, 0, 0);
         m_bed.KeyDown(KeyCode::LeftCtrl);
         m_bed.KeyDown(kKeyW);
         EXPECT_EQ(Active(*mapper), std::vector<int>{kZoomIn});
         m_bed.KeyUp(kKeyW);
         m_bed.KeyUp(KeyCode::LeftCtrl);
         // Clears what is left of the first presses, so the next W counts as a new one.
         GetKeyboardState().Clear(true);
         m_bed.KeyDown(kKeyW);
         EXPECT_EQ(Active(*mapper), std::vector<int>{kWalk});
       }},
      {"kind 1 fires in the first step only, kind 2 in every step",
       [this] {
         auto mapper = MakeMapper();
         m_bed.KeyDown(kKeyW);
         // Key 331 drives kScrollLeft, a kind 2 command, while Walk is kind 1. The expected lists
         // are in index order, so 4 comes before 13.
         m_bed.KeyDown(331);
         EXPECT_EQ(Active(*mapper), (std::vector<int>{kScrollLeft, kWalk}));
         EXPECT_EQ(Active(*mapper), std::vector<int>{kScrollLeft});
         EXPECT_EQ(Active(*mapper), std::vector<int>{kScrollLeft});
       }},
      {"a press between two steps fires once",
       [this] {
         auto mapper = MakeMapper();
         m_bed.KeyDown(kKeyW);
         m_bed.KeyUp(kKeyW);
         // W is already up when the step runs, so looking only at the keys held now would miss the
         // press.
         EXPECT_EQ(Active(*mapper), std::vector<int>{kWalk});
         EXPECT_EQ(Active(*mapper), std::vector<int>{});
       }},
      {"binding P elsewhere takes it from Pulvar and tells the callback",
       [this] {
         auto mapper = MakeMapper();
         mapper->Bind(kWalk, kKeyP, 0, 0, 0);
         EXPECT_EQ(BindingOf(*mapper, kPulvar), (SBinding{0, 0, 0, 0}));
         // Only the command that lost its key is reported here, not kWalk, which was bound by the
         // caller.
         EXPECT_EQ(g_changed, std::vector<int>{kPulvar});
       }},
      {"capture of Ctrl then P keeps the joystick and mouse parts; a third key is ignored",
       [this] {
         auto mapper = MakeMapper();
         // The joystick and mouse bits are there to be kept: the capture replaces only the key and
         // the modifier.
         mapper->Bind(kWalk, kKeyW, 0, 1u << 3, 1u << 2);
         bool restored = true;
         // The first, empty step lets the capture begin with no key down. Q arrives while Ctrl and
         // P are held and must not replace either of them. The empty steps at the end give the
         // mapper time to answer after all keys are up.
         EXPECT_TRUE(Capture(*mapper, kWalk,
                             {[&] {}, [&] { m_bed.KeyDown(KeyCode::LeftCtrl); }, [&] { m_bed.KeyDown(kKeyP); },
                              [&] { m_bed.KeyDown(kKeyQ); },
                              [&] {
                                m_bed.KeyUp(kKeyQ);
                                m_bed.KeyUp(kKeyP);
                                m_bed.KeyUp(KeyCode::LeftCtrl);
                              },
                              [&] {}, [&] {}, [&] {}},
                             restored));
         EXPECT_FALSE(restored);
         EXPECT_EQ(BindingOf(*mapper, kWalk), (SBinding{kKeyP, KeyCode::LeftCtrl, 1u << 3, 1u << 2}));
       }},
      {"capture: Escape restores and sets the flag, Delete clears all four",
       [this] {
         auto mapper = MakeMapper();
         mapper->Bind(kWalk, kKeyW, 0, 1u << 3, 1u << 2);
         // Starts as the opposite of what is expected, so a mapper that never writes the flag
         // fails.
         bool restored = false;
         EXPECT_TRUE(Capture(*mapper, kWalk, {[&] {}, [&] { m_bed.KeyDown(kEscape); }}, restored));
         EXPECT_TRUE(restored);
         EXPECT_EQ(BindingOf(*mapper, kWalk), (SBinding{kKeyW, 0, 1u << 3, 1u << 2}));
         // Escape goes up so that it cannot end the second capture, and g_changed is emptied so
         // that its entries come from Delete alone.
         m_bed.KeyUp(kEscape);
         g_changed.clear();
         EXPECT_TRUE(Capture(*mapper, kWalk, {[&] {}, [&] { m_bed.KeyDown(kDelete); }}, restored));
         // The flag was still true from the Escape, so false shows that each capture writes it
         // afresh.
         EXPECT_FALSE(restored);
         EXPECT_EQ(BindingOf(*mapper, kWalk), (SBinding{0, 0, 0, 0}));
         EXPECT_FALSE(g_changed.empty());
         EXPECT_EQ(g_changed.back(), kWalk);
       }},
      {"a refused key plays Error.wav and is not bound",
       [this] {
         auto mapper = MakeMapper();
         bool restored = false;
         EXPECT_FALSE(Capture(*mapper, kWalk, {[&] {}, [&] { m_bed.KeyDown(kKeyE); }}, restored));
         EXPECT_EQ(Heard(), (SHeardSounds{0, 0, 1}));
         // The refusal left the capture open. Escape ends it, here with a null list, which refuses
         // no key.
         m_bed.KeyDown(kEscape);
         EXPECT_TRUE(mapper->CaptureBinding(kWalk, nullptr, restored));
       }},
      {"the wheel is captured for a kind-1 command and refused for kind 2",
       [this] {
         auto mapper = MakeMapper();
         bool restored = false;
         EXPECT_TRUE(Capture(*mapper, kInventoryNext, {[&] {}, [&] { m_bed.Wheel(120); }, [&] {}}, restored));
         // The command keeps its key 27 from the table, as the wheel fills only the mouse part. A
         // turn of 120 is stored as mouse bit 4.
         EXPECT_EQ(BindingOf(*mapper, kInventoryNext), (SBinding{27, 0, 0, 1u << 4}));
         EXPECT_EQ(BindingOf(*mapper, 2).mouse, 0u) << "taken from Inventory Prev";
         // Refusing the wheel leaves the capture open in the same way as a refused key, so Escape
         // has to end it below.
         EXPECT_FALSE(Capture(*mapper, kZoomIn, {[&] {}, [&] { m_bed.Wheel(-120); }, [&] {}}, restored));
         EXPECT_EQ(Heard(), (SHeardSounds{0, 0, 1}));
         m_bed.KeyDown(kEscape);
         EXPECT_TRUE(mapper->CaptureBinding(kZoomIn, nullptr, restored));
       }},
      {"an empty file keeps the defaults; writing makes the no-joystick section",
       [this] {
         auto mapper = MakeMapper();
         EXPECT_EQ(BindingOf(*mapper, kWalk), (SBinding{kKeyW, 0, 0, 0}));
         EXPECT_EQ(mapper->GetSectionName(), "NO JOYSTICK Control Configuration");
         mapper->WriteBindings(nullptr);
         EXPECT_NE(ReadFile(kSettings).find("[NO JOYSTICK Control Configuration]"), std::string::npos);
         // The entry's name is the command's group and name with a space between them, and 17 is
         // the code of W.
         EXPECT_NE(ReadFile(kSettings).find("Movement Walk=17,0,0,0"), std::string::npos);
       }},
  };
  // SetUp runs once for the whole table, so the loop itself removes the file and clears the keys
  // and g_changed before each case.
  for (const auto& mapperCase : cases) {
    SCOPED_TRACE(mapperCase.name);
    std::remove(kSettings);
    GetKeyboardState().Clear(true);
    g_changed.clear();
    mapperCase.run();
    GetKeyboardState().Clear(true);
    // Called for its effect: reading the sounds also resets their counts, so the next case that
    // expects one error sound does not count an earlier one.
    Heard();
  }
}

// Buttons 1+2 on one command and button 1 on another: both held fire only
// the first; button 1 alone the second.
TEST_F(ControlMapperBindings, ALongerJoystickCombinationWins)
{
  // Declared before the mapper, so it is destroyed after it.
  CVirtualJoystick pad("Pad");
  auto mapper = MakeMapper(pad.GetId());
  ASSERT_EQ(mapper->GetJoystickId(), pad.GetId());
  // With both buttons held, the masks 0b11 and 0b01 are both met, and the one with more buttons
  // must win.
  mapper->Bind(kWalk, 0, 0, 0b11, 0);
  mapper->Bind(kPulvar, 0, 0, 0b01, 0);
  EXPECT_EQ(Active(*mapper), std::vector<int>{});
  pad.SetButton(0, true);
  pad.SetButton(1, true);
  EXPECT_EQ(Active(*mapper), std::vector<int>{kWalk});
  pad.SetButton(1, false);
  // The buttons go up one at a time with a step after each, so the mapper sees both released
  // before button 1 is pressed anew. What fires in between is not checked.
  Active(*mapper);
  pad.SetButton(0, false);
  Active(*mapper);
  pad.SetButton(0, true);
  EXPECT_EQ(Active(*mapper), std::vector<int>{kPulvar});
  std::string text;
  mapper->DescribeBinding(kWalk, text);
  // SetButton counts from 0 but the text counts from 1, so mask 0b11 reads as buttons 1 and 2.
  EXPECT_EQ(text, "Joy Button 1+Button 2");
}

// The bindings follow the joystick's name: a new name stores the current
// ones under the old section and loads the new section's.
TEST_F(ControlMapperBindings, ARenamedJoystickMovesTheBindings)
{
  // Waits in the file for the second joystick: key Q, no modifier, joystick mask 4, no mouse.
  WriteSettingString(kSettings, "Pad B Control Configuration", "Movement Walk", "16,0,4,0");
  int id = -1;
  std::unique_ptr<CControlMapper> mapper;
  {
    // The inner scope destroys the first joystick, so the second can take over its id. The mapper
    // is declared outside and lives through the change.
    CVirtualJoystick first("Pad A");
    id = first.GetId();
    mapper = MakeMapper(id);
    EXPECT_EQ(mapper->GetSectionName(), "Pad A Control Configuration");
    // This binding is not written to the file here; only the change of name stores it, as 25,0,0,0
    // under Pad A.
    mapper->Bind(kWalk, kKeyP, 0, 0, 0);
  }
  CVirtualJoystick second("Pad B");
  // Without the same id the mapper would have no new name to find, and the rest would prove
  // nothing.
  ASSERT_EQ(second.GetId(), id);
  EXPECT_TRUE(mapper->CheckJoystickNow());
  EXPECT_EQ(mapper->GetSectionName(), "Pad B Control Configuration");
  EXPECT_EQ(BindingOf(*mapper, kWalk), (SBinding{kKeyQ, 0, 4, 0}));
  char stored[32] = "";
  ReadSettingString(kSettings, "Pad A Control Configuration", "Movement Walk", stored, sizeof stored);
  EXPECT_STREQ(stored, "25,0,0,0");
  EXPECT_FALSE(mapper->CheckJoystickNow()) << "the same name again";
}

// Stored values: keys outside 1-511 read as 0, the mouse keeps bits 0-4,
// a value without four numbers leaves the binding; a joystick mask with
// bit 31 is stored negative.
TEST_F(ControlMapperBindings, StoredValuesAreCheckedAsTheyAreRead)
{
  // Examples: 600 and -5 both lie outside 1-511 and give 0, and 255 cut to bits 0-4 gives 31. The
  // last three do not hold four numbers, so Walk keeps W.
  const struct {
    const char* stored;
    SBinding expected;
  } cases[] = {{"25,29,3,4", {25, 29, 3, 4}},  {"600,-5,0,0", {0, 0, 0, 0}},
               {"17,0,0,255", {17, 0, 0, 31}}, {"17,0,-2147483648,0", {17, 0, 0x80000000u, 0}},
               {"19,0", {kKeyW, 0, 0, 0}},     {"garbage", {kKeyW, 0, 0, 0}},
               {"", {kKeyW, 0, 0, 0}}};
  for (const auto& stored : cases) {
    std::remove(kSettings);
    WriteSettingString(kSettings, "NO JOYSTICK Control Configuration", "Movement Walk", stored.stored);
    auto mapper = MakeMapper();
    EXPECT_EQ(BindingOf(*mapper, kWalk), stored.expected) << stored.stored;
    // Reading is not a change, even when the stored value differs from the default.
    EXPECT_FALSE(mapper->HasChanged());
  }
  std::remove(kSettings);
  auto mapper = MakeMapper();
  mapper->Bind(kWalk, kKeyW, 0, 0x80000000u, 0);
  mapper->WriteBindings(nullptr);
  EXPECT_NE(ReadFile(kSettings).find("Movement Walk=17,0,-2147483648,0"), std::string::npos);
  // Writing the file does not reset the changed state.
  EXPECT_TRUE(mapper->HasChanged());
  mapper->RestoreUndo();
  EXPECT_EQ(BindingOf(*mapper, kWalk), (SBinding{kKeyW, 0, 0, 0}));
}

// The stored controller is its id plus one: 0 or less, the smallest int
// among them, means no joystick and is stored back as 0.
TEST_F(ControlMapperBindings, AStoredControllerOfZeroOrLessMeansNoJoystick)
{
  for (const char* stored : {"0", "-1", "-2147483648"}) {
    std::remove(kSettings);
    WriteSettingString(kSettings, "Options", "Controler ID Number", stored);
    // Joystick 3 is asked for, but the stored number overrides it.
    auto mapper = MakeMapper(3);
    EXPECT_EQ(mapper->GetJoystickId(), -1) << stored;
    EXPECT_EQ(mapper->GetSectionName(), "NO JOYSTICK Control Configuration") << stored;
    // The fallback of 7 tells a missing entry from a stored 0. Nothing here calls WriteBindings,
    // so the 0 was stored while the mapper was being set up.
    EXPECT_EQ(ReadSettingInt(kSettings, "Options", "Controler ID Number", 7), 0) << stored;
  }
}

TEST_F(ControlMapperBindings, AJoystickNameIsCleanedForItsSection)
{
  // Each bracket, line break, equals sign and tab becomes one underscore, so the four such
  // characters after Pad give four of them. Left in, a line break would split the section's header
  // line.
  const struct {
    const char* name;
    const char* section;
  } cases[] = {{"NO JOYSTICK", "NO JOYSTICK"},
               {"Unknown Joystick", "Unknown Joystick"},
               {"Pad]\r\n[Options", "Pad____Options"},
               {"A=B\tC", "A_B_C"}};
  for (const auto& clean : cases) {
    EXPECT_EQ(CleanJoystickSectionName(clean.name), clean.section) << clean.name;
  }
  // Long names are cut to 64 characters.
  EXPECT_EQ(CleanJoystickSectionName(std::string(300, 'x')).size(), 64u);
}

// Python's configparser reads what the mapper writes, and the mapper reads
// a file configparser rewrote.
TEST_F(ControlMapperBindings, TheSettingsLinesReadBackWithPythonsConfigparser)
{
  auto mapper = MakeMapper();
  mapper->Bind(kPulvar, kKeyP, KeyCode::LeftCtrl, 0, 1u << 2);
  mapper->WriteBindings(nullptr);
  // Setting optionxform to str keeps the case of the names, which configparser would otherwise
  // turn to lower case. In 25,29,0,4 the 29 is the left Ctrl key and the 4 is mouse bit 2.
  WriteFile("check.py", "import configparser\n"
                        "c = configparser.ConfigParser()\n"
                        "c.optionxform = str\n"
                        "c.read('Tavrel.CFG')\n"
                        "s = c['NO JOYSTICK Control Configuration']\n"
                        "assert s['Movement Walk'] == '17,0,0,0', s['Movement Walk']\n"
                        "assert s['Weapons Pulvar'] == '25,29,0,4', s['Weapons Pulvar']\n"
                        "assert c['Options']['Controler ID Number'] == '0'\n"
                        "s['Movement Walk'] = '19,42,0,0'\n"
                        "with open('Tavrel.CFG', 'w') as f:\n"
                        "    c.write(f)\n");
  ASSERT_TRUE(Run("python3 check.py"));
  // By default configparser writes a space on both sides of the equals sign, so this mapper must
  // accept that form too.
  auto reread = MakeMapper();
  EXPECT_EQ(BindingOf(*reread, kWalk), (SBinding{19, 42, 0, 0}));
  EXPECT_EQ(BindingOf(*reread, kPulvar), (SBinding{kKeyP, KeyCode::LeftCtrl, 0, 1u << 2}));
}

} // namespace
