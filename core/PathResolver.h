#pragma once
// Turns a game path into the path of the file on disk. Game paths separate
// folders with '/' or '\' and ignore case, as on the file system the game was
// made for; the Linux file system does neither. Each component that does not
// exist as written is matched against its folder's names without regard to
// case (folder listings are cached). Components that match nothing are kept
// as written, so the result also names files about to be created.
// Thread-safe.

#include <string>
#include <string_view>

std::string ResolveDiskPath(std::string_view path);
// Drops the cached folder listings.
void ForgetResolvedPaths();
