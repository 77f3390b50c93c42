#pragma once
// The session's player-list message: the host tells each player which
// session ids are in the game. It is registered after the layer game's own
// host-to-player types.

class CNetPacket;
class CNetSession;

void RegisterPlayerListMessage(CNetPacket& packet);
// The session's player ids (at most the session's slot count).
void WritePlayerListMessage(CNetPacket& packet, const CNetSession& session);
