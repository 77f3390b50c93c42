#include "core/RefString.h"

#include <cstdio>
#include <cstring>

#include "core/ErrorReporting.h"
#include "core/Pool.h"
#include "core/StringUtil.h"

namespace
{

// Lengths are handed out as int; a block can never hold more than this.
constexpr size_t kMaxCapacity = 0x7FFFFFF0;

size_t BlockBytes(size_t capacity)
{
  return capacity + sizeof(CRefString::SBlock) + 1;
}

size_t TextLength(const char* text)
{
  return text ? strlen(text) : 0;
}

// Results up to this size are formatted on the stack and then copied, which
// also keeps arguments that point into the string itself safe.
constexpr size_t kFormatStackBytes = 512;

} // namespace

// ---- Blocks

CRefString::SBlock* CRefString::GetEmptyBlock()
{
  // Constant-initialised before any code runs, with its own reference so that
  // it never goes back to the pool.
  struct SEmptyStorage {
    SBlock header;
    char text[8];
  };
  alignas(8) static SEmptyStorage storage = {{1, 0}, {0}};
  return &storage.header;
}

CRefString::SBlock* CRefString::NewBlock(size_t capacity)
{
  if (capacity > kMaxCapacity) {
    FatalError("FATAL ERROR", "A string grew beyond 2 GB.");
  }
  auto* block = static_cast<SBlock*>(PoolAllocate(BlockBytes(capacity)));
  block->referenceCount = 1;
  block->capacity = static_cast<uint32_t>(capacity);
  block->Text()[0] = '\0';
  return block;
}

// Kept out of line: the common release only decrements a count.
[[gnu::noinline]] void CRefString::FreeBlock(SBlock* block)
{
  PoolFree(block, BlockBytes(block->capacity));
}

void CRefString::AssignBlock(const char* buffer, size_t n)
{
  m_block = NewBlock(n);
  memcpy(m_block->Text(), buffer, n);
  m_block->Text()[n] = '\0';
}

void CRefString::AllocateBlock(size_t n)
{
  m_block = NewBlock(n);
}

bool CRefString::IsWritable(size_t capacity) const
{
  return m_block->referenceCount == 1 && m_block->capacity >= capacity;
}

bool CRefString::PointsIntoBlock(const char* text) const
{
  const char* begin = m_block->Text();
  return text >= begin && text <= begin + m_block->capacity;
}

void CRefString::Regrow(size_t capacity)
{
  SBlock* old = m_block;
  const size_t length = strlen(old->Text());
  if (capacity < length) {
    capacity = length;
  }
  AllocateBlock(capacity);
  memcpy(m_block->Text(), old->Text(), length + 1);
  ReleaseBlock(old);
}

void CRefString::ShareEmpty()
{
  SBlock* empty = GetEmptyBlock();
  ++empty->referenceCount;
  Release();
  m_block = empty;
}

// ---- Construction and assignment

CRefString::CRefString() : m_block(GetEmptyBlock())
{
  ++m_block->referenceCount;
}

CRefString::CRefString(CRefString&& other) noexcept : m_block(other.m_block)
{
  other.m_block = GetEmptyBlock();
  ++other.m_block->referenceCount;
}

CRefString::CRefString(const char* text)
{
  const size_t length = TextLength(text);
  if (length == 0) {
    m_block = GetEmptyBlock();
    ++m_block->referenceCount;
  } else {
    AssignBlock(text, length);
  }
}

CRefString::CRefString(const char* first, size_t firstLength, const char* second, size_t secondLength)
{
  if (!first) {
    firstLength = 0;
  }
  if (!second) {
    secondLength = 0;
  }
  if (firstLength + secondLength == 0) {
    m_block = GetEmptyBlock();
    ++m_block->referenceCount;
    return;
  }
  AllocateBlock(firstLength + secondLength);
  char* text = m_block->Text();
  if (firstLength) {
    memcpy(text, first, firstLength);
  }
  if (secondLength) {
    memcpy(text + firstLength, second, secondLength);
  }
  text[firstLength + secondLength] = '\0';
}

