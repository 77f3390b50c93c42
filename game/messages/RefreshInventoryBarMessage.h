/*
 * Declares a bool report that adds only its name, its shared instance and the Apply step to
 * CBoolReportMessage.
 */
#pragma once
// CRefreshInventoryBarMessage, host-to-player message 42: bool enabled.

#include "game/messages/BoolReportMessage.h"

class CRefreshInventoryBarMessage : public CBoolReportMessage
{
public:
  const char* GetName() const override { return "CRefreshInventoryBarMessage"; }
  static CRefreshInventoryBarMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, bool value) override;
};
