#pragma once
// CNetPlayerStatusWindow: who of a network game's players is done with the
// screen they pass together ("Ready") and who is not yet ("Waiting"). It
// draws only while a network game runs.

#include "ui/JFrameWindow.h"

class CNetSession;

class CNetPlayerStatusWindow : public CJFrameWindow
{
public:
  // The session is the game's own (null: nothing to show); the window is
  // placed at the position with the size.
  CNetPlayerStatusWindow(CJWindow* parent, CNetSession* session, int x, int y, int width, int height);

  // The translated "Ready" or "Waiting" of a slot in use; null otherwise.
  const char* GetSlotStatus(int slot) const;
  void DrawFace(CFrameInterface* target) override;

private:
  CNetSession* m_session;
};
