#pragma once
// The local player's commands in play, as one role of the game object: the
// game's control mapper, what its active commands do each step, the labels
// that name their keys, and the typed keys the game handles itself (the key
// configuration, the squad digits and their selection groups, the save and
// load keys). COrvane owns it and hands it its control and key steps.

#include <string>

class CControlMapper;
class COrvane;

class COrvaneKeyActions
{
public:
  explicit COrvaneKeyActions(COrvane& game) : m_game(game) {}
  COrvaneKeyActions(const COrvaneKeyActions&) = delete;
  COrvaneKeyActions& operator=(const COrvaneKeyActions&) = delete;

  // Player 0's mapper whatever the index: the game's commands defined and
  // bound in their order, the undo copy taken, the stored bindings read;
  // the control scheme read again from "Options".
  CControlMapper* DefineKeyActions();
  // The local player's key actions, then the bars' commands; nothing while
  // the chat input line is shown, the active commands dropped while the
  // controls are locked.
  void UpdateControls();
  // The active commands' effects that the game itself carries out: pause,
  // skip, scroll keys, zoom flags, item hot keys, vision cone, chat.
  void DispatchKeyActions(CControlMapper& mapper);
  // The item definition a hot-key command selects: the definition named by
  // its row (-1 when the list lacks it), or its discovered successor; -1
  // for a command without a row.
  int FindHotKeyItem(int command);
  // "<translated name> (<bindings>)"; empty without a mapper.
  void GetKeyActionLabel(int command, std::string& out);
  // The typed keys the game handles in play (F1, the squad digits and
  // their shifted recalls, F9 to F12); false for the rest, which go to the
  // layer game (input/OrvaneGameKeys.cpp).
  bool HandleGameKey(int key);

private:
  COrvane& m_game;
};
