/*
 * Keeps named sound samples in a list sorted by name and plays, preloads or copies them by name or
 * index. Loading a folder clears the bank, collects the file names, makes one sample for each,
 * sorts the entries and then builds the name tree. Calls by name turn the name into an index
 * through FindIndex and go on with the index version, where an unknown name becomes a null sample
 * or an empty path. The sound device makes and deletes the samples, so it has to outlive the two
 * static banks.
 */
#include "sound/SoundBank.h"

#include "core/ContentLog.h"
#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/FileList.h"
#include "core/FileSearch.h"
#include "core/NameTree.h"
#include "core/SettingsFile.h"
#include "core/StringUtil.h"
#include "sound/SoundDecoder.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSample.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kDefaultSoundName = "Error.wav";

// Sound properties of lower subsystems find the bank by its title.
const bool kSoundBankRegistered = (GetNamedListRegistry().Add("Sounds", GetSoundList(), 0), true);

// A bank's samples belong to the device of the run that made them.
const bool kSoundBanksReset = AddEngineStateReset([] {
  // Clear has to come first, since AddDefaultName adds its entry only to an empty bank. The level
  // bank stays empty.
  GetSoundBank().Clear();
  GetSoundBank().AddDefaultName();
  GetLevelSoundBank().Clear();
});

// The samples load when first played, which may be never in a run: a file
// that cannot be a sound is named in the log when the bank lists it. Only
// the headers are read.
void ReportUndecodableSound(const char* path)
{
  CFileHandle file;
  if (!file.Open(path, kOpenRead)) {
    return;
  }
  // The size is taken while the file is open; the file is closed before the decoder opens the same
  // path again.
  const bool empty = file.GetSize() <= 0;
  file.Close();
  if (empty) {
    LogContentProblem(path, "sound refused: the file is empty");
  } else if (OpenSoundDecoder(path, 0) == nullptr) {
    LogContentProblem(path, "sound refused: not a sound the game can decode");
  }
}

// The extension as the search takes it: the text from its first '.'.
const char* ExtensionPart(const char* extension)
{
  // "*.wav" gives ".wav"; text without a dot is returned unchanged, and null stays null.
  const char* dot = extension != nullptr ? std::strchr(extension, '.') : nullptr;
  return dot != nullptr ? dot : extension;
}

// The name with its ".wav" swapped for ".ogg" or the reverse; "" for other names.
std::string OtherSoundExtension(const char* name)
{
  const std::size_t length = std::strlen(name);
  if (length < 4) {
    return "";
  }
  // For "door.wav", 8 characters long, this points at offset 4, and the first 4 characters are
  // kept. The length check above keeps the pointer from landing before the start of the name.
  const char* extension = name + length - 4;
  if (EqualsNoCase(extension, ".wav")) {
    return std::string(name, length - 4) + ".ogg";
  }
  if (EqualsNoCase(extension, ".ogg")) {
    return std::string(name, length - 4) + ".wav";
  }
  return "";
}
} // namespace

void OutliveTheBank()
{
  // Statics are destroyed in the reverse order of their making: a device made
  // first is still there when a static bank deletes its samples at exit.
  GetSoundDevice();
}

CSoundBank::CSoundBank(const char* title) : m_title(title != nullptr ? title : "") {}

CSoundBank::~CSoundBank()
{
  DeleteSamples();
}

void CSoundBank::AddDefaultName()
{
  if (m_entries.empty()) {
    // The entry has no sample, so looking it up succeeds but playing it does nothing and returns
    // null.
    m_entries.push_back({kDefaultSoundName, nullptr});
  }
}

void CSoundBank::DeleteSamples()
{
  for (SEntry& entry : m_entries) {
    if (entry.sample != nullptr) {
      // The entries hold plain pointers, so a sample goes back to the device here and its pointer
      // is nulled to keep a second call from deleting it again.
      GetSoundDevice()->DeleteSample(entry.sample);
      entry.sample = nullptr;
    }
  }
}

void CSoundBank::Clear()
{
  // Must run before the entries are cleared, as they hold the bank's only pointers to its samples.
  DeleteSamples();
  m_entries.clear();
  m_nameTree.reset();
}

int CSoundBank::LoadFolder(const char* folder, const char* extension, const char* secondExtension)
{
  const std::string given = folder != nullptr ? folder : "";
  // The folder path carries the closing slash, "Sounds" becoming "Sounds/", because CollectEntries
  // strips it as a prefix and GetPath puts it in front of names.
  m_folderPath = given + "/";
  Clear();
  CollectEntries(extension, secondExtension);
  for (SEntry& entry : m_entries) {
    const std::string path = given + "/" + entry.name;
    ReportUndecodableSound(path.c_str());
    entry.sample = GetSoundDevice()->CreateSample();
    entry.sample->LoadFile(path.c_str(), false, true, 0);
  }
  // Samples move along with their entries. The sort must be done before any lookup, as FindIndex
  // relies on a binary search.
  SortEntries();
  m_nameTree = std::make_unique<CNameTree>(*this);
  return GetCount();
}

void CSoundBank::CollectEntries(const char* extension, const char* secondExtension)
{
  CFileSearchSpec spec;
  spec.Set(m_folderPath.c_str(), ExtensionPart(extension));
  if (secondExtension != nullptr) {
    spec.AddExtension(ExtensionPart(secondExtension));
  }
  CFileNameList found;
  found.Collect(spec);
  m_entries.reserve(static_cast<std::size_t>(found.GetCount()));
  for (int i = 0; i < found.GetCount(); ++i) {
    const char* name = found.GetName(i).GetText();
    // "Sounds/Error.wav" is stored as "Error.wav"; a name without the folder in front is stored
    // whole.
    if (StartsWithNoCase(name, m_folderPath.c_str())) {
      name += m_folderPath.size();
    }
    m_entries.push_back({name, nullptr});
  }
}

