#include "game/flow/RelocationQueue.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "kernel/LayerPart.h"

#include <algorithm>

IMPLEMENT_PERSISTENT(CRelocationQueue, 1.0f, CPersistentObject)

// The queue is a link of the running game, applied within a step: it keeps
// nothing in files.
void CRelocationQueue::DeclareProperties(CPropertyBuilder<CRelocationQueue>&) {}

CRelocationQueue::~CRelocationQueue()
{
  Clear();
}

void CRelocationQueue::Notify(CPersistentObject* sender, const char* text)
{
  if (text == nullptr || CompareNoCase(text, "Delete") != 0) {
    return;
  }
  // The part is going: its listener list goes with it, so nothing is left.
  m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                 [sender](const SRelocation& record) { return record.part == sender; }),
                  m_records.end());
}

void CRelocationQueue::Queue(const SRelocation& record)
{
  if (record.part == nullptr) {
    return;
  }
  const auto same = std::find_if(m_records.begin(), m_records.end(),
                                 [&record](const SRelocation& queued) { return queued.part == record.part; });
  if (same != m_records.end()) {
    *same = record;
    return;
  }
  record.part->AddListener(this);
  m_records.push_back(record);
}

void CRelocationQueue::Clear()
{
  TakeAll();
}

std::vector<CRelocationQueue::SRelocation> CRelocationQueue::TakeAll()
{
  std::vector<SRelocation> records = std::move(m_records);
  m_records.clear();
  for (const SRelocation& record : records) {
    record.part->RemoveListener(this);
  }
  return records;
}
