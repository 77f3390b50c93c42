#pragma once
// The in-game windows' layout values in the game's custom rules, found by
// their property names ("Team Pos", "Inventory Icon Size"...), and the
// interface fonts by name. The windows keep the addresses, so a changed rule
// moves them at their next layout refresh; without custom rules every value
// is 0.

#include <cstdint>

class CFont;
struct SIntPair;

// The point property of the custom rules; a shared zero point without it.
const SIntPair* FindHudPoint(const char* name);
// The integer property of the custom rules; a shared zero without it.
const std::int32_t* FindHudInt(const char* name);
// The font of the font table of that name; null without it.
CFont* FindHudFont(const char* name);
