#include "core/Pool.h"

#include <cstdlib>

namespace
{

constexpr uint32_t kChunkBytes = 4000;
constexpr uint32_t kAlignment = 8;

uint32_t RoundUpToAlignment(uint32_t size)
{
  const uint32_t rounded = (size + kAlignment - 1) & ~(kAlignment - 1);
  return rounded < kAlignment ? kAlignment : rounded;
}

bool g_teardownRegistered = false;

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
    element->next =
        i + 1 < m_elementsPerChunk ? reinterpret_cast<SFreeElement*>(first + size_t(i + 1) * m_storedSize) : m_freeList;
  }
  TAVREL_POOL_POISON_REGION(first, size_t(m_storedSize) * m_elementsPerChunk);
  m_freeList = reinterpret_cast<SFreeElement*>(first);
  m_totalElements += m_elementsPerChunk;
}

void CFixedSizePool::FreeAllChunks()
{
  while (m_chunks) {
    SChunk* next = m_chunks->next;
    TAVREL_POOL_UNPOISON_REGION(m_chunks + 1, size_t(m_storedSize) * m_elementsPerChunk);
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

CSmallBlockAllocator& CSmallBlockAllocator::Create()
{
  s_instance = new CSmallBlockAllocator(static_cast<uint32_t>(kPoolLimit));
  // Registered once: an allocator made again by a late free during exit (a
  // static string destroyed after the teardown) is simply left to the OS.
  if (!g_teardownRegistered) {
    g_teardownRegistered = true;
    std::atexit(TearDown);
  }
  return *s_instance;
}

void CSmallBlockAllocator::TearDown()
{
  // A static made before the allocator is destroyed after this teardown and
  // may still hold a block (a definition list's default name): while anything
  // is in use the allocator stays, so that late free lands in its own class.
  s_instance->ReleaseIdleChunks();
  for (uint32_t i = 0; i < s_instance->m_classCount; ++i) {
    if (s_instance->m_classes[i].GetInUse() != 0) {
      return;
    }
  }
  delete s_instance;
  s_instance = nullptr;
}

void CSmallBlockAllocator::ReleaseIdleChunks()
{
  for (uint32_t i = m_classCount; i-- > 0;) {
    if (m_classes[i].GetInUse() == 0) {
      m_classes[i].FreeAllChunks();
    }
  }
}
