/*
 * Declares a one-byte host report: the base reads the byte, and Apply gets it as a roster index to
 * check before use.
 */
#pragma once
// CForgetPreloadedMemberMessage, host-to-player message 24: roster member.

#include "game/messages/ByteReportMessage.h"

#include <cstdint>

class CForgetPreloadedMemberMessage : public CByteReportMessage
{
public:
  const char* GetName() const override { return "CForgetPreloadedMemberMessage"; }
  static CForgetPreloadedMemberMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, std::uint8_t value) override;
};
