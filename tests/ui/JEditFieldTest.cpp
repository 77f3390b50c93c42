/*
 * Types keys, clicks and pastes into an edit field and checks its text, selection, sounds and
 * notifications. The selection runs between an anchor and a caret, and either may be the larger;
 * when they are equal nothing is selected. A new field starts with its whole text selected, so a
 * test that wants a plain caret first moves it with a key or a click. Insert mode is shared by all
 * fields, so tests that depend on it set or check it first. The clipboard is read back through the
 * game window to confirm copies and cuts.
 */
#include "ui/JEditField.h"

#include "core/GameWindow.h"
#include "platform/NullWindow.h"
#include "ui/Clipboard.h"

#include "kit/ui/UiSoundTest.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The codes typed for editing keys, as the field receives them; they share the range below 32 with
// the Ctrl codes further down.
constexpr unsigned kHome = 5;
constexpr unsigned kBackspace = 8;
constexpr unsigned kLeft = 11;
constexpr unsigned kRight = 12;
constexpr unsigned kEnd = 14;
constexpr unsigned kInsert = 16;
constexpr unsigned kDelete = 17;
// Ctrl with a letter types the ASCII control code, the letter's place in the alphabet: A is 1, C
// is 3, V is 22 and X is 24.
constexpr unsigned kCtrlA = 1;
constexpr unsigned kCtrlC = 3;
constexpr unsigned kCtrlV = 22;
constexpr unsigned kCtrlX = 24;

