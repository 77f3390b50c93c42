#pragma once
// CStartNetGameScreen: the way into a network game (menu id 10, "Start
// Netgame Menu"): the running games of this program that answer on the
// network, the player's name, and buttons to host a new game or join the
// chosen one, after which the game flow puts the lobby in this screen's
// place. The list is enumerated again every 20 seconds. A game whose
// session is no network back end shows only "No Network Detected" and
// "Cancel".

#include "frontend/lists/FlatListSource.h"
#include "frontend/screens/BackgroundScreen.h"
#include "platform/SessionDiscovery.h"

#include <cstdint>
#include <string>
#include <vector>

class CConfirmDialog;
class CEnetNetSession;
class CJEditField;
class CJListBox;
class CJMenuButton;
class CJStaticText;
class CLayerGame;
class COrvaneChooseNetGameMenu;

class CStartNetGameScreen : public CBackgroundScreen
{
public:
  static constexpr int kMenuId = 10;
  static constexpr float kFirstRefreshSeconds = 5.0f;
  static constexpr float kRefreshSeconds = 20.0f;
  static constexpr int kMaxNameLength = 16;
  // Where "No Network Detected" stands (centred vertically).
  static constexpr int kNoNetworkX = 77;
  // Between the list's heading and the list, and between the name's label and its field.
  static constexpr int kLabelGap = 2;
  static constexpr const char* kSessionNameText = "%s's Game";
  static constexpr const char* kNoNetworkText = "No Network Detected";
  static constexpr const char* kJoinFailedText =
      "Cannot join selected game.  The selected game is full, already started, or has exited.";
  static constexpr const char* kSettingsSection = "Net Game";
  static constexpr const char* kPlayerNameKey = "Net Player Name";

  // Built for the game running now (GetLayerGame); not linked into the parent.
  explicit CStartNetGameScreen(CJWindow* parent);
  // A dialog still open forgets this screen.
  ~CStartNetGameScreen() override;

  // The screen that opened this one (the main menu): closed once a game is
  // hosted or joined. Not owned; a menu that goes first is forgotten.
  void SetMenu(CJWindow* menu) { m_menu = menu; }
  CJWindow* GetMenu() const { return m_menu; }
  // Every open start screen forgets the menu.
  static void ForgetMenu(const CJWindow* menu);

  // Join and Create follow the name and the selection; the list is enumerated
  // again when the refresh timer runs out.
  void Update(float seconds) override;
  void OnNotify(CJWindow* sender, int code) override;
  void OnButton(CJWindow* sender, int code);
  void RefreshLayout() override;
  void OnFadeInDone() override {}
  void OnFadeOutDone() override {}

  bool HasNetwork() const { return m_gamesList != nullptr; }
  const std::vector<SDiscoveredSession>& GetSessions() const { return m_sessions; }
  float GetRefreshTimer() const { return m_refreshTimer; }
  // The name as typed; "" for none.
  std::string GetPlayerName() const;

  // Null while the screen shows no network.
  CJListBox* GetGamesList() const { return m_gamesList; }
  CJEditField* GetNameField() const { return m_nameField; }
  CJMenuButton* GetJoinButton() const { return m_joinButton; }
  CJMenuButton* GetCreateButton() const { return m_createButton; }
  CJMenuButton* GetRefreshButton() const { return m_refreshButton; }
  CJMenuButton* GetIpxButton() const { return m_ipxButton; }
  CJMenuButton* GetTcpButton() const { return m_tcpButton; }
  CJMenuButton* GetCancelButton() const { return m_cancelButton; }
  CJStaticText* GetNoNetworkLabel() const { return m_noNetworkLabel; }
  CConfirmDialog* GetJoinFailedDialog() const { return m_joinFailedDialog; }

private:
  COrvaneChooseNetGameMenu* GetLayout() const;
  CEnetNetSession* GetNetwork() const;
  void BuildNoNetwork();
  void BuildGamesList(COrvaneChooseNetGameMenu* layout);
  CJStaticText* AddLabel(const char* text);
  void SelectProviders();
  // Enumerates again, refreshes the list and restarts the timer.
  void Refresh();
  // The list box's rows from the sessions found; the session of that id
  // stays selected when asked.
  void FillRows(bool keepSelection = false, std::uint32_t selectedId = 0);
  void Create();
  void Join();
  void ShowJoinFailed();
  void CloseMenu();
  void StoreName(const std::string& name) const;

  CLayerGame* m_game;
  std::vector<SDiscoveredSession> m_sessions;
  CFlatListSource m_rows;
  bool m_listed = false;
  float m_refreshTimer = kFirstRefreshSeconds;
  CJWindow* m_menu = nullptr;
  CConfirmDialog* m_joinFailedDialog = nullptr;

  CJListBox* m_gamesList = nullptr;
  CJEditField* m_nameField = nullptr;
  CJStaticText* m_nameLabel = nullptr;
  CJStaticText* m_gamesLabel = nullptr;
  CJStaticText* m_enterNameLabel = nullptr;
  CJStaticText* m_noNetworkLabel = nullptr;
  CJMenuButton* m_joinButton = nullptr;
  CJMenuButton* m_createButton = nullptr;
  CJMenuButton* m_refreshButton = nullptr;
  CJMenuButton* m_cancelButton = nullptr;
  CJMenuButton* m_ipxButton = nullptr;
  CJMenuButton* m_tcpButton = nullptr;
};

// The start screen for the game running now, not linked into the parent.
CStartNetGameScreen* BuildStartNetGameScreen(CJWindow* parent);
// The running games found through the game's network session into the
// list: on the connection whose name holds "TCP", then on the one whose name
// holds "IPX". -1 when neither exists (or the session is no network back end).
int EnumerateAvailableGames(CLayerGame* game, std::vector<SDiscoveredSession>& sessions);
// The texts the start screen shows, declared for translation.
void RegisterStartNetGameTexts();
