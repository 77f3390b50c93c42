#pragma once
// The few operations on open runtime-library files that standard C++ lacks.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Reads n bytes at an absolute offset without moving the file's position, so
// that several readers may share one open file (pread). Returns the bytes read.
std::size_t ReadPlatformFileAt(std::FILE* file, std::uint64_t offset, void* buffer, std::size_t n);
// Cuts the file or extends it with zero bytes to exactly length bytes. True on success.
bool SetPlatformFileLength(std::FILE* file, std::uint64_t length);
// Asks the system to put what was written to the file on the disk itself
// (fflush, then fsync), so that a rename after it never publishes a file whose
// bytes a power loss could still take back. True when both succeed.
bool SyncPlatformFile(std::FILE* file);
// Puts a folder's own entries on the disk (fsync of the folder), so that a
// rename inside it survives a power loss. True on success.
bool SyncPlatformFolder(const char* path);