CRefString& CRefString::operator=(CRefString&& other) noexcept
{
  if (this != &other) {
    Release();
    m_block = other.m_block;
    other.m_block = GetEmptyBlock();
    ++other.m_block->referenceCount;
  }
  return *this;
}

void CRefString::AssignNewBlock(const char* buffer, size_t count)
{
  if (!buffer || count == 0) {
    Empty();
    return;
  }
  SBlock* old = m_block;
  AssignBlock(buffer, count);
  ReleaseBlock(old);
}

void CRefString::Empty()
{
  ShareEmpty();
}

void CRefString::Clear()
{
  if (!m_block || m_block == GetEmptyBlock()) {
    return;
  }
  Empty();
}

// ---- Appending

void CRefString::AppendPieces(const char* const* pieces, const size_t* lengths, int count)
{
  size_t added = 0;
  for (int i = 0; i < count; ++i) {
    added += lengths[i];
  }
  if (added == 0) {
    return;
  }
  const size_t length = strlen(m_block->Text());
  const size_t total = length + added;
  SBlock* old = nullptr;
  if (!IsWritable(total)) {
    // The pieces are read before the old block goes.
    old = m_block;
    AllocateBlock(total);
    memcpy(m_block->Text(), old->Text(), length);
  }
  char* out = m_block->Text() + length;
  for (int i = 0; i < count; ++i) {
    if (lengths[i]) {
      // A piece taken from this string's own text lies before the write position.
      memmove(out, pieces[i], lengths[i]);
      out += lengths[i];
    }
  }
  *out = '\0';
  if (old) {
    ReleaseBlock(old);
  }
}

void CRefString::Append(const char* text)
{
  AppendN(text, TextLength(text));
}

void CRefString::AppendN(const char* buffer, size_t count)
{
  if (!buffer || count == 0) {
    return;
  }
  AppendPieces(&buffer, &count, 1);
}

void CRefString::AppendRepeated(char c, size_t count)
{
  if (count == 0) {
    return;
  }
  const size_t length = strlen(m_block->Text());
  if (!IsWritable(length + count)) {
    Regrow(length + count);
  }
  memset(m_block->Text() + length, c, count);
  m_block->Text()[length + count] = '\0';
}

CRefString& CRefString::operator+=(const char* text)
{
  Append(text);
  return *this;
}

CRefString& CRefString::operator+=(const CRefString& other)
{
  if (!other.IsEmpty()) {
    AppendN(other.GetText(), strlen(other.GetText()));
  }
  return *this;
}

CRefString& CRefString::operator+=(char c)
{
  AppendN(&c, 1);
  return *this;
}

// ---- Formatting

void CRefString::FormatInto(bool append, const char* format, va_list args)
{
  if (!format) {
    if (!append) {
      Empty();
    }
    return;
  }
  // First pass into a stack buffer: the result's exact length, and for short
  // results the text itself.
  char stackText[kFormatStackBytes];
  va_list second;
  va_copy(second, args);
  const int result = vsnprintf(stackText, sizeof stackText, format, args);
  if (result < 0) {
    va_end(second);
    if (!append) {
      Empty();
    }
    return;
  }
  const size_t formatted = static_cast<size_t>(result);
  if (formatted < sizeof stackText) {
    va_end(second);
    if (append) {
      AppendN(stackText, formatted);
    } else {
      AssignN(stackText, formatted);
    }
    return;
  }
  // Long result: format straight into a new block of exactly the final size. The
  // old block stays alive meanwhile, so arguments pointing into it stay valid.
  SBlock* old = m_block;
  const size_t kept = append ? strlen(old->Text()) : 0;
  AllocateBlock(kept + formatted);
  memcpy(m_block->Text(), old->Text(), kept);
  vsnprintf(m_block->Text() + kept, formatted + 1, format, second);
  va_end(second);
  ReleaseBlock(old);
}

void CRefString::Format(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  FormatInto(false, format, args);
  va_end(args);
}

