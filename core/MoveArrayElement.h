#pragma once
// Moves one element of an array of fixed-size elements to another index; the
// elements between shift by one place toward the source's old place.

#include <cstddef>

void MoveArrayElement(void* array, std::size_t elementSize, int destination, int source);
