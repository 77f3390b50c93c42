/*
 * Shows the host's item list as a strip of icons with a title. SetItems and SelectItems carry the
 * host's lists into the strip, and the player's choices come back through the strip, which checks
 * IsRefreshing before it reports one, so a flagged refresh is not echoed to the host. Draw and
 * WriteDrawState both get the title from FitTitle, which keeps the recorded state in line with the
 * picture. The last bar constructed is the one GetGameInventoryBar returns.
 */
#include "frontend/hud/InventoryBar.h"

#include "core/LocalizedTextTable.h"
#include "core/PersistentCast.h"
#include "frontend/hooks/InGameCommands.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/hud/InventoryBarStrip.h"
#include "graphics/CaptionPlacement.h"
#include "graphics/Font.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "ui/BitSet.h"
#include "ui/WindowDrawState.h"

#include <algorithm>

namespace
{
constexpr const char* kInventoryFolder = "Inventory";
constexpr const char* kInventoryFont = "Orvane Small";
constexpr const char* kFullInventoryHint = "Right-click for full inventory";
constexpr int kCentred = 1;
constexpr const char* kTitleCutMark = "...";

bool TitleFits(const CFont& font, const std::string& text, int width)
{
  return font.GetTextWidth(text.c_str(), -1) <= width;
}

// The text cut where a player reads a cut: after its last word that fits
// with the cut mark; failing that its first word alone, else as much of that
// word as fits (with the mark when there is room for it).
std::string CutTitleToWidth(const CFont& font, const std::string& text, int width)
{
  if (TitleFits(font, text, width)) {
    return text;
  }
  // Tries the spaces from the last to the first: "Big Red Key" is tested as "Big Red...", then as
  // "Big...". The test for space > 0 keeps space - 1 from wrapping round to the largest index,
  // which would start the search at the end again.
  for (std::size_t space = text.rfind(' '); space != std::string::npos && space > 0;
       space = text.rfind(' ', space - 1)) {
    // Steps back over a run of spaces so that the mark follows the word directly; no hit means
    // that only spaces come before this point.
    const std::size_t wordEnd = text.find_last_not_of(' ', space);
    if (wordEnd == std::string::npos) {
      break;
    }
    const std::string words = text.substr(0, wordEnd + 1) + kTitleCutMark;
    if (TitleFits(font, words, width)) {
      return words;
    }
  }
  // The first word with its mark was too wide, but the word alone may still fit. A title of one
  // word was already measured above and goes on to the cut by letters.
  std::string word = text.substr(0, text.find(' '));
  if (TitleFits(font, word, width)) {
    return word;
  }
  // Drops one character at a time: "Bandage" is tried as "Bandage...", then "Bandag...", and so
  // on.
  while (!word.empty() && !TitleFits(font, word + kTitleCutMark, width)) {
    word.pop_back();
  }
  if (!word.empty()) {
    return word + kTitleCutMark;
  }
  // Not even one letter fits beside the mark, so the word is cut afresh without it. The result is
  // empty when no letter fits at all.
  word = text.substr(0, text.find(' '));
  while (!word.empty() && !TitleFits(font, word, width)) {
    word.pop_back();
  }
  return word;
}

// The newest bar; a bar replaced by another leaves it to the new one.
CInventoryBar* g_gameInventoryBar = nullptr;

// The flag stays set for the length of one refresh from the host's lists.
class CRefreshScope
{
public:
  // Putting back the previous value, not 0, lets a nested refresh end without lifting the flag of
  // the outer one.
  explicit CRefreshScope(std::uint8_t& flag) : m_flag(flag), m_previous(flag) { m_flag = 1; }
  ~CRefreshScope() { m_flag = m_previous; }
  CRefreshScope(const CRefreshScope&) = delete;
  CRefreshScope& operator=(const CRefreshScope&) = delete;

private:
  std::uint8_t& m_flag;
  std::uint8_t m_previous;
};
} // namespace

