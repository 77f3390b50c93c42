/*
 * Declares a one-byte report for the current item; as one value means no item, Apply needs an
 * optional lookup, not a plain index check.
 */
#pragma once
// CSetCurrentItemMessage, host-to-player message 20: item definition index, 255 none.

#include "game/messages/ByteReportMessage.h"

#include <cstdint>

class CSetCurrentItemMessage : public CByteReportMessage
{
public:
  const char* GetName() const override { return "CSetCurrentItemMessage"; }
  static CSetCurrentItemMessage& GetInstance();

protected:
  void Apply(IHostReportHandler& handler, std::uint8_t value) override;
};
