#pragma once
// CLobbyPlayerList: the lobby's list of players, a picture of the "Net
// Lobby" group with the name of each used session slot on it: slot n on the
// line n x (font height + 2) below the first name's point, whether or not
// the slots before it are in use.

#include "ui/JImageWindow.h"

class CNetSession;
struct SIntPair;

class CLobbyPlayerList : public CJImageWindow
{
public:
  static constexpr int kLineGap = 2;

  explicit CLobbyPlayerList(CJWindow* parent);

  // Neither owned; either may be null.
  void SetSession(const CNetSession* session) { m_session = session; }
  void SetFirstNamePoint(const SIntPair* point) { m_firstName = point; }
  // Where the slot's name is drawn, in the window's coordinates.
  SIntPair GetNamePoint(int slot) const;

  void DrawFace(CFrameInterface* target) override;

private:
  const CNetSession* m_session = nullptr;
  const SIntPair* m_firstName = nullptr;
};
