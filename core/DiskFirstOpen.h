#pragma once
// The open flag that puts the disk before the archives in the file lookup
// (see OpenStream): files the player's own runs write (saved games, the
// scores) are never shadowed by a copy shipped in an archive, and a created
// one is always a disk file. It combines with the flags of core/FileHandle.h.

#include <cstdint>

constexpr std::uint32_t kOpenDiskFirst = 0x400;
