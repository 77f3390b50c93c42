/*
 * Shows the games found on the network and lets a named player host one or join one. The
 * constructor enumerates once and builds either the full list or a bare notice with a cancel
 * button; m_gamesList stays null in the second case, and the methods that need the list test it.
 * Update counts a timer down to Refresh, which fills m_sessions and then the rows, whose keys are
 * indices into m_sessions. Button clicks come in through OnNotify and OnButton to Create or Join,
 * which select a connection and hand over to the game's CNetGameStarter. When that succeeds, the
 * menu behind this screen is closed.
 */
#include "frontend/screens/StartNetGameScreen.h"

#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "core/SettingsFile.h"
#include "core/StringUtil.h"
#include "frontend/hooks/GameHooks.h"
#include "frontend/hooks/NetGameStarter.h"
#include "frontend/orvane/OrvaneChooseNetGameMenu.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/widgets/LayoutButton.h"
#include "frontend/widgets/LayoutField.h"
#include "frontend/widgets/TextPlaceholder.h"
#include "net/EnetNetSession.h"
#include "ui/JEditField.h"
#include "ui/JListBox.h"
#include "ui/JMenuButton.h"
#include "ui/JStaticText.h"
#include "world/LayerGame.h"

#include <algorithm>
#include <array>

namespace
{
constexpr const char* kStartScreenGroup = "Start Netgame Menu";
constexpr const char* kTcpFragment = "TCP";
constexpr const char* kIpxFragment = "IPX";
constexpr int kCentredLabel = 1;

// The screens now alive, not owned: the constructor adds itself and the destructor takes itself
// out, so ForgetMenu never meets a dead one.
std::vector<CStartNetGameScreen*> g_openStartScreens;

// The fragment may stand anywhere in a provider's name, in upper or lower case: "TCP" matches a
// name such as "Internet TCP/IP". The providers are enumerated anew on each call, so the answer is
// current but not free.
bool HasProvider(const char* fragment)
{
  const std::vector<std::string> providers = CEnetNetSession::EnumerateServiceProviders();
  return std::any_of(providers.begin(), providers.end(),
                     [fragment](const std::string& name) { return FindNoCase(name.c_str(), fragment) != nullptr; });
}

// A typed or stored name as it may be kept, shown and sent: printable
// characters only, at most the longest name.
std::string CleanName(const std::string& text)
{
  std::string name;
  for (const char c : text) {
    // Plain char may be signed, and a byte above 0x7F would then be negative and dropped as a
    // control character. As unsigned it passes. The length limit counts bytes kept, so dropped
    // ones use up no room: "A", tab, "B" gives "AB" with length 2.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F && name.size() < CStartNetGameScreen::kMaxNameLength) {
      name += c;
    }
  }
  return name;
}

void PlaceButton(CJMenuButton* button, const SMenuButton& record)
{
  if (button != nullptr) {
    button->MoveTo(record.pos.x, record.pos.y);
  }
}
} // namespace

int EnumerateAvailableGames(CLayerGame* game, std::vector<SDiscoveredSession>& sessions)
{
  // Emptied before the first check, so a caller that gets -1 holds an empty list and no rows from
  // an earlier search.
  sessions.clear();
  auto* network = dynamic_cast<CEnetNetSession*>(game != nullptr ? game->GetNetSession() : nullptr);
  if (network == nullptr) {
    return -1;
  }
  // Tells a working connection with no games (result 0) from no connection at all (result -1).
  bool anyConnection = false;
  for (const char* fragment : {kTcpFragment, kIpxFragment}) {
    // HasProvider goes first, so a connection that is not there is never selected. One that cannot
    // be selected is passed over and the other is still tried.
    if (!HasProvider(fragment) || !network->SelectServiceProvider(fragment)) {
      continue;
    }
    anyConnection = true;
    const std::vector<SDiscoveredSession>& found = network->EnumerateSessions();
    // Copied out at once: found refers to a list kept by the session, which the next round may
    // fill again. The connection tried last stays selected on return, so callers select the one
    // they need before going on.
    sessions.insert(sessions.end(), found.begin(), found.end());
  }
  return anyConnection ? static_cast<int>(sessions.size()) : -1;
}