void CSoundBank::SortEntries()
{
  // Names that differ only in case compare equal here, and the stable sort leaves them in the
  // order they were found.
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const SEntry& a, const SEntry& b) {
    return CompareNamesNoCase(a.name.c_str(), b.name.c_str()) < 0;
  });
}

const char* CSoundBank::GetName(int index) const
{
  return IsEntry(index) ? m_entries[static_cast<std::size_t>(index)].name.c_str() : nullptr;
}

int CSoundBank::FindIndex(const char* name, int hint)
{
  if (name == nullptr) {
    return -1;
  }
  // Up to three tries: the name as given, the name with its sound extension exchanged, then the
  // legacy names. The hint serves the first try only, since it was meant for that spelling.
  int found = BinarySearch(name, hint);
  if (found == -1) {
    const std::string other = OtherSoundExtension(name);
    if (!other.empty()) {
      found = BinarySearch(other.c_str(), -1);
    }
  }
  return found != -1 ? found : FindLegacyName(name);
}

CSoundSample* CSoundBank::GetSample(int index)
{
  if (!IsEntry(index)) {
    return nullptr;
  }
  CSoundSample* sample = m_entries[static_cast<std::size_t>(index)].sample;
  if (sample != nullptr) {
    // The index is stamped on each fetch, so it matches the entry's place after sorting.
    sample->SetUserIndex(index);
  }
  return sample;
}

CSoundSample* CSoundBank::FindSample(const char* name)
{
  return m_entries.empty() ? nullptr : GetSample(FindIndex(name, -1));
}

void CSoundBank::StopSound(const char* name)
{
  if (CSoundSample* sample = FindSample(name)) {
    sample->Stop();
  }
}

namespace
{
CSoundBank::PlayObserver g_playObserver = nullptr;
} // namespace

void CSoundBank::SetPlayObserver(PlayObserver observer)
{
  g_playObserver = observer;
}

CSoundSample* CSoundBank::PlaySound(const char* name)
{
  // The observer is told before the lookup, so it also hears names the bank does not have. Sounds
  // started by index through PlaySoundAt or PlayEntry do not reach it.
  if (g_playObserver != nullptr) {
    g_playObserver(name);
  }
  return m_entries.empty() ? nullptr : PlaySoundAt(FindIndex(name, -1));
}

CSoundSample* CSoundBank::PlaySoundAt(int index)
{
  CSoundSample* sample = GetSample(index);
  if (sample != nullptr) {
    sample->Play(kPlayOverlap);
  }
  return sample;
}

void CSoundBank::PlayEntry(int index)
{
  PlaySoundAt(index);
}

CSoundSample* CSoundBank::CreateCopy(int index)
{
  // Reads the entry directly instead of through GetSample, so the source's user index is left
  // alone.
  CSoundSample* source = IsEntry(index) ? m_entries[static_cast<std::size_t>(index)].sample : nullptr;
  if (source == nullptr) {
    return nullptr;
  }
  // The copy is not entered in the bank, so Clear and the destructor do not delete it.
  CSoundSample* copy = GetSoundDevice()->CreateSample();
  copy->CopyFrom(source);
  return copy;
}

void CSoundBank::PreloadAll()
{
  for (int i = 0; i < GetCount(); ++i) {
    PreloadSoundAt(i);
  }
}

void CSoundBank::PreloadSound(const char* name)
{
  if (!m_entries.empty()) {
    PreloadSoundAt(FindIndex(name, -1));
  }
}

void CSoundBank::PreloadSoundAt(int index)
{
  if (CSoundSample* sample = GetSample(index)) {
    sample->Preload(false);
  }
}

std::string CSoundBank::GetPath(int index) const
{
  return IsEntry(index) ? m_folderPath + m_entries[static_cast<std::size_t>(index)].name : "";
}

std::string CSoundBank::GetPathOf(const char* name)
{
  return m_entries.empty() ? "" : GetPath(FindIndex(name, -1));
}

CSoundBank& GetSoundBank()
{
  // The lambda runs once, on the first call, and makes the device before the bank. The inner
  // static is the bank itself; the outer one only refers to it.
  static CSoundBank& bank = []() -> CSoundBank& {
    OutliveTheBank();
    static CSoundBank sounds("Sounds");
    sounds.AddDefaultName();
    return sounds;
  }();
  return bank;
}

CNamedList* GetSoundList()
{
  return &GetSoundBank();
}

CSoundBank& GetLevelSoundBank()
{
  static CSoundBank& bank = []() -> CSoundBank& {
    OutliveTheBank();
    static CSoundBank levels("Levels");
    return levels;
  }();
  return bank;
}

CNamedList* GetLevelSoundList()
{
  return &GetLevelSoundBank();
}

void LoadGameSoundBank()
{
  CSoundBank& bank = GetSoundBank();
  bank.LoadFolder("Sounds", ".wav", ".ogg");
  // Preloading walks the entries, so it has to follow LoadFolder; without the setting the default
  // 0 skips it.
  if (ReadSettingInt(GetSettingsFileName(), "Options", "Pre-load all sounds", 0) != 0) {
    bank.PreloadAll();
  }
}
