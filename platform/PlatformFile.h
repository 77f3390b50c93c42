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
