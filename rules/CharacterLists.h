#pragma once
// The five character definition lists, each read from a folder below
// "Character": ranks, races, fields, genders and attributes. They are
// registered under their titles at start-up, so that properties choose from
// them by title, and stay empty (the attributes holding "Stealth", an
// enumeration default) until the game's preload fills them.
//
// Fill them attributes and races first: the resets of fields, genders and
// races read how many races and attributes there are.

#include "core/DefinitionTable.h"

CDefinitionTable& GetCharacterRankTable();
CDefinitionTable& GetCharacterRaceTable();
CDefinitionTable& GetCharacterFieldTable();
CDefinitionTable& GetCharacterGenderTable();
CDefinitionTable& GetCharacterAttributeTable();

// The name shown for an entry of one of the lists: its path without the
// folders; null for an index outside the list.
const char* GetCharacterEntryName(CDefinitionTable& table, int index);

// Fills the five lists from their folders in the order attributes, races,
// genders, fields, ranks.
void FillCharacterLists();
// Loads every entry of the five lists, in the same order.
void LoadCharacterDefinitions();
