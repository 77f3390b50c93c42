#pragma once
// The character icon table ("Character Icons"): the small head pictures of
// the characters, frames of the folder "Character/Character Icons" loaded on
// first use. Dialog lines name their speaker's portrait by an entry of it.

class CFrameTable;
class CNamedList;

CFrameTable& GetCharacterIconTable();
// The table as the list of choices of a portrait.
CNamedList* GetCharacterIconList();
// Fills the table from its folder; the entry count.
int LoadCharacterIconTable();