CInventoryBar::CInventoryBar(CJWindow* parent) : CJImageWindow(parent, "Inventory Bar", kInventoryFolder, "Background")
{
  SetFont(FindHudFont(kInventoryFont));
  EnableDirtyRectTracking(true);
  SetLayoutRefs(nullptr, FindHudPoint("Inventory Pos"));
  m_itemFrame.Find(kInventoryFolder, "Item Frame");
  m_selectedBackground.Find(kInventoryFolder, "Selected Icon Background");
  m_moreIndicator.Find(kInventoryFolder, "More Indicator");
  m_strip = new CInventoryBarStrip(this, "Icon Strip");
  m_strip->SetFont(FindHudFont(kInventoryFont));
  m_strip->SetLayoutReferences(FindHudPoint("Inventory Icon Size"), FindHudInt("Inventory Icon Spacing"),
                               FindHudPoint("Inventory Bar Offset"));
  m_strip->SetImages(&m_itemFrame, &m_selectedBackground, &m_moreIndicator);
  AddChild(m_strip, kPlaceAsSet, nullptr, 0, 0, 0);
  RefreshLayout();
  g_gameInventoryBar = this;
}

CInventoryBar* GetGameInventoryBar()
{
  return g_gameInventoryBar;
}

CInventoryBar::~CInventoryBar()
{
  if (g_gameInventoryBar == this) {
    g_gameInventoryBar = nullptr;
  }
  m_itemFrame.Release();
  m_selectedBackground.Release();
  m_moreIndicator.Release();
}

void CInventoryBar::ClearItems()
{
  const CRefreshScope refresh(m_refreshing);
  m_strip->Reset();
}

void CInventoryBar::SetItems(const std::vector<SInventoryBarItem>& items)
{
  // Clearing the flags here and removing the unflagged entries after the loop drops what the host
  // no longer lists, without rebuilding the strip.
  m_strip->ClearPresentFlags();
  for (const SInventoryBarItem& item : items) {
    m_strip->UpdateItem(item.definition, item.count);
  }
  m_strip->RemoveUnflagged();
  // The scope opens only now, so a choice the strip makes during the update above still goes to
  // the host, while one caused by the clearing below does not.
  const CRefreshScope refresh(m_refreshing);
  if (m_itemChosen == 0) {
    m_strip->ClearGroupSelection();
    if (CInGameCommands* commands = GetInGameCommands()) {
      commands->CloseInfoPopup();
    }
  }
}

void CInventoryBar::SelectItems(const std::vector<SInventoryBarItem>& items, int definition)
{
  // The host sent the choice itself: nothing of it goes back.
  const CRefreshScope refresh(m_refreshing);
  m_strip->Reset();
  for (const SInventoryBarItem& item : items) {
    m_strip->AddItem(item.definition, item.count);
  }
  // The choice comes last, when the whole list is in the strip again.
  if (definition != -1) {
    m_strip->SelectItem(definition);
  }
}

int CInventoryBar::GetSelectedItem() const
{
  // 0 is also a valid definition index, so a caller that must tell it from no choice has to ask
  // IsItemChosen.
  return m_itemChosen != 0 ? m_strip->GetSelectedItem() : 0;
}

void CInventoryBar::SetEnabled(bool enabled)
{
  // This is the same flag that SetItemChosen sets. Enabling selects nothing by itself; disabling
  // also drops the strip's selection.
  m_itemChosen = enabled ? 1 : 0;
  if (!enabled) {
    m_strip->ClearGroupSelection();
  }
}

void CInventoryBar::SelectItem(int definition)
{
  m_strip->SelectItem(definition);
}

void CInventoryBar::ScrollTo(int definition)
{
  m_strip->ShowItem(definition);
}

