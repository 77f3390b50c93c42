#pragma once
// The race flag words of fields and genders: bit i for the race at index i
// of "Character Races".

#include <cstdint>

// Every race of a list of that many: (1 << count) - 1, every bit from 32
// races on (a shift by 32 or more is undefined).
std::uint32_t AllRacesMask(int raceCount);
// Whether the word holds the race; a race past bit 31 takes bit 31, which is
// set exactly when every race is.
bool MaskHoldsRace(std::uint32_t mask, int race);
