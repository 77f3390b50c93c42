#pragma once
// Counts how deep object readers have nested. Nesting deeper than the limit
// is damage: the reader fails or skips the block instead of recursing until
// the stack runs out.

class CNestingScope
{
public:
  static constexpr int kMaxNesting = 200;

  CNestingScope() { ++s_depth; }
  ~CNestingScope() { --s_depth; }
  CNestingScope(const CNestingScope&) = delete;
  CNestingScope& operator=(const CNestingScope&) = delete;
  bool TooDeep() const { return s_depth > kMaxNesting; }

private:
  static inline int s_depth = 0;
};
