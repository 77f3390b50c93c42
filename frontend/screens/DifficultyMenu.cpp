/*
 * Offers one toggle for each difficulty level, with a start and a cancel button below. The
 * constructor builds the buttons first, then the toggles, and switches on the one for the current
 * difficulty. Clicks arrive in OnNotify: a toggle goes through SwitchOnOnly, while start and
 * cancel record the answer in m_started before the menu closes or its owner is told.
 */
#include "frontend/screens/DifficultyMenu.h"

#include "core/LocalizedTextTable.h"
#include "frontend/screens/GameOptions.h"
#include "frontend/widgets/MenuButtonFactory.h"
#include "graphics/Font.h"
#include "ui/JImageSwitchButton.h"
#include "ui/JImageTextButton.h"

#include <algorithm>
#include <array>

namespace
{
constexpr const char* kGroup = "Difficulty Menu";
constexpr const char* kTitle = "Select a difficulty level";
constexpr int kCentred = 1;
constexpr int kButtonSpacing = 1;
constexpr int kStartAboveBottom = 20;
constexpr int kButtonGap = 4;
constexpr int kTogglesAboveCentre = 16;
constexpr int kToggleGap = 4;
constexpr int kTitleY = 24;
// Without a game the levels start at the middle one, as a new game does.
constexpr int kDefaultDifficulty = 2;

// Position i stands for difficulty i + 1.
constexpr std::array<const char*, 2> kLevelCaptions = {"Easy", "Normal"};
} // namespace

CDifficultyMenu::CDifficultyMenu(CJWindow* owner, bool continueFlag)
    : CBackgroundScreen(owner, "", kGroup, "Background", kNoMenu), m_continue(continueFlag), m_owner(owner)
{
  SetFont(GetFontTable().FindFont("Davudu Vuda"));
  m_cancelButton = AddTextButton("CA&NCEL");
  m_startButton = AddTextButton(continueFlag ? "&CONTINUE" : "&START GAME");
  PlaceButtons();
  AddToggles();
  CLocalizedTextTable::DeclareText(kTitle);
  m_title = Translate(kTitle);
  SetDefaultButton(m_startButton);
  BringToFront(m_startButton);
  SetCancelButton(m_cancelButton);
}

CJImageTextButton* CDifficultyMenu::AddTextButton(const char* caption)
{
  auto* button = new CJImageTextButton(this, caption, FindInterfaceFrame(kGroup, "Button Background"), nullptr);
  AddChild(button, kPlaceCentred, nullptr, kButtonSpacing, kDefaultSpacing, 0);
  return button;
}

void CDifficultyMenu::PlaceButtons()
{
  CFont* font = GetFontTable().FindFont("Zerava Vadodedad");
  // Placed from the bottom up, as the cancel button's position is taken from the start button's.
  // In a menu 480 high with buttons 30 high, start lands at 480 - 30 - 20 = 430 and cancel at 430
  // - 30 - 4 = 396.
  m_startButton->SetY(GetHeight() - m_startButton->GetHeight() - kStartAboveBottom);
  m_cancelButton->SetY(m_startButton->GetY() - m_cancelButton->GetHeight() - kButtonGap);
  for (CJImageTextButton* button : {m_cancelButton, m_startButton}) {
    button->SetFont(font);
  }
}

void CDifficultyMenu::AddToggles()
{
  int widest = 0;
  for (std::size_t i = 0; i < kLevelCaptions.size(); ++i) {
    auto* toggle = new CJImageSwitchButton(this, kLevelCaptions[i]);
    toggle->SetDefaultImage(FindInterfaceFrame(kGroup, "Toggle Default"));
    toggle->SetPressedImage(FindInterfaceFrame(kGroup, "Toggle Press"));
    AddChild(toggle, kPlaceCentred, nullptr, kDefaultSpacing, kDefaultSpacing, 0);
    // The first toggle stands above the second.
    const int above = static_cast<int>(kLevelCaptions.size() - 1 - i);
    // Moves the toggle up from the centred position AddChild gave it. With toggles 20 high, the
    // first (above = 1) goes up by 16 + 24 = 40 and the second (above = 0) by 16.
    toggle->SetY(toggle->GetY() - kTogglesAboveCentre - above * (toggle->GetHeight() + kToggleGap));
    widest = std::max(widest, toggle->GetWidth());
    m_toggles.push_back(toggle);
  }
  const int last = static_cast<int>(m_toggles.size()) - 1;
  // Turns the difficulty, counted from 1, into a position counted from 0. The clamp covers levels
  // without a toggle: difficulty 3 gives position 2, which becomes 1, "Normal".
  const int current = std::clamp(CurrentDifficulty() - 1, 0, last);
  for (CJImageSwitchButton* toggle : m_toggles) {
    // A second pass, because the widest toggle is known only when all exist. They share one left
    // edge: with widths 60 and 80 in a menu 300 wide, both start at (300 - 80) / 2 = 110.
    toggle->SetX((GetWidth() - widest) / 2);
  }
  SwitchOnOnly(m_toggles[static_cast<std::size_t>(current)]);
}

void CDifficultyMenu::SwitchOnOnly(const CJImageSwitchButton* chosen)
{
  for (CJImageSwitchButton* toggle : m_toggles) {
    // Sets the chosen toggle too, so clicking the one that is already on can't leave all of them
    // off.
    toggle->SetChecked(toggle == chosen ? 1 : 0);
  }
}

int CDifficultyMenu::CurrentDifficulty()
{
  CGameOptions* options = GetGameOptions();
  return options != nullptr ? options->GetDifficulty() : kDefaultDifficulty;
}

int CDifficultyMenu::ChosenDifficulty() const
{
  const auto on = std::find_if(m_toggles.begin(), m_toggles.end(),
                               [](const CJImageSwitchButton* toggle) { return toggle->GetChecked() != 0; });
  // The position plus one is the difficulty: the second toggle gives 2.
  return on != m_toggles.end() ? static_cast<int>(on - m_toggles.begin()) + 1 : CurrentDifficulty();
}

void CDifficultyMenu::Draw(CFrameInterface* target)
{
  CMenuWindow::Draw(target);
  if (const CFont* font = GetFont(); target != nullptr && font != nullptr) {
    // Drawn after the base class so that it lies on top; x is the middle of the menu, as the text
    // is centred on it.
    font->DrawString(target, GetScrollX() + GetWidth() / 2, GetScrollY() + kTitleY, m_title.c_str(), kCentred);
  }
}

void CDifficultyMenu::OnNotify(CJWindow* sender, int code)
{
  if (code != kNotifyClick || sender == nullptr) {
    return;
  }
  if (sender == m_startButton) {
    const int difficulty = ChosenDifficulty();
    m_started = true;
    // Only start stores a difficulty. Without registered options the answer is still kept in
    // m_started.
    if (CGameOptions* options = GetGameOptions()) {
      options->SetDifficulty(difficulty);
    }
  } else if (sender == m_cancelButton) {
    m_started = false;
  } else {
    const auto toggle = std::find(m_toggles.begin(), m_toggles.end(), sender);
    if (toggle != m_toggles.end()) {
      SwitchOnOnly(*toggle);
    }
    // A toggle or an unknown sender ends here; only the two answer buttons go on to the code
    // below.
    return;
  }
  if (m_continue) {
    Close();
  } else if (m_owner != nullptr) {
    // The code is the same for start and cancel. The owner can tell them apart by WasStarted, so
    // m_started must be set before this call.
    m_owner->OnNotify(this, kNotifyChosen);
  }
}
