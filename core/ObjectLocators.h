#pragma once
// The three callback lists that the data-editing tools consult about loaded
// objects: which data file an object came from, its editor flags and its
// state. Classes append their callbacks at start-up; the program itself never
// reads the lists: the tools that call the flag and state queries, and so
// the meaning of their answers, are not part of the program.

#include <cstddef>

class CPersistentObject;
class CRefString;

// Names the data file the object was read from; false when it was not one of
// the callback's objects.
using SourceFileLocator = bool (*)(const CPersistentObject* object, CRefString& outPath);
using ObjectFlagQuery = unsigned (*)(const CPersistentObject* object);
using StateQuery = int (*)(const CPersistentObject* object);

void RegisterSourceFileLocator(SourceFileLocator locator);
void RegisterObjectFlagQuery(ObjectFlagQuery query);
void RegisterStateQuery(StateQuery query);

// How many callbacks each list holds (the lists are otherwise write-only).
std::size_t GetSourceFileLocatorCount();
std::size_t GetObjectFlagQueryCount();
std::size_t GetStateQueryCount();