void RegisterStartNetGameTexts()
{
  CLocalizedTextTable::DeclareText(CStartNetGameScreen::kSessionNameText);
  CLocalizedTextTable::DeclareText(CStartNetGameScreen::kNoNetworkText);
  CLocalizedTextTable::DeclareText(CStartNetGameScreen::kJoinFailedText);
}

CStartNetGameScreen* BuildStartNetGameScreen(CJWindow* parent)
{
  return new CStartNetGameScreen(parent);
}

CStartNetGameScreen::CStartNetGameScreen(CJWindow* parent)
    : CBackgroundScreen(parent, "Start Netgame Menu", kStartScreenGroup, "Background", kMenuId), m_game(GetLayerGame())
{
  BeginLogSection("Start Netgame Menu");
  RegisterStartNetGameTexts();
  g_openStartScreens.push_back(this);
  m_listed = EnumerateAvailableGames(m_game, m_sessions) != -1;
  CEnetNetSession* network = GetNetwork();
  // Only a connection that exists is asked for: asking for a missing one
  // shows the session's error box.
  const bool ipx = network != nullptr && HasProvider(kIpxFragment) && network->SelectServiceProvider(kIpxFragment);
  // Asked after IPX, so with both present TCP is the last one selected, in step with the button
  // checked below.
  const bool tcp = network != nullptr && HasProvider(kTcpFragment) && network->SelectServiceProvider(kTcpFragment);
  COrvaneChooseNetGameMenu* layout = GetLayout();
  if (!m_listed || (!ipx && !tcp)) {
    BuildNoNetwork();
  } else {
    BuildGamesList(layout);
    m_ipxButton->Enable(ipx);
    m_tcpButton->Enable(tcp);
    (tcp ? m_tcpButton : m_ipxButton)->SetChecked(1);
  }
  // Both build paths set m_cancelButton, so it exists here in either case; m_joinButton exists
  // only with the list.
  SetCancelButton(m_cancelButton);
  RefreshLayout();
  BringToFront(m_joinButton != nullptr ? m_joinButton : m_cancelButton);
  EndLogSection();
}

CStartNetGameScreen::~CStartNetGameScreen()
{
  std::erase(g_openStartScreens, this);
  // The dialog was opened as a sibling, not a child, so it can outlive this screen. It has to
  // forget its owner before Close, or closing could notify a screen that is being destroyed.
  if (m_joinFailedDialog != nullptr) {
    m_joinFailedDialog->ForgetOwner();
    m_joinFailedDialog->Close();
  }
}

void CStartNetGameScreen::ForgetMenu(const CJWindow* menu)
{
  for (CStartNetGameScreen* screen : g_openStartScreens) {
    // Only the pointers are compared and the menu itself is not touched, so a menu may call this
    // while it is being destroyed.
    if (screen->m_menu == menu) {
      screen->m_menu = nullptr;
    }
  }
}

COrvaneChooseNetGameMenu* CStartNetGameScreen::GetLayout() const
{
  return GetMenuDefinitionOf<COrvaneChooseNetGameMenu>();
}

CEnetNetSession* CStartNetGameScreen::GetNetwork() const
{
  // Null without a game and also for a session of another kind, which is why each caller tests the
  // result.
  return dynamic_cast<CEnetNetSession*>(m_game != nullptr ? m_game->GetNetSession() : nullptr);
}

