#pragma once
// CLoadMapMessage, host-to-player message 27: loads the map (or asks for a view of one already loaded).

#include "game/messages/MapNameMessage.h"

class CLoadMapMessage : public CMapNameMessage
{
public:
  const char* GetName() const override { return "CLoadMapMessage"; }
  static CLoadMapMessage& GetInstance();

protected:
  bool SwitchesMap() const override { return false; }
};
