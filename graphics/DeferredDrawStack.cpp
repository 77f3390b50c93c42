/*
 * Keeps one growing array of values that serves as a last-in, first-out list of drawing work. A
 * frame begins by resetting it, pieces are pushed while the scene is built, and a final run pops
 * and calls them.
 */
#include "graphics/DeferredDrawStack.h"

#include <vector>

namespace
{

// A frame's deferred values stay far below this; the limit only stops a
// runaway loop before it takes all memory (16 times a million entries).
constexpr std::size_t kDefaultLimit = std::size_t(1) << 24;

struct SDeferredStack {
  std::vector<DeferredValue> entries;
  std::size_t limit = kDefaultLimit;
};

SDeferredStack& Stack()
{
  static SDeferredStack stack;
  return stack;
}

} // namespace

void BeginDeferredFrame()
{
  SDeferredStack& stack = Stack();
  stack.entries.clear();
  stack.entries.push_back(0);
}

bool PushDeferredPiece(std::initializer_list<DeferredValue> arguments, DeferredRoutine routine)
{
  SDeferredStack& stack = Stack();
  // The extra 1 is the routine: with 7 entries and a limit of 10, two arguments fit exactly and
  // three are refused.
  if (stack.entries.size() + arguments.size() + 1 > stack.limit) {
    return false;
  }
  stack.entries.insert(stack.entries.end(), arguments.begin(), arguments.end());
  stack.entries.push_back(reinterpret_cast<DeferredValue>(routine));
  return true;
}

void PushDeferred(DeferredValue value)
{
  SDeferredStack& stack = Stack();
  if (stack.entries.size() < stack.limit) {
    stack.entries.push_back(value);
  }
}

DeferredValue PopDeferred()
{
  SDeferredStack& stack = Stack();
  if (stack.entries.empty()) {
    return 0;
  }
  const DeferredValue value = stack.entries.back();
  stack.entries.pop_back();
  return value;
}

std::size_t GetDeferredCount()
{
  return Stack().entries.size();
}

void RunDeferredPieces()
{
  // Each routine must pop exactly its own arguments, last one first; a leftover value would be
  // called as an address. Zero arguments are harmless, as only the routine's slot is tested.
  for (DeferredValue routine = PopDeferred(); routine != 0; routine = PopDeferred()) {
    reinterpret_cast<DeferredRoutine>(routine)();
  }
}

std::size_t GetDeferredLimit()
{
  return Stack().limit;
}

void SetDeferredLimit(std::size_t limit)
{
  Stack().limit = limit;
}
