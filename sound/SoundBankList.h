#pragma once
// CSoundBankList: further sound banks by folder name, each loaded on first
// request (the squad members' voice folders). A removed bank leaves an empty
// slot, so the indices of the other banks never change. Every operation with
// a bank index does nothing for an index beyond the list or an empty slot.

#include <memory>
#include <string>
#include <vector>

class CSoundBank;
class CSoundSample;

class CSoundBankList
{
public:
  CSoundBankList();
  ~CSoundBankList();

  // The bank of the folder (its name compared without regard to case),
  // loaded with ".wav" and ".ogg" when first asked for.
  int FindOrLoad(const char* folder);
  // FindOrLoad, then every sound of the bank read into memory.
  int FindOrLoadAndPreload(const char* folder);
  const char* GetSoundName(int bank, int index);
  std::string GetSoundPath(int bank, const char* name);
  int GetSoundCount(int bank);
  CSoundSample* PlaySoundAt(int bank, int index);
  CSoundSample* PlaySound(int bank, const char* name);
  CSoundBank* GetBank(int bank);
  int GetSlotCount() const { return static_cast<int>(m_slots.size()); }
  void RemoveBank(int bank);
  // Deletes every bank; the slots stay, empty.
  void Clear();
  // Deletes every bank and slot (the engine's state reset).
  void Reset();

private:
  struct SSlot {
    std::string key; // the folder as first requested
    std::unique_ptr<CSoundBank> bank;
  };

  std::vector<SSlot> m_slots;
};

CSoundBankList& GetSoundBankList();