void CRefString::AppendFormat(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  FormatInto(true, format, args);
  va_end(args);
}

// ---- Paths

namespace
{

// Collects the pieces of a path, putting a '/' only between a non-empty left
// part that does not already end in '/' and what follows.
class CPathPieces
{
public:
  void Add(const char* text, size_t length)
  {
    if (text && length) {
      Push(text, length);
    }
  }
  void Join(const char* text, size_t length)
  {
    if (m_total > 0 && m_last != '/') {
      Push("/", 1);
    }
    Add(text, length);
  }

  const char* const* Pieces() const { return m_pieces; }
  const size_t* Lengths() const { return m_lengths; }
  int Count() const { return m_count; }

private:
  void Push(const char* text, size_t length)
  {
    m_pieces[m_count] = text;
    m_lengths[m_count] = length;
    ++m_count;
    m_total += length;
    m_last = text[length - 1];
  }

  const char* m_pieces[8] = {};
  size_t m_lengths[8] = {};
  int m_count = 0;
  size_t m_total = 0;
  char m_last = '\0';
};

// Position of the last '\' or '/', or -1.
ptrdiff_t LastSeparator(const char* path, size_t length)
{
  for (size_t i = length; i-- > 0;) {
    if (path[i] == '/' || path[i] == '\\') {
      return static_cast<ptrdiff_t>(i);
    }
  }
  return -1;
}

} // namespace

void CRefString::SetPieces(const char* const* pieces, const size_t* lengths, int count, size_t capacityIfNew)
{
  size_t total = 0;
  bool aliased = false;
  for (int i = 0; i < count; ++i) {
    total += lengths[i];
    aliased = aliased || (lengths[i] && PointsIntoBlock(pieces[i]));
  }
  if (total == 0) {
    Empty();
    return;
  }
  SBlock* old = nullptr;
  if (aliased || !IsWritable(total)) {
    old = m_block;
    AllocateBlock(capacityIfNew > total ? capacityIfNew : total);
  }
  char* out = m_block->Text();
  for (int i = 0; i < count; ++i) {
    if (lengths[i]) {
      memcpy(out, pieces[i], lengths[i]);
      out += lengths[i];
    }
  }
  *out = '\0';
  if (old) {
    ReleaseBlock(old);
  }
}

void CRefString::AppendPathPart(const char* part)
{
  AppendPathPartN(part, TextLength(part));
}

void CRefString::AppendPathPartN(const char* part, size_t length)
{
  const char* text = m_block->Text();
  const bool needsSeparator = text[0] != '\0' && text[strlen(text) - 1] != '/';
  const char* pieces[2] = {"/", part};
  const size_t lengths[2] = {needsSeparator ? 1u : 0u, part ? length : 0};
  AppendPieces(pieces, lengths, 2);
}

void CRefString::SetPath(const char* folder, const char* name)
{
  SetPathExt(folder, name, nullptr);
}

void CRefString::SetPathExt(const char* folder, const char* name, const char* extension)
{
  const size_t folderLength = TextLength(folder);
  const size_t nameLength = TextLength(name);
  const size_t extensionLength = TextLength(extension);
  CPathPieces path;
  path.Add(folder, folderLength);
  path.Join(name, nameLength);
  path.Add(extension, extensionLength);
  SetPieces(path.Pieces(), path.Lengths(), path.Count(), folderLength + nameLength + extensionLength + 1);
}

void CRefString::SetPathSplit(const char* folder, const char* path, const char* extension)
{
  const size_t folderLength = TextLength(folder);
  const size_t pathLength = TextLength(path);
  const size_t extensionLength = TextLength(extension);
  const ptrdiff_t separator = LastSeparator(path, pathLength);
  const size_t subFolderLength = separator > 0 ? static_cast<size_t>(separator) : 0;
  const size_t fileStart = static_cast<size_t>(separator + 1);

  CPathPieces pieces;
  pieces.Add(folder, folderLength);
  pieces.Join(path, subFolderLength);
  pieces.Join("-", 1);
  pieces.Add(path + fileStart, pathLength - fileStart);
  pieces.Add(extension, extensionLength);
  SetPieces(pieces.Pieces(), pieces.Lengths(), pieces.Count(), folderLength + pathLength + extensionLength + 2);
}

