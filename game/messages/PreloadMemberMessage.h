/*
 * Declares a one-byte report that adds only its name, its shared instance and the Apply step to
 * CByteReportMessage.
 */
#pragma once
// CPreloadMemberMessage, host-to-player message 23: roster member.

#include "game/messages/ByteReportMessage.h"

#include <cstdint>

class CPreloadMemberMessage : public CByteReportMessage
{
public:
  const char* GetName() const override { return "CPreloadMemberMessage"; }
  static CPreloadMemberMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, std::uint8_t value) override;
};
