#pragma once
// CRefString: the one string type of the engine. One pointer to a shared,
// reference-counted block of characters from the pool; copies share the block,
// and a writer that finds it shared makes its own copy first. Every empty string
// shares one static block. The length is not stored (GetLength is strlen), and
// growth is exact: a block is replaced by one of exactly the needed capacity.
// Main thread only: reference counts are plain integers.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__)
#define TAVREL_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))
#else
#define TAVREL_PRINTF_FORMAT(formatIndex, firstArg)
#endif

class CRefString
{
public:
  // Block layout: the pool block is exactly capacity + 9 bytes.
  struct SBlock {
    int32_t referenceCount;
    uint32_t capacity; // characters, not counting the NUL
    char* Text() { return reinterpret_cast<char*>(this + 1); }
    const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
  };
  static_assert(sizeof(SBlock) == 8);

  CRefString();
  CRefString(const CRefString& other) : m_block(other.m_block) { ++m_block->referenceCount; }
  CRefString(CRefString&& other) noexcept;
  // Copies the text (a null text gives the empty string).
  CRefString(const char* text);
  // The two pieces one after the other.
  CRefString(const char* first, size_t firstLength, const char* second, size_t secondLength);
  ~CRefString()
  {
    Release();
    m_block = nullptr;
  }

  CRefString& operator=(const CRefString& other)
  {
    Share(other);
    return *this;
  }
  CRefString& operator=(CRefString&& other) noexcept;
  CRefString& operator=(const char* text)
  {
    Assign(text);
    return *this;
  }
  // Shares the other string's block.
  void Share(const CRefString& other)
  {
    if (m_block != other.m_block) {
      ++other.m_block->referenceCount;
      Release();
      m_block = other.m_block;
    }
  }
  // Copies the text in place when the block is unshared and large enough, else
  // into a new block of exactly its length. Null or "" gives the empty block.
  // Inline, so that the length of a literal is known where it is assigned and
  // the common in-place copy costs no call.
  void Assign(const char* text) { AssignN(text, text != nullptr ? std::strlen(text) : 0); }
  void AssignN(const char* buffer, size_t count)
  {
    if (buffer != nullptr && count != 0 && m_block->referenceCount == 1 && m_block->capacity >= count) {
      std::memmove(m_block->Text(), buffer, count); // the buffer may lie in this very block
      m_block->Text()[count] = '\0';
      return;
    }
    AssignNewBlock(buffer, count);
  }
  // Lets go of the block and shares the empty one.
  void Empty();
  // Empty, unless already empty.
  void Clear();

  // Appending: in place when unshared and large enough, else a new block of
  // exactly the new length.
  void Append(const char* text);
  void AppendN(const char* buffer, size_t count);
  void AppendRepeated(char c, size_t count);
  CRefString& operator+=(const char* text);
  CRefString& operator+=(const CRefString& other);
  CRefString& operator+=(char c);
  void AppendFormat(const char* format, ...) TAVREL_PRINTF_FORMAT(2, 3);
  // printf into the string.
  void Format(const char* format, ...) TAVREL_PRINTF_FORMAT(2, 3);

  // Paths: a '/' goes only between a non-empty left part that does not already
  // end in '/' and what follows.
  // text + "/" + part; a null part only ensures the trailing '/'.
  void AppendPathPart(const char* part);
  void AppendPathPartN(const char* part, size_t length);
  // folder + "/" + name.
  void SetPath(const char* folder, const char* name);
  // folder + "/" + name + extension (given with its dot).
  void SetPathExt(const char* folder, const char* name, const char* extension);
  // folder + "/" + (folder part of path) + "/-" + (file part of path) + extension:
  // where a resource's derived file lives.
  void SetPathSplit(const char* folder, const char* path, const char* extension);

  const char* GetText() const { return m_block->Text(); }
  // strlen of the text (O(n)).
  int GetLength() const;
  bool IsEmpty() const { return m_block->Text()[0] == '\0'; }
  // No bounds check.
  char GetAt(int index) const { return m_block->Text()[index]; }
  // count characters from start, cut to what remains (start past the end gives "").
  CRefString Mid(int start, int count) const;
  // The last n characters (n cut to the length).
  CRefString Right(int n) const;

  // When the capacity is below n: a new block of capacity n holding the text (a
  // shared block that is large enough stays shared).
  void Reserve(size_t n);
  // When shared or below n: a new unshared block of capacity n holding the text.
  void EnsureCapacity(size_t n);
  // Unshared, at least minimumCapacity (the larger capacity is kept); the text is
  // kept. Write at most GetCapacity() characters plus the NUL.
  char* GetWritableBuffer(size_t minimumCapacity);
  // Writes a NUL at length (-1: the current strlen). The block must be writable
  // (GetWritableBuffer) and length not above the capacity.
  void SetLength(int length = -1);
  // Remove trailing / leading tab, space, CR and LF.
  void TrimRight();
  void TrimLeft();

  // Byte by byte as unsigned characters: exactly -1, 0 or 1. A null text counts
  // as empty; an empty string sorts before any other.
  int Compare(const CRefString& other) const;
  int CompareText(const char* text) const;
  // Case-insensitive (ASCII letters folded): negative, 0 or positive.
  int CompareNoCase(const CRefString& other) const;
  int CompareTextNoCase(const char* text) const;

  bool operator==(const CRefString& other) const { return Compare(other) == 0; }
  bool operator==(const char* text) const { return CompareText(text) == 0; }

  // Inspection (tests, debugging).
  uint32_t GetCapacity() const { return m_block->capacity; }
  int32_t GetReferenceCount() const { return m_block->referenceCount; }
  bool SharesBlockWith(const CRefString& other) const { return m_block == other.m_block; }
  // The shared empty block (its own reference keeps it alive for the whole run).
  static SBlock* GetEmptyBlock();

private:
  static SBlock* NewBlock(size_t capacity);
  // Drops one reference to the block; at 0 it goes back to the pool.
  static void ReleaseBlock(SBlock* block)
  {
    if (--block->referenceCount == 0) {
      FreeBlock(block);
    }
  }
  static void FreeBlock(SBlock* block);
  void Release() { ReleaseBlock(m_block); }
  // Takes a new block of capacity n holding n characters of buffer; the old block
  // is not released (callers release it first).
  void AssignBlock(const char* buffer, size_t n);
  // What AssignN does when the text cannot be copied in place.
  void AssignNewBlock(const char* buffer, size_t count);
  // Takes a new unshared block of capacity n, text not set.
  void AllocateBlock(size_t n);
  void ShareEmpty();
  bool IsWritable(size_t capacity) const;
  bool PointsIntoBlock(const char* text) const;
  // Replaces the text by the pieces, which may point into the string itself.
  void SetPieces(const char* const* pieces, const size_t* lengths, int count, size_t capacityIfNew);
  // Appends the pieces, which may point into the string itself.
  void AppendPieces(const char* const* pieces, const size_t* lengths, int count);
  // A new unshared block of the capacity holding the text (the old one released).
  void Regrow(size_t capacity);
  void FormatInto(bool append, const char* format, va_list args);

  SBlock* m_block;
};

// Splits a path at the last '\' or '/': the folder before it (without the
// separator; empty when there is none or it is the first character) and the file
// name after it (the whole path when there is no separator).
void SplitPath(const CRefString& path, CRefString& folder, CRefString& file);
void SplitPathText(const char* path, CRefString& folder, CRefString& file);
