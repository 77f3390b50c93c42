#pragma once
// CSoundBank: every ".wav" and ".ogg" file of one folder, playable by name.
// One sample per file, loaded deferred (nothing is read until the sound is
// first needed); the names are kept sorted without regard to case, and the
// entry index is the sound number. The bank is also the named list behind the
// choices of sound properties ("Sounds"). Until its folder is loaded the game
// bank holds "Error.wav" without a sample, the sound every default names.

#include "core/NamedList.h"

#include <memory>
#include <string>
#include <vector>

class CNameTree;
class CSoundSample;

class CSoundBank : public CNamedList
{
public:
  explicit CSoundBank(const char* title = "Sounds");
  ~CSoundBank() override;

  // Deletes every entry's sample (through the device) and the entries.
  void Clear() override;
  // Lists "Error.wav" without a sample in an empty bank, so that property
  // defaults resolve before the folder is loaded.
  void AddDefaultName();
  // Lists the folder's files with the extension (and the second one, when
  // given), one deferred sample each; returns the entry count.
  int LoadFolder(const char* folder, const char* extension, const char* secondExtension);

  const char* GetName(int index) const override;
  int GetCount() const override { return static_cast<int>(m_entries.size()); }
  const char* GetTitle() const override { return m_title.c_str(); }
  // FindIndex: property lookups find sounds with the same fallbacks as play requests.
  int Find(const char* name, int hint = -1) override { return FindIndex(name, hint); }
  // The file's sound read into memory for its later first play.
  void PrepareItem(int index) override { PreloadSoundAt(index); }

  // The sorted search, then the other of ".wav" and ".ogg", then the file-name part.
  int FindIndex(const char* name, int hint);
  // The entry's sample tagged with its index (user index); none beyond the count.
  CSoundSample* GetSample(int index);
  CSoundSample* FindSample(const char* name);
  // Play with overlap: a sample still playing hands the play to a duplicate.
  CSoundSample* PlaySound(const char* name);
  // Every PlaySound request, heard or not: within one update step the mix
  // plays a sound at most twice, so tests count the requests here.
  using PlayObserver = void (*)(const char* name);
  static void SetPlayObserver(PlayObserver observer);
  CSoundSample* PlaySoundAt(int index);
  // Stops the named sample when the bank has one.
  void StopSound(const char* name);
  // A new sample sharing the entry's sound data; the caller deletes it through
  // the device. A copy of a sound not loaded yet is completed at its first play.
  CSoundSample* CreateCopy(int index);
  void PreloadAll();
  void PreloadSound(const char* name);
  void PreloadSoundAt(int index);
  // Folder path + name; "" when there is no such entry.
  std::string GetPath(int index) const;
  std::string GetPathOf(const char* name);

  // What generic list windows offer on a selected entry.
  const char* GetActionName() const { return "Play"; }
  void PlayEntry(int index);

  // The folder as given, with a trailing "/".
  const std::string& GetFolderPath() const { return m_folderPath; }
  const CNameTree* GetNameTree() const { return m_nameTree.get(); }

private:
  struct SEntry {
    std::string name; // relative to the folder
    CSoundSample* sample = nullptr;
  };

  bool IsEntry(int index) const { return index >= 0 && index < GetCount(); }
  void DeleteSamples();
  void CollectEntries(const char* extension, const char* secondExtension);
  void SortEntries();

  std::string m_title;
  std::string m_folderPath;
  std::vector<SEntry> m_entries;
  std::unique_ptr<CNameTree> m_nameTree;
};

// The game sound bank (folder "Sounds"), the choice list of sound properties.
CSoundBank& GetSoundBank();
CNamedList* GetSoundList();
// The level sound bank (folder "Levels"), loaded and cleared by the layer game.
CSoundBank& GetLevelSoundBank();
// The level sound bank as the choice list of voice-over properties.
CNamedList* GetLevelSoundList();
// The application's preload: the folder "Sounds" (".wav" and ".ogg"), read
// into memory at once when the setting "Pre-load all sounds" is on.
void LoadGameSoundBank();
// Makes the sound device before a static bank (or bank list) that deletes
// samples through it at exit.
void OutliveTheBank();