void CInventoryBar::HandleCommands(const CBitSet& commands)
{
  // The commands are tested separately: with both set, the strip steps forward and then back.
  if (commands.Test(kInventoryNextCommand)) {
    m_strip->SelectNext();
  }
  if (commands.Test(kInventoryPrevCommand)) {
    m_strip->SelectPrevious();
  }
}

void CInventoryBar::SetHoverName(const char* name)
{
  // The flag tells no hovered item from one with an empty name, which still hides the chosen
  // item's name. The text is copied, so the caller's string need not last.
  m_hasHoverName = name != nullptr;
  m_hoverName = name != nullptr ? name : "";
}

std::string CInventoryBar::GetItemName() const
{
  if (m_hasHoverName) {
    return m_hoverName;
  }
  const int chosen = m_strip->GetSelectedItem();
  CObjectFileTable& table = GetInventoryDefinitionTable();
  // Without a usable choice, such as -1, the index fails the range test and the name is empty.
  const auto* item = chosen >= 0 && chosen < table.GetEntryCount()
                         ? PersistentCast<CInventoryItemDefinition>(table.GetEntry(chosen))
                         : nullptr;
  return item != nullptr ? item->GetPrintableItemName() : "";
}

std::string CInventoryBar::GetTitleText() const
{
  if (m_strip->GetGroupCount() == 0) {
    return "";
  }
  const std::string name = GetItemName();
  const std::string hint = Translate(kFullInventoryHint);
  // Before translation, a "Medkit" reads "Medkit (Right-click for full inventory)"; without a name
  // the hint stands alone, without brackets.
  return name.empty() ? hint : name + " (" + hint + ")";
}

int CInventoryBar::GetTitleWidth() const
{
  // Inside the bar's frame: the strip's margin on either side.
  const SIntPair* strip = FindHudPoint("Inventory Bar Offset");
  // A bar 400 wide with a margin of 12 leaves 376; margins wider than the bar give 0, not a
  // negative width.
  return std::max(0, GetWidth() - 2 * (strip != nullptr ? strip->x : 0));
}

std::string CInventoryBar::FitTitle(const CFont& font, int width) const
{
  const std::string title = GetTitleText();
  if (font.GetTextWidth(title.c_str(), -1) <= width) {
    return title;
  }
  const std::string name = GetItemName();
  // An empty name means that the title was the hint alone, so the hint is what gets cut.
  return CutTitleToWidth(font, name.empty() ? title : name, width);
}

void CInventoryBar::Draw(CFrameInterface* target)
{
  CJImageWindow::Draw(target);
  CFont* font = GetFont();
  if (target == nullptr || font == nullptr) {
    return;
  }
  const std::string title = FitTitle(*font, GetTitleWidth());
  if (title.empty()) {
    return;
  }
  // FindHudPoint answers a shared zero point when the rules have none, so the result is used
  // without a null check.
  const SIntPair* centre = FindHudPoint("Inventory Title Pos");
  font->DrawString(target, GetScrollX() + centre->x,
                   GetScrollY() + centre->y + CCaptionPlacement::GetCentredTop(*font, 0), title.c_str(), kCentred);
}

bool CInventoryBar::WriteDrawState(CWindowDrawState& state)
{
  // The values recorded here mirror what Draw depends on: face, font, fitted title and title
  // point. Anything new that Draw comes to use belongs here too.
  WriteFaceState(state);
  CFont* font = GetFont();
  state.AppendValue(font);
  if (font != nullptr) {
    const std::string title = FitTitle(*font, GetTitleWidth());
    state.AppendText(title.c_str());
    if (!title.empty()) {
      state.AppendValue(*FindHudPoint("Inventory Title Pos"));
    }
  }
  return true;
}

CSequence* CInventoryBar::GetCursor(SUiPoint point) const
{
  const CInGameCommands* commands = GetInGameCommands();
  CSequence* cursor = commands != nullptr ? commands->GetPlayfieldCursor() : nullptr;
  return cursor != nullptr ? cursor : CJImageWindow::GetCursor(point);
}