void SplitPathText(const char* path, CRefString& folder, CRefString& file)
{
  const size_t length = TextLength(path);
  const ptrdiff_t separator = LastSeparator(path, length);
  // Built aside first: the path may be the text of folder or file.
  // Made by the constructor, which always takes a block of its own: a fresh
  // string's in-place copy could only be refused at run time.
  const CRefString folderPart(path, separator > 0 ? static_cast<size_t>(separator) : 0, nullptr, 0);
  const CRefString filePart(path ? path + separator + 1 : nullptr, length - static_cast<size_t>(separator + 1), nullptr,
                            0);
  folder = folderPart;
  file = filePart;
}

void SplitPath(const CRefString& path, CRefString& folder, CRefString& file)
{
  const CRefString keep(path); // path may be folder or file
  SplitPathText(keep.GetText(), folder, file);
}

// ---- Access and editing

int CRefString::GetLength() const
{
  return static_cast<int>(strlen(m_block->Text()));
}

CRefString CRefString::Mid(int start, int count) const
{
  const int length = GetLength();
  if (start < 0) {
    start = 0;
  }
  if (start > length) {
    start = length;
  }
  if (count > length - start) {
    count = length - start;
  }
  CRefString result;
  if (count > 0) {
    result.AssignN(GetText() + start, static_cast<size_t>(count));
  }
  return result;
}

CRefString CRefString::Right(int n) const
{
  const int length = GetLength();
  if (n > length) {
    n = length;
  }
  CRefString result;
  if (n > 0) {
    result.AssignN(GetText() + (length - n), static_cast<size_t>(n));
  }
  return result;
}

void CRefString::Reserve(size_t n)
{
  if (m_block->capacity < n) {
    Regrow(n);
  }
}

void CRefString::EnsureCapacity(size_t n)
{
  if (m_block->referenceCount != 1 || m_block->capacity < n) {
    Regrow(n);
  }
}

char* CRefString::GetWritableBuffer(size_t minimumCapacity)
{
  if (m_block->referenceCount != 1 || m_block->capacity < minimumCapacity) {
    Regrow(m_block->capacity > minimumCapacity ? m_block->capacity : minimumCapacity);
  }
  return m_block->Text();
}

void CRefString::SetLength(int length)
{
  if (length < 0) {
    return; // the NUL already stands at the text's length
  }
  if (static_cast<size_t>(length) > m_block->capacity) {
    length = static_cast<int>(m_block->capacity); // never write past the block
  }
  // Cutting a shared text must not change the other strings that hold it. (An
  // unshared block is being written by its owner and may have no NUL yet.)
  if (m_block->referenceCount > 1 && length < GetLength()) {
    GetWritableBuffer(0);
  }
  m_block->Text()[length] = '\0';
}

void CRefString::TrimRight()
{
  const char* text = m_block->Text();
  const size_t length = strlen(text);
  if (length == 0 || !IsBlankChar(text[length - 1])) {
    return; // nothing to remove: no need to unshare
  }
  TrimRightInPlace(GetWritableBuffer(0));
}

void CRefString::TrimLeft()
{
  if (!IsBlankChar(m_block->Text()[0])) {
    return;
  }
  TrimLeftInPlace(GetWritableBuffer(0));
}

// ---- Comparison

int CRefString::Compare(const CRefString& other) const
{
  if (m_block == other.m_block) {
    return 0; // one block: one text
  }
  return CompareText(other.GetText());
}

int CRefString::CompareText(const char* text) const
{
  const int result = strcmp(GetText(), text ? text : "");
  return (result > 0) - (result < 0);
}

int CRefString::CompareNoCase(const CRefString& other) const
{
  return CompareTextNoCase(other.GetText());
}

int CRefString::CompareTextNoCase(const char* text) const
{
  return ::CompareNoCase(GetText(), text);
}