// The codes vector gets one entry for each change the field reports, so its size counts edits and
// stays put when a key is refused.
class CChangeNotes : public CJWindow
{
public:
  void OnNotify(CJWindow* /*sender*/, int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

class JEditFields : public CUiSoundTest
{
protected:
  void SetUp() override
  {
    // The base must set up first, as Place needs its root window.
    CUiSoundTest::SetUp();
    m_dialog = Place(new CChangeNotes, CRect(0, 0, 400, 300));
  }

  // A maximum of 0 sets no limit: a field made with "abc" and no maximum still accepts a 'd'. The
  // value is narrowed to 8 bits, so it has to stay below 256.
  CJEditField* AddField(const char* text, int maxLength = 0)
  {
    auto* field = new CJEditField(m_dialog, text);
    field->SetMaxLength(static_cast<std::uint8_t>(maxLength));
    Place(field, CRect(20, 20, 220, 20 + field->GetHeight()), m_dialog);
    return field;
  }

  void TypeText(const std::string& text)
  {
    for (const char character : text) {
      Type(static_cast<unsigned char>(character));
    }
  }

  // The key only changes the keyboard state while the codes are typed, which is how the field and
  // the root tell Shift+Left from Left.
  void WithKeyHeld(int key, const std::vector<unsigned>& codes)
  {
    m_bed.KeyDown(key);
    for (unsigned code : codes) {
      Type(code);
    }
    m_bed.KeyUp(key);
  }

  // A field may hold no text at all; null is read as an empty string.
  static std::string TextOf(const CJEditField* field) { return field->GetText() != nullptr ? field->GetText() : ""; }

  CChangeNotes* m_dialog = nullptr;
};

TEST_F(JEditFields, ANewFieldSelectsItsTextAndIsSizedToIt)
{
  CJEditField* field = AddField("abc&d");
  EXPECT_EQ(TextOf(field), "abc&d") << "an '&' is text";
  EXPECT_EQ(field->GetAnchor(), 0);
  EXPECT_EQ(field->GetCaret(), 5);
  const int margin = field->GetTextMargin();
  CJEditField sized(m_dialog, "abc");
  // The width leaves room for four more X after the text, plus the margin and one pixel.
  EXPECT_EQ(sized.GetWidth(), m_font.GetTextWidth("abc", -1) + margin + m_font.GetTextWidth("XXXX", -1) + 1);
  EXPECT_EQ(sized.GetHeight(), m_font.GetHeight() + 2 * margin + 2);
  CJEditField empty(m_dialog, nullptr);
  // Without text there is nothing to measure, so the field is twelve X wide.
  EXPECT_EQ(empty.GetWidth(), m_font.GetTextWidth("XXXXXXXXXXXX", -1));
}

// A field of at most 16 characters: what a typed 'z' does.
TEST_F(JEditFields, AFullFieldRefusesInsertsButOverwritesAndReplacesTheSelection)
{
  const std::string full = "abcdefghijklmnop";
  const struct {
    const char* name;
    bool insertMode;
    std::vector<unsigned> keys;
    std::string expected;
    int errors;
  } cases[] = {{"insert at the end", true, {kEnd}, full, 1},
               {"insert inside", true, {kHome, kRight}, full, 1},
               {"overwrite inside", false, {kHome, kRight}, "azcdefghijklmnop", 0},
               {"overwrite at the end", false, {kEnd}, full, 1},
               {"whole text selected", true, {}, "z", 0}};
  // With Home and Right the caret stands at 1, so overwriting puts the 'z' in place of the 'b' and
  // the length stays 16. At the end there is nothing to overwrite, so the 'z' would be a 17th
  // character and is refused with an error sound. With no keys the initial selection remains, and
  // the 'z' replaces it.
  for (const auto& typed : cases) {
    CJEditField::SetInsertMode(typed.insertMode);
    CJEditField* field = AddField(full.c_str(), 16);
    for (unsigned key : typed.keys) {
      Type(key);
    }
    // Clears the codes after moving the caret, so that only the 'z' is counted.
    m_dialog->codes.clear();
    Type('z');
    EXPECT_EQ(TextOf(field), typed.expected) << typed.name;
    EXPECT_EQ(Heard(), (SHeardSounds{0, 0, typed.errors})) << typed.name;
    EXPECT_EQ(m_dialog->codes.size(), typed.errors == 0 ? 1u : 0u) << typed.name;
    // Taken out and deleted so that the next case's field is alone in the dialog.
    m_dialog->RemoveChild(field);
    delete field;
  }
}

TEST_F(JEditFields, OverwriteModeInsertsAtTheEndAndReplacesInTheMiddle)
{
  CJEditField::SetInsertMode(false);
  CJEditField* field = AddField("abc");
  Type(kEnd);
  Type('d');
  EXPECT_EQ(TextOf(field), "abcd");
  // Two steps left from 4 put the caret at 2, before the 'c', which the 'X' then replaces.
  Type(kLeft);
  Type(kLeft);
  Type('X');
  EXPECT_EQ(TextOf(field), "abXd");
  EXPECT_EQ(field->GetCaret(), 3);
}

TEST_F(JEditFields, InsertTogglesTheModeEveryFieldShares)
{
  CJEditField* first = AddField("abc");
  // Never placed in the dialog, so the typed keys go to the first field.
  CJEditField second(m_dialog, "xyz");
  EXPECT_TRUE(CJEditField::IsInsertMode());
  Type(kInsert);
  EXPECT_FALSE(CJEditField::IsInsertMode());
  EXPECT_EQ(TextOf(first), "abc");
  WithKeyHeld(KeyCode::LeftShift, {kInsert});
  EXPECT_FALSE(CJEditField::IsInsertMode()) << "Shift+Insert is the root's paste";
  Type(kInsert);
  EXPECT_TRUE(CJEditField::IsInsertMode());
}

TEST_F(JEditFields, ShiftExtendsTheSelectionAndItsAbsenceCollapsesIt)
{
  CJEditField* field = AddField("abcdef");
  Type(kEnd);
  WithKeyHeld(KeyCode::LeftShift, {kLeft, kLeft});
  EXPECT_EQ(field->GetAnchor(), 6);
  EXPECT_EQ(field->GetCaret(), 4);
  WithKeyHeld(KeyCode::LeftShift, {kHome});
  EXPECT_EQ(field->GetAnchor(), 6);
  EXPECT_EQ(field->GetCaret(), 0);
  // Without Shift the caret moves from 0 to 1 and the anchor follows it; the selection does not
  // collapse to its far end at 6.
  Type(kRight);
  EXPECT_EQ(field->GetAnchor(), 1);
  EXPECT_EQ(field->GetCaret(), 1);
  Type(kCtrlA);
  EXPECT_EQ(field->GetAnchor(), 0);
  EXPECT_EQ(field->GetCaret(), 6);
}

TEST_F(JEditFields, BackspaceErasesBeforeTheCaretOrTheSelection)
{
  CJEditField* field = AddField("abcdef");
  Type(kHome);
  m_dialog->codes.clear();
  // At the start with nothing selected there is nothing to erase, so no change may be reported
  // either.
  Type(kBackspace);
  EXPECT_EQ(TextOf(field), "abcdef") << "nothing before the start";
  EXPECT_TRUE(m_dialog->codes.empty());
  Type(kEnd);
  Type(kBackspace);
  EXPECT_EQ(TextOf(field), "abcde");
  WithKeyHeld(KeyCode::LeftShift, {kLeft, kLeft});
  Type(kBackspace);
  EXPECT_EQ(TextOf(field), "abc");
  // One code for each Backspace that changed the text, although the second erased two characters
  // at once.
  EXPECT_EQ(m_dialog->codes, (std::vector<int>{1, 1}));
  // A selection whose caret stands at the start goes too, as any other.
  WithKeyHeld(KeyCode::LeftShift, {kHome});
  ASSERT_EQ(field->GetCaret(), 0);
  Type(kBackspace);
  EXPECT_EQ(TextOf(field), "");
  EXPECT_EQ(m_dialog->codes, (std::vector<int>{1, 1, 1}));
}

// The root window's clipboard keys reach the active field.
TEST_F(JEditFields, TheRootsClipboardKeysCopyCutPasteAndClear)
{
  CJEditField* field = AddField("hello world");
  // The new field's text is still selected as a whole, so the copy takes all of it.
  WithKeyHeld(KeyCode::LeftCtrl, {kCtrlC});
  std::string held;
  ASSERT_TRUE(GetGameWindow()->GetClipboardText(held));
  EXPECT_EQ(held, "hello world");
  Type(kHome);
  // Six steps from the start select "hello " with its space, which the cut moves to the clipboard.
  WithKeyHeld(KeyCode::LeftShift, {kRight, kRight, kRight, kRight, kRight, kRight});
  WithKeyHeld(KeyCode::LeftCtrl, {kCtrlX});
  EXPECT_EQ(TextOf(field), "world");
  ASSERT_TRUE(GetGameWindow()->GetClipboardText(held));
  EXPECT_EQ(held, "hello ");
  Type(kEnd);
  WithKeyHeld(KeyCode::LeftCtrl, {kCtrlV});
  EXPECT_EQ(TextOf(field), "worldhello ");
  Type(kHome);
  Type(kDelete);
  EXPECT_EQ(TextOf(field), "orldhello ");
  WithKeyHeld(KeyCode::LeftShift, {kEnd});
  // Shift+Delete cuts, where Delete alone erased one character and left the clipboard as it was.
  WithKeyHeld(KeyCode::LeftShift, {kDelete});
  EXPECT_EQ(TextOf(field), "");
  ASSERT_TRUE(GetGameWindow()->GetClipboardText(held));
  EXPECT_EQ(held, "orldhello ");
}

TEST_F(JEditFields, APasteTypesEachCharacterSoTheMaximumLengthHolds)
{
  CJEditField* field = AddField("", 16);
  ASSERT_TRUE(CopyTextToClipboard("abcdefghijklmnopqrst", 20));
  EXPECT_TRUE(field->Paste(1));
  EXPECT_EQ(TextOf(field), "abcdefghijklmnop");
  // Of the 20 characters 16 fit; the other four are refused one by one, each with its own error
  // sound.
  EXPECT_EQ(Heard(), (SHeardSounds{0, 0, 4}));
}

TEST_F(JEditFields, APasteTypesOnlyCharactersAndAnEmptyClipboardPastesNothing)
{
  CJEditField* field = AddField("keep");
  // Fails although the whole text is selected, and must not erase that selection.
  EXPECT_FALSE(field->Paste(1));
  EXPECT_FALSE(field->Paste(0));
  EXPECT_EQ(TextOf(field), "keep");
  // The literal is split because a hex escape takes in every hex digit after it: "\x01b" would be
  // the single character 0x1b.
  const char withControls[] = "a\x01"
                              "b\x08"
                              "c";
  ASSERT_TRUE(CopyTextToClipboard(withControls, sizeof withControls - 1));
  EXPECT_TRUE(field->Paste(1));
  // The paste replaces the selected "keep", and the two control codes are passed over.
  EXPECT_EQ(TextOf(field), "abc") << "a 1 would select all and an 8 erase";
}

TEST_F(JEditFields, APressPutsTheCaretAtTheNearestBoundaryAndADragSelects)
{
  CJEditField* field = AddField("abcdef");
  const int textLeft = field->GetScreenX() + field->GetTextMargin();
  const int y = field->GetScreenY() + 5;
  // The x of the boundary between 'b' and 'c', measured with the field's own font, so the nearest
  // caret position is 2.
  const int afterTwo = textLeft + m_font.GetTextWidth("ab", 2);
  Click(afterTwo, y);
  EXPECT_EQ(field->GetCaret(), 2);
  EXPECT_EQ(field->GetAnchor(), 2);
  m_bed.ButtonDown(0, afterTwo, y);
  // The press is handled in a step of its own, so that the anchor is set at 2 before the pointer
  // moves on to 5.
  Step();
  m_bed.MoveMouse(textLeft + m_font.GetTextWidth("abcde", 5), y);
  Step();
  EXPECT_EQ(field->GetAnchor(), 2);
  EXPECT_EQ(field->GetCaret(), 5);
  m_bed.ButtonUp(0, 0, 0);
  Step();
}

// The caret shows while bit 8 of the tick count is set.
TEST_F(JEditFields, TheCaretBlinksOnBitEightOfTheClock)
{
  CJEditField* field = AddField("ab");
  Type(kEnd);
  // A point on the caret's column, just after "ab" and a few pixels down, so that it falls on the
  // caret line.
  const int caretX = field->GetScreenX() + field->GetTextMargin() + m_font.GetTextWidth("ab", 2);
  const int caretY = field->GetScreenY() + field->GetTextMargin() + 3;
  const struct {
    std::uint32_t ticks;
    bool shown;
  } cases[] = {{0, false}, {255, false}, {256, true}, {511, true}, {512, false}, {768, true}};
  for (const auto& blink : cases) {
    CUiTestBed::SetTicks(blink.ticks);
    // Cleared for each case, so that a caret drawn in the previous one cannot be mistaken for a
    // new one.
    m_bed.Frame().Clear();
    m_root->Render();
    CColor pixel;
    m_bed.Frame().GetPixelColor(caretX, caretY, &pixel);
    EXPECT_EQ(pixel.GetBlue() > 128, blink.shown) << blink.ticks;
  }
}

} // namespace
