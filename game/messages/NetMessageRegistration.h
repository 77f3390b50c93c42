#pragma once
// The game's message types in the one order both machines register them: a
// type number is a position in a packet's list, so host and player agree
// only while this order is the same on both (it depends on nothing but the
// program). The layer game registers its own types first.

class CNetPacket;

// Host to player: the five module messages, then the game's own (12 to 47).
void RegisterHostToClientMessages(CNetPacket& hostToPlayer);
// Host to player: then the twelve item-state messages (48 to 59) of
// game/messages/ItemStateMessage.h.
// Player to host: the game's commands (3 to 29).
void RegisterClientToHostMessages(CNetPacket& playerToHost);
// The lobby's: host to player 60 to 64, player to host 30.
void RegisterLobbyMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost);
// Briefing, debriefing, end game, team selection and restart: host to player
// 65 to 72, player to host 31.
void RegisterScreenMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost);
