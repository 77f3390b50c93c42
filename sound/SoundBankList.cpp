/*
 * Keeps sound banks in a growing list of slots and hands out the slot index as the bank number. A
 * folder request searches the filled slots first and loads a new bank only when none matches. The
 * name, path, count and play calls go through GetBank, which turns a bad index or an emptied slot
 * into null. Emptying a slot leaves the other numbers valid, while Reset drops the slots and with
 * them the numbers handed out.
 */
#include "sound/SoundBankList.h"

#include "core/EngineState.h"
#include "core/StringUtil.h"
#include "sound/SoundBank.h"

namespace
{
const bool kSoundBankListReset = AddEngineStateReset([] { GetSoundBankList().Reset(); });
} // namespace

CSoundBankList::CSoundBankList() = default;

CSoundBankList::~CSoundBankList() = default;

// A null folder counts as "". Emptied slots are not refilled: with slots 0 to 2 and slot 1
// removed, asking for its folder again loads it into slot 3.
int CSoundBankList::FindOrLoad(const char* folder)
{
  const std::string key = folder != nullptr ? folder : "";
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i].bank && EqualsNoCase(m_slots[i].key, key)) {
      return static_cast<int>(i);
    }
  }
  auto bank = std::make_unique<CSoundBank>(key.c_str());
  bank->LoadFolder(key.c_str(), ".wav", ".ogg");
  m_slots.push_back({key, std::move(bank)});
  return static_cast<int>(m_slots.size()) - 1;
}

int CSoundBankList::FindOrLoadAndPreload(const char* folder)
{
  const int index = FindOrLoad(folder);
  GetBank(index)->PreloadAll();
  return index;
}

CSoundBank* CSoundBankList::GetBank(int bank)
{
  if (bank < 0 || bank >= GetSlotCount()) {
    return nullptr;
  }
  return m_slots[static_cast<std::size_t>(bank)].bank.get();
}

const char* CSoundBankList::GetSoundName(int bank, int index)
{
  CSoundBank* found = GetBank(bank);
  return found != nullptr ? found->GetName(index) : nullptr;
}

std::string CSoundBankList::GetSoundPath(int bank, const char* name)
{
  CSoundBank* found = GetBank(bank);
  return found != nullptr ? found->GetPathOf(name) : "";
}

int CSoundBankList::GetSoundCount(int bank)
{
  CSoundBank* found = GetBank(bank);
  return found != nullptr ? found->GetCount() : 0;
}

CSoundSample* CSoundBankList::PlaySoundAt(int bank, int index)
{
  CSoundBank* found = GetBank(bank);
  return found != nullptr ? found->PlaySoundAt(index) : nullptr;
}

CSoundSample* CSoundBankList::PlaySound(int bank, const char* name)
{
  CSoundBank* found = GetBank(bank);
  return found != nullptr ? found->PlaySound(name) : nullptr;
}

void CSoundBankList::RemoveBank(int bank)
{
  if (GetBank(bank) != nullptr) {
    m_slots[static_cast<std::size_t>(bank)].bank.reset();
  }
}

void CSoundBankList::Clear()
{
  for (SSlot& slot : m_slots) {
    slot.bank.reset();
  }
}

void CSoundBankList::Reset()
{
  m_slots.clear();
}

CSoundBankList& GetSoundBankList()
{
  // Statics are destroyed in reverse order of construction, so the device has to exist before the
  // list for the banks to delete their samples through it at exit.
  static CSoundBankList& list = []() -> CSoundBankList& {
    OutliveTheBank();
    static CSoundBankList banks;
    return banks;
  }();
  return list;
}