CJStaticText* CStartNetGameScreen::AddLabel(const char* text)
{
  auto* label = new CJStaticText(this, text, true);
  AddChild(label, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  return label;
}

void CStartNetGameScreen::BuildNoNetwork()
{
  m_noNetworkLabel = AddLabel(kNoNetworkText);
  m_cancelButton = AddLayoutButton(this, kStartScreenGroup, "Cancel",
                                   LayoutField(GetLayout(), &COrvaneChooseNetGameMenu::GetCancelButton));
}

void CStartNetGameScreen::BuildGamesList(COrvaneChooseNetGameMenu* layout)
{
  m_gamesLabel = AddLabel("Available Games");
  m_gamesList = new CJListBox(this, &m_rows, CJListBox::kUnlimitedWidth, 0);
  m_gamesList->SetFlat(true);
  AddChild(m_gamesList, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_nameLabel = AddLabel("Name: ");
  // Zero-filled, so the buffer holds a terminated string even if nothing is written to it.
  std::array<char, 64> stored{};
  ReadSettingString(GetSettingsFileName(), kSettingsSection, kPlayerNameKey, stored.data(), stored.size());
  // The stored text is cleaned and cut here because the field gets its length limit only on the
  // next line, and the settings file may hold anything.
  m_nameField = new CJEditField(this, CleanName(stored.data()).c_str());
  m_nameField->SetMaxLength(kMaxNameLength);
  AddChild(m_nameField, kPlaceAsSet, nullptr, 0, 0, kPlaceNoGrow);
  m_enterNameLabel = AddLabel("Please enter your name");
  m_enterNameLabel->SetJustification(kCentredLabel);
  using Menu = COrvaneChooseNetGameMenu;
  m_joinButton = AddLayoutButton(this, kStartScreenGroup, "Join", LayoutField(layout, &Menu::GetJoinGameButton));
  m_createButton = AddLayoutButton(this, kStartScreenGroup, "Create", LayoutField(layout, &Menu::GetCreateGameButton));
  m_refreshButton = AddLayoutButton(this, kStartScreenGroup, "Refresh", LayoutField(layout, &Menu::GetRefreshButton));
  m_cancelButton = AddLayoutButton(this, kStartScreenGroup, "Cancel", LayoutField(layout, &Menu::GetCancelButton));
  m_ipxButton = AddLayoutButton(this, kStartScreenGroup, "IPX", LayoutField(layout, &Menu::GetIPXButton));
  m_tcpButton = AddLayoutButton(this, kStartScreenGroup, "TCP", LayoutField(layout, &Menu::GetTCPButton));
  m_tcpButton->JoinGroup(m_ipxButton);
  FillRows();
}

void CStartNetGameScreen::RefreshLayout()
{
  CBackgroundScreen::RefreshLayout();
  COrvaneChooseNetGameMenu* layout = GetLayout();
  // Placed before the layout is tested, since the notice needs only the screen's height: with a
  // height of 480 and a label 20 high it stands at y 230.
  if (m_noNetworkLabel != nullptr) {
    m_noNetworkLabel->MoveTo(kNoNetworkX, (GetHeight() - m_noNetworkLabel->GetHeight()) / 2);
  }
  if (layout == nullptr) {
    return;
  }
  PlaceButton(m_cancelButton, layout->GetCancelButton());
  if (m_gamesList == nullptr) {
    return;
  }
  const SIntPair listPos = layout->GetListPos();
  const SIntPair listSize = layout->GetListSize();
  // The heading takes the list's position and width but keeps its own height, and the list moves
  // down below it at its full height. With the list at y 60, 200 high, and a heading 16 high, the
  // list runs from 78 to 278.
  m_gamesLabel->SetRect(CRect(listPos.x, listPos.y, listPos.x + listSize.x, listPos.y + m_gamesLabel->GetHeight()));
  const int listTop = m_gamesLabel->GetBottom() + kLabelGap;
  m_gamesList->SetRect(CRect(listPos.x, listTop, listPos.x + listSize.x, listTop + listSize.y));
  const SIntPair namePos = layout->GetNamePos();
  const SIntPair nameSize = layout->GetNameSize();
  m_nameLabel->MoveTo(namePos.x, namePos.y);
  const int fieldLeft = m_nameLabel->GetRight() + kLabelGap;
  m_nameField->SetRect(CRect(fieldLeft, namePos.y, fieldLeft + nameSize.x, namePos.y + nameSize.y));
  const SIntPair prompt = layout->GetEnterNameTextPos();
  // The layout gives the middle of the prompt, not its left edge: x 320 with a label 120 wide puts
  // the left edge at 260.
  m_enterNameLabel->MoveTo(prompt.x - m_enterNameLabel->GetWidth() / 2, prompt.y);
  PlaceButton(m_joinButton, layout->GetJoinGameButton());
  PlaceButton(m_createButton, layout->GetCreateGameButton());
  PlaceButton(m_refreshButton, layout->GetRefreshButton());
  PlaceButton(m_ipxButton, layout->GetIPXButton());
  PlaceButton(m_tcpButton, layout->GetTCPButton());
}

std::string CStartNetGameScreen::GetPlayerName() const
{
  const char* text = m_nameField != nullptr ? m_nameField->GetText() : nullptr;
  // Cleaned on each read, so Update, Create and Join judge the same text. A space is printable and
  // counts as part of a name.
  return CleanName(text != nullptr ? text : "");
}

void CStartNetGameScreen::Update(float seconds)
{
  CBackgroundScreen::Update(seconds);
  // A screen built without a network stops here each time: it never searches again, and nothing
  // rebuilds it with a list.
  if (m_gamesList == nullptr) {
    return;
  }
  const bool named = !GetPlayerName().empty();
  // Set before the refresh below, so a selection lost in that refresh turns Join off at the next
  // Update. Until then Join's own checks hold.
  m_joinButton->Enable(named && m_gamesList->GetSelectedKey() != -1);
  m_createButton->Enable(named);
  m_refreshTimer -= seconds;
  // The first search comes after kFirstRefreshSeconds, the later ones after kRefreshSeconds
  // counted from the last Refresh, whether the timer or a click started it.
  if (m_refreshTimer < 0.0f) {
    Refresh();
  }
}

void CStartNetGameScreen::Refresh()
{
  const int selected = m_gamesList->GetSelectedKey();
  // The id has to be read before the search, which clears m_sessions. A row number would not do,
  // as the games may come back in another order: a game chosen in row 2 and found again in row 0
  // is selected in row 0.
  const std::uint32_t selectedId = selected >= 0 && selected < static_cast<int>(m_sessions.size())
                                       ? m_sessions[static_cast<std::size_t>(selected)].advert.instanceId
                                       : 0;
  m_listed = EnumerateAvailableGames(m_game, m_sessions) != -1;
  FillRows(selected >= 0, selectedId);
  m_refreshTimer = kRefreshSeconds;
}

void CStartNetGameScreen::FillRows(bool keepSelection, std::uint32_t selectedId)
{
  m_rows.Clear();
  int reselect = -1;
  for (std::size_t i = 0; i < m_sessions.size(); ++i) {
    // The key is the index into m_sessions, which Refresh and Join use to look the session up.
    // Rows and sessions must therefore change together.
    m_rows.Add(static_cast<int>(i), m_sessions[i].advert.name.c_str());
    if (keepSelection && m_sessions[i].advert.instanceId == selectedId) {
      // The loop goes on after a match, so when the same id is listed twice the last row is the
      // one selected.
      reselect = static_cast<int>(i);
    }
  }
  m_gamesList->SetListSource(&m_rows, false);
  // With no match reselect is still -1, the key that Update and Join read as no selection.
  m_gamesList->SelectByKey(reselect, true);
}

void CStartNetGameScreen::OnNotify(CJWindow* sender, int code)
{
  // The sender is tested for null because m_joinFailedDialog is null while no dialog is open, and
  // two nulls would match.
  if (code == CConfirmDialog::kNotifyAnswered && sender != nullptr && sender == m_joinFailedDialog) {
    // A one-button dialog closes itself once answered.
    m_joinFailedDialog = nullptr;
    return;
  }
  if (code == CConfirmDialog::kNotifyGone && sender != nullptr && sender == m_joinFailedDialog) {
    m_joinFailedDialog = nullptr;
    return;
  }
  // Notices from the screen's own children end in OnButton, which drops codes other than a click;
  // they do not reach the base class.
  if (sender != nullptr && sender->GetParent() == this) {
    OnButton(sender, code);
    return;
  }
  CBackgroundScreen::OnNotify(sender, code);
}

void CStartNetGameScreen::OnButton(CJWindow* sender, int code)
{
  if (code != kNotifyClick || sender == nullptr) {
    return;
  }
  if (sender == m_cancelButton) {
    Close();
  } else if (sender == m_refreshButton) {
    Refresh();
  } else if (sender == m_ipxButton || sender == m_tcpButton) {
    static_cast<CJMenuButton*>(sender)->SetChecked(1);
  } else if (sender == m_createButton) {
    Create();
  } else if (sender == m_joinButton || sender == m_gamesList) {
    Join();
  }
}

void CStartNetGameScreen::StoreName(const std::string& name) const
{
  WriteSettingString(GetSettingsFileName(), kSettingsSection, kPlayerNameKey, name.c_str());
}

void CStartNetGameScreen::Create()
{
  const std::string name = GetPlayerName();
  CNetGameStarter* starter = CGameHooks::Find(m_game).netGameStarter;
  CEnetNetSession* network = GetNetwork();
  if (name.empty() || starter == nullptr || network == nullptr) {
    return;
  }
  // Stored before hosting is tried, so the name is kept for next time even if hosting fails.
  StoreName(name);
  // The placeholder is filled after translation, so a translated text may put the name elsewhere:
  // "Ann" gives "Ann's Game" in the untranslated text.
  const std::string sessionName = FillPlaceholder(Translate(kSessionNameText), "%s", name);
  // IPX needs both its button checked and its provider still present; otherwise the game is hosted
  // over TCP.
  const bool ipx = m_ipxButton->GetChecked() != 0 && HasProvider(kIpxFragment);
  network->SelectServiceProvider(ipx ? kIpxFragment : kTcpFragment);
  // The menu stays until the game is hosted: a failed host leaves the player
  // on this screen with the menu behind it.
  if (starter->HostOrJoinNetGame(this, nullptr, name.c_str(), sessionName.c_str())) {
    CloseMenu();
  }
}

void CStartNetGameScreen::Join()
{
  const std::string name = GetPlayerName();
  const int row = m_gamesList->GetSelectedKey();
  CNetGameStarter* starter = CGameHooks::Find(m_game).netGameStarter;
  CEnetNetSession* network = GetNetwork();
  if (name.empty() || row < 0 || row >= static_cast<int>(m_sessions.size()) || starter == nullptr ||
      network == nullptr) {
    return;
  }
  const std::uint32_t instanceId = m_sessions[static_cast<std::size_t>(row)].advert.instanceId;
  StoreName(name);
  network->SelectServiceProvider(kTcpFragment);
  // Searched again at the moment of joining, since the list on screen can be up to one refresh
  // period old. The fresh entry is used, matched by its id.
  const std::vector<SDiscoveredSession> found = network->EnumerateSessions();
  const auto entry = std::find_if(found.begin(), found.end(), [instanceId](const SDiscoveredSession& session) {
    return session.advert.instanceId == instanceId;
  });
  if (entry != found.end()) {
    const SDiscoveredSession session = *entry;
    if (starter->HostOrJoinNetGame(this, &session, name.c_str(), nullptr)) {
      CloseMenu();
      return;
    }
  }
  // Reached both when the game no longer answers and when joining it failed. The refresh then
  // brings the list up to date behind the dialog.
  ShowJoinFailed();
  Refresh();
}

void CStartNetGameScreen::ShowJoinFailed()
{
  // One dialog at a time: a second failure leaves the open one standing. OnNotify clears the
  // pointer once it is answered or gone.
  if (m_joinFailedDialog != nullptr) {
    return;
  }
  m_joinFailedDialog = new CConfirmDialog(this, Translate(kJoinFailedText), false);
  m_joinFailedDialog->SetModal(true);
  OpenSibling(m_joinFailedDialog, kPlaceCentred);
}

void CStartNetGameScreen::CloseMenu()
{
  CJWindow* menu = m_menu;
  // Cleared before Close, so anything that closing sets off finds no menu here, and a second call
  // does nothing.
  m_menu = nullptr;
  if (menu != nullptr) {
    menu->Close();
  }
}
