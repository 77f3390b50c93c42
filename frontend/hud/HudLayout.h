#pragma once
// The in-game windows' layout values in the game's custom rules, found by
// their property names ("Team Pos", "Inventory Icon Size"...), and the
// interface fonts by name. The windows keep the addresses, so a changed rule
// moves them at their next layout refresh. A game without custom rules (a
// tool, a test) reads a record of its own, as constructed (every HUD
// point and spacing 0) until something changes it.

#include <cstdint>

class CFont;
class CRefString;
class COrvaneCustomRules;
struct SIntPair;

// The record read while the running game has no custom rules.
COrvaneCustomRules& GetFallbackHudLayout();

// The point property of that name (its full path or its last part); a shared
// zero point when the rules have none.
const SIntPair* FindHudPoint(const char* name);
// The integer property of that name; a shared zero when the rules have none.
const std::int32_t* FindHudInt(const char* name);
// The text property of that name; a shared empty text when the rules have none.
const CRefString* FindHudText(const char* name);
// The font of the font table of that name; null without it.
CFont* FindHudFont(const char* name);
