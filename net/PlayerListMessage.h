#pragma once
// The session's player-list message (CNetPlayerListMessage): the host tells
// each player who holds the two session slots. It is registered after the
// layer game's own host-to-player types.

class CNetPacket;
class CNetSession;

void RegisterPlayerListMessage(CNetPacket& packet);
// A byte count, then per slot in use: byte slot, bool ready, int player id,
// byte n and n name bytes. Nothing when the packet does not know the type.
void WritePlayerListMessage(CNetPacket& packet, const CNetSession& session);
// Reads a list and puts it into the session's slot table. A count above the
// slot count, a slot beyond the table or a short packet changes nothing and
// answers false; names are cleaned as every name from another machine.
bool ReadPlayerListMessage(CNetPacket& packet, CNetSession& session);
