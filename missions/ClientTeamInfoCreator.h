#pragma once
// The team bar's record of a roster member (CClientTeamInfo) belongs to the
// front end above this folder, yet the live game state is what creates it
// when a member is first needed. The front end registers the creator at
// start-up; a program without a front end (tools, tests of this folder)
// creates no record.

// Creates the record of the roster index, bound to it, and appends it to the
// list of records, when the list has none for that index.
using FClientTeamInfoCreator = void (*)(int rosterIndex);

void SetClientTeamInfoCreator(FClientTeamInfoCreator creator);
// Null when no front end registered one.
FClientTeamInfoCreator GetClientTeamInfoCreator();
