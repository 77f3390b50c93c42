#pragma once
// CSwitchMapMessage, host-to-player message 28: as 27, and the map becomes the local player's.

#include "game/messages/MapNameMessage.h"

class CSwitchMapMessage : public CMapNameMessage
{
public:
  const char* GetName() const override { return "CSwitchMapMessage"; }
  static CSwitchMapMessage& GetInstance();

protected:
  bool SwitchesMap() const override { return true; }
};
