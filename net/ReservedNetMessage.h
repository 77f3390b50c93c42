#pragma once
// A message type whose class is not built yet: it holds its type number and
// its name so that both ends number every later type alike. Its payload is
// unknown, so a receive of one fails and the rest of the packet is dropped.

#include "net/NetPacket.h"

class CReservedNetMessage : public CNetMessage
{
public:
  explicit CReservedNetMessage(const char* name, bool createsPart = false) : m_name(name), m_createsPart(createsPart) {}
  bool Receive(CNetPacket&, int) override { return false; }
  bool IsPartCreateMessage() const override { return m_createsPart; }
  const char* GetName() const override { return m_name; }

  // The one reserved message of that name, made on first use and kept for the
  // whole run (a name registered twice is one type under two numbers).
  static CReservedNetMessage& Named(const char* name, bool createsPart = false);

private:
  const char* m_name;
  bool m_createsPart;
};
