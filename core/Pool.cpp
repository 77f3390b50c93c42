#include "core/Pool.h"

#include <cstdlib>
#include <new>

// Under AddressSanitizer free elements are poisoned and a handed-out element is
// open only over the bytes asked for, so a use after PoolFree or a write past a
// pooled block is caught as it would be for a heap block.
#if defined(__SANITIZE_ADDRESS__)
#define TAVREL_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVREL_POOL_POISON 1
#endif
#endif

#if defined(TAVREL_POOL_POISON)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define POOL_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define POOL_POISON(address, size) ((void)(address), (void)(size))
#define POOL_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

constexpr uint32_t kChunkBytes = 4000;
constexpr uint32_t kAlignment = 8;

uint32_t RoundUpToAlignment(uint32_t size)
{
  const uint32_t rounded = (size + kAlignment - 1) & ~(kAlignment - 1);
  return rounded < kAlignment ? kAlignment : rounded;
}

CSmallBlockAllocator* g_allocator = nullptr;
bool g_teardownRegistered = false;

void TearDownPool()
{
  if (!g_allocator) {
    return;
  }
  delete g_allocator; // gives back the chunks of every class with nothing in use
  g_allocator = nullptr;
}

} // namespace

// ---- CFixedSizePool

void CFixedSizePool::SetElementSize(uint32_t size)
{
  m_elementSize = size < 4 ? 4 : size;
  m_storedSize = RoundUpToAlignment(m_elementSize);
}

void CFixedSizePool::SetChunkSize(uint32_t bytes)
{
  const uint32_t count = bytes / (m_elementSize ? m_elementSize : 4);
  m_elementsPerChunk = count ? count : 1;
}

void CFixedSizePool::AddChunk()
{
  const size_t bytes = sizeof(SChunk) + size_t(m_storedSize) * m_elementsPerChunk;
  auto* chunk = static_cast<SChunk*>(::operator new(bytes));
  chunk->next = m_chunks;
  m_chunks = chunk;

  // Thread the elements in address order: the first element is handed out first.
  char* first = reinterpret_cast<char*>(chunk + 1);
  for (uint32_t i = 0; i < m_elementsPerChunk; ++i) {
    auto* element = reinterpret_cast<SFreeElement*>(first + size_t(i) * m_storedSize);
    element->next = i + 1 < m_elementsPerChunk ? reinterpret_cast<SFreeElement*>(first + size_t(i + 1) * m_storedSize)
                                               : m_freeList;
  }
  POOL_POISON(first, size_t(m_storedSize) * m_elementsPerChunk);
  m_freeList = reinterpret_cast<SFreeElement*>(first);
  m_totalElements += m_elementsPerChunk;
}

void* CFixedSizePool::Allocate()
{
  if (!m_freeList) {
    AddChunk();
  }
  SFreeElement* element = m_freeList;
  POOL_UNPOISON(element, m_storedSize);
  m_freeList = element->next;
  ++m_inUse;
  return element;
}

void CFixedSizePool::Free(void* block)
{
  POOL_UNPOISON(block, m_storedSize);
  auto* element = static_cast<SFreeElement*>(block);
  element->next = m_freeList;
  m_freeList = element;
  --m_inUse;
  POOL_POISON(block, m_storedSize);
}

void CFixedSizePool::FreeAllChunks()
{
  while (m_chunks) {
    SChunk* next = m_chunks->next;
    POOL_UNPOISON(m_chunks + 1, size_t(m_storedSize) * m_elementsPerChunk);
    ::operator delete(m_chunks);
    m_chunks = next;
  }
  m_freeList = nullptr;
  m_totalElements = 0;
}

uint32_t CFixedSizePool::GetChunkCount() const
{
  uint32_t count = 0;
  for (const SChunk* chunk = m_chunks; chunk; chunk = chunk->next) {
    ++count;
  }
  return count;
}

// ---- CSmallBlockAllocator

CSmallBlockAllocator::CSmallBlockAllocator(uint32_t limit)
    : m_limit((limit + 3) & ~3u), m_classCount(ClassIndex(m_limit) + 1), m_classes(new CFixedSizePool[m_classCount])
{
  for (uint32_t i = 0; i < m_classCount; ++i) {
    m_classes[i].SetElementSize(i * 4);
    m_classes[i].SetChunkSize(kChunkBytes);
  }
}

CSmallBlockAllocator::~CSmallBlockAllocator()
{
  ReleaseIdleChunks();
  delete[] m_classes;
}

CSmallBlockAllocator& CSmallBlockAllocator::Get()
{
  if (!g_allocator) {
    g_allocator = new CSmallBlockAllocator(static_cast<uint32_t>(kPoolLimit));
    // Registered once: an allocator made again by a late free during exit (a
    // static string destroyed after the teardown) is simply left to the OS.
    if (!g_teardownRegistered) {
      g_teardownRegistered = true;
      std::atexit(TearDownPool);
    }
  }
  return *g_allocator;
}

void* CSmallBlockAllocator::Allocate(size_t size)
{
  if (size > m_limit) {
    return ::operator new(size);
  }
  CFixedSizePool& pool = m_classes[ClassIndex(size)];
  void* block = pool.Allocate();
  // Open only the bytes asked for, so that a write past them is caught.
  POOL_POISON(block, pool.GetStoredElementSize());
  POOL_UNPOISON(block, size);
  return block;
}

void CSmallBlockAllocator::Free(void* block, size_t size)
{
  if (!block) {
    return;
  }
  if (size > m_limit) {
    ::operator delete(block);
    return;
  }
  m_classes[ClassIndex(size)].Free(block);
}

void CSmallBlockAllocator::ReleaseIdleChunks()
{
  for (uint32_t i = m_classCount; i-- > 0;) {
    if (m_classes[i].GetInUse() == 0) {
      m_classes[i].FreeAllChunks();
    }
  }
}

// ---- Entry points

void* PoolAllocate(size_t size)
{
  if (size > kPoolLimit) {
    return ::operator new(size);
  }
  return CSmallBlockAllocator::Get().Allocate(size);
}

void PoolFree(void* block, size_t size)
{
  if (!block) {
    return;
  }
  if (size > kPoolLimit) {
    ::operator delete(block);
    return;
  }
  CSmallBlockAllocator::Get().Free(block, size);
}
