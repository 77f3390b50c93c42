/*
 * Copies the element aside, slides the elements between the two indices with memmove, and writes
 * the copy into the gap, all as raw bytes with no constructors run.
 */
#include "core/MoveArrayElement.h"

#include <cstring>
#include <vector>

void MoveArrayElement(void* array, std::size_t elementSize, int destination, int source)
{
  if (destination == source || array == nullptr || elementSize == 0 || destination < 0 || source < 0) {
    return;
  }
  auto* bytes = static_cast<unsigned char*>(array);
  std::vector<unsigned char> moving(bytes + elementSize * source, bytes + elementSize * (source + 1));
  // With source 3 and destination 1, elements 1 and 2 slide to 2 and 3.
  if (destination < source) {
    std::memmove(bytes + elementSize * (destination + 1), bytes + elementSize * destination,
                 elementSize * static_cast<std::size_t>(source - destination));
  } else {
    std::memmove(bytes + elementSize * source, bytes + elementSize * (source + 1),
                 elementSize * static_cast<std::size_t>(destination - source));
  }
  std::memcpy(bytes + elementSize * destination, moving.data(), elementSize);
}
