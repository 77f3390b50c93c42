/*
 * Keeps a model: its declared properties plus a list of named rotation sequences, read from a
 * cache file or built from a folder of images. CModelTable::LoadEntry drives this: LoadFile reads
 * the cache, and if no sequence results and a source folder exists, RebuildCacheFile builds the
 * model and writes the cache again. Names and frames may lie inside the file image held in
 * m_inPlaceBuffer, which therefore lives as long as the sequences. The sequence array, the name
 * array and their count change together.
 */
#include "graphics/Model.h"

#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/ObjectBinary.h"
#include "core/Paths.h"
#include "core/PropertyBuilder.h"
#include "core/TextObjectFile.h"
#include "core/WholeObjectText.h"
#include "graphics/FrameFile.h"
#include "graphics/ModelDescriptions.h"
#include "graphics/RotationSequence.h"
#include "graphics/ScreenDepth.h"
#include "graphics/Sequence.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// Answers 0 when the size or the position is negative or nothing is left, so a count or length
// taken from the file can be checked against it before memory is allocated.
std::uint32_t BytesLeft(CFileHandle& file)
{
  const std::int32_t size = file.GetSize();
  const std::int32_t position = file.Tell();
  return size > position && position >= 0 ? static_cast<std::uint32_t>(size - position) : 0;
}

// Stands in where no list is at hand, so users of GetNamedList need not handle null.
CNamedList* EmptyList()
{
  static CDynamicNameList list;
  return &list;
}

// "Description Line": its choices are the lines of the chosen dialog script.
class CDescriptionLineProperty : public CIndexEnumProperty
{
public:
  // EmptyList is just the getter the base class asks for; the override of GetNamedList picks the
  // real list per model. The last argument makes an unknown line fall back to the first one
  // instead of being fatal.
  CDescriptionLineProperty(const char* name, const CFieldAccess& access, uint32_t flags)
      : CIndexEnumProperty(name, access, 4, &EmptyList, flags, false)
  {
  }
  CProperty* Clone() const override { return new CDescriptionLineProperty(*this); }
  CNamedList* GetNamedList(void* object) override
  {
    // The pointer is taken as a CPersistentObject first and then cast down, so that the compiler
    // can adjust it if the base does not lie at the start of CModel.
    const auto* model = static_cast<const CModel*>(static_cast<CPersistentObject*>(object));
    CModelDescriptions* descriptions = GetModelDescriptions();
    CNamedList* lines = descriptions != nullptr ? descriptions->GetScriptLines(model->m_descriptionScript) : nullptr;
    return lines != nullptr ? lines : EmptyList();
  }
};

} // namespace

CIndexEnumProperty::CIndexEnumProperty(const char* name, const CFieldAccess& access, uint32_t size, ListGetter list,
                                       uint32_t flags, bool fatalWhenMissing, const char* defaultName)
    : CEnumProperty(name, access, size, list, flags, defaultName), m_fatalWhenMissing(fatalWhenMissing)
{
  SetDefaultMayBeMissing(!fatalWhenMissing);
}

// An empty name means index 0. For a name the list lacks, the fatal kind goes to FindOrFatal,
// while the other kind logs the problem and also answers 0, so a caller cannot tell that case from
// a real first entry.
int CIndexEnumProperty::FindIndex(void* object, const char* name)
{
  if (name == nullptr || name[0] == '\0') {
    return 0;
  }
  CNamedList* list = GetNamedList(object);
  if (m_fatalWhenMissing) {
    return list->FindOrFatal(name);
  }
  const int index = list->Find(name);
  if (index < 0) {
    // Taking the first entry keeps the game going; the log tells the author.
    LogContentProblemF(CurrentSourceName.IsEmpty() ? "(unknown file)" : CurrentSourceName.GetText(),
                       "\"%s\" is not in the \"%s\" list; its first entry is used", QuoteContent(name).c_str(),
                       list->GetTitle() != nullptr ? list->GetTitle() : "");
    return 0;
  }
  return index;
}

void CIndexEnumProperty::ParseText(void* object, const char* text, CTextObjectFile*)
{
  const int index = FindIndex(object, text);
  // The field is written directly just when CallSetter reports that it did not take the value.
  if (!CallSetter(object, index)) {
    FieldAs<int32_t>(object) = index;
  }
}

bool CIndexEnumProperty::ReadBinary(void* object, CTextObjectFile& file)
{
  char name[256];
  if (!file.ReadCountedString(name, sizeof name)) {
    return false;
  }
  // In a cache that can be built again, a name the list lacks is damage.
  if (m_fatalWhenMissing && name[0] != '\0' && CRebuildableCacheScope::IsActive() &&
      GetNamedList(object)->Find(name) < 0) {
    return false;
  }
  // Unlike ParseText, this writes the field without trying a setter first.
  FieldAs<int32_t>(object) = FindIndex(object, name);
  return true;
}

const char* CModelSequenceList::GetName(int index) const
{
  // The cast would turn a negative index into a huge unsigned number, so it is caught here;
  // GetSequenceName answers null past the end.
  return index >= 0 ? m_model->GetSequenceName(static_cast<std::uint32_t>(index)) : nullptr;
}

int CModelSequenceList::GetCount() const
{
  return static_cast<int>(m_model->GetSequenceCount());
}

IMPLEMENT_PERSISTENT(CModel, 193.0f, CPersistentObject)

void CModel::DeclareProperties(CPropertyBuilder<CModel>& p)
{
  p.CharString("Legacy Name", &CModel::m_legacyName, nullptr);
  p.String("Printable Name", &CModel::m_printableName, "");
  // The setter puts the description line back to 0, so a line set before its script is lost; the
  // script is declared first.
  p.EnumOfList("Description Script", &CModel::m_descriptionScript, "Dialog Scripts", "Dialog Script")
      .Setter(&CModel::SetDescriptionScript);
  p.AddDescriptor(new CDescriptionLineProperty("Description Line", CFieldAccess::Of(&CModel::m_descriptionLine), 1));
  p.Object("Model AI", &CModel::m_modelAI, nullptr, nullptr, 0).BaseClassNamed("CLayerPartAI").AlternateName("AI");
  p.Array("Activity/Activity", &CModel::m_activities, ObjectElementOfClass("Model Activity", "CFlyweightLayerPartAI"));
  p.Object("Default Entity", &CModel::m_defaultEntity, nullptr).BaseClassNamed("CEntityBase");
  p.Float("Damage/Hit Points", &CModel::m_hitPoints, 0.0f, 1, 0.0f, 1000.0f, 1.0f);
  p.Float("Damage/Collide Damage", &CModel::m_collideDamage, 0.0f, 1, 0.0f, 1000.0f, 1.0f).Unit("Hit Points");
  p.EnumOfList("Damage/Collide Damage Type", &CModel::m_collideDamageType, "Damage Types", "!None");
  p.Float("Damage/Closing Damage", &CModel::m_closingDamage, 10.0f, 1, 0.0f, 1000.0f, 1.0f)
      .Unit("HP per Second")
      .AlternateName("Closing Damage Per Second");
  p.Float("Damage/Explosion Radial Damage", &CModel::m_explosionRadialDamage, 0.0f, 1, 0.0f, 1000.0f, 1.0f)
      .Unit("Hit Points");
  p.Byte("Damage/Require LOS For Damage", &CModel::m_requireLineOfSight, 0);
  p.Int("Sorting Y", &CModel::m_sortingY, 0, 0);
  p.CharString("Seq./Default Sequence", &CModel::m_defaultSequence, "Idle");
  p.EnumOfList("Sound/Activate Sound", &CModel::m_activateSound, "Sounds", "Error.wav");
  p.EnumOfList("Sound/Close Sound", &CModel::m_closeSound, "Sounds", "Error.wav");
  // The list is the model table itself, so a model names another model here; the final argument
  // makes an unknown name fatal.
  p.AddDescriptor(
      new CIndexEnumProperty("Explosion", CFieldAccess::Of(&CModel::m_explosion), 4, &GetModelTableList, 1, true));
  p.EnumOfList("Sound/Death Sound", &CModel::m_deathSound, "Sounds", "Error.wav");
  p.EnumOfList("Sound/Pain Sound", &CModel::m_painSound, "Sounds", "Error.wav");
  p.EnumOfList("Sound/Surface Type", &CModel::m_surfaceType, "Surface Types", "!None");
  p.Float("Move/Max Velocity", &CModel::m_maxVelocity, 500.0f, 1, 0.0f, 9999.0f, 5.0f)
      .Unit("Pixels per second")
      .AlternateName("Velocity");
  p.Float("Move/Turn Speed", &CModel::m_turnSpeed, 180.0f, 1, 0.0f, 99999.0f, 5.0f).Unit("Degrees per sec.");
  p.Float("Move/Bounce Factor", &CModel::m_bounceFactor, 1.0f);
  p.Float("Move/Min Bounce", &CModel::m_minBounce, 0.1f);
  p.Float("Move/Bounce Friction", &CModel::m_bounceFriction, 0.0f).AlternateName("Friction");
  p.Float("Move/Min Bounce Friction", &CModel::m_minBounceFriction, 0.1f).AlternateName("Min Friction");
  p.AddDescriptor(
       new CPolygonProperty("Bounds Poly", CFieldAccess::Of(&CModel::m_boundsPolygon), sizeof(CPolygon2D), 1))
      .AlternateName("PolyPoint");
  p.AddDescriptor(
      new CIndexEnumProperty("Also Render", CFieldAccess::Of(&CModel::m_alsoRender), 4, &GetModelTableList, 1, true));
  p.Object("Fidget Settings", &CModel::m_fidgetSettings, nullptr, nullptr, 3).BaseClassNamed("CFidgetSettings");
}

CModel::CModel() : m_sequenceList(this)
{
  CRect box;
  // The starting sorting line is the bottom of the bounding box that the default polygon has at
  // the origin.
  m_boundsPolygon.GetBoundsAt(SFloatPair{0.0f, 0.0f}, box);
  m_sortingY = box.bottom;
}

CModel::~CModel()
{
  Clear();
}

void CModel::SetDescriptionScript(int index)
{
  m_descriptionScript = index;
  m_descriptionLine = 0;
}

// Deletes the sequences, and the names too unless they point into the file image, where they are
// not separate allocations. Resetting m_namesInPlace matters: AddSequence allocates its names, and
// they would leak if the flag stayed set.
void CModel::FreeSequences()
{
  for (std::uint32_t i = 0; i < m_sequenceCount; ++i) {
    if (m_sequences != nullptr) {
      delete m_sequences[i];
    }
    if (m_sequenceNames != nullptr && !m_namesInPlace) {
      delete[] m_sequenceNames[i];
    }
  }
  delete[] m_sequences;
  delete[] m_sequenceNames;
  m_sequences = nullptr;
  m_sequenceNames = nullptr;
  m_sequenceCount = 0;
  m_namesInPlace = false;
}

void CModel::Clear()
{
  // Sequences read in place detach their frames from the image when they
  // are deleted, so the image is freed only after them.
  m_legacyName.Set(nullptr);
  m_modelAI.Reset();
  m_defaultEntity.Reset();
  std::free(m_modelName);
  m_modelName = nullptr;
  m_defaultSequence.Set(nullptr);
  FreeSequences();
  std::free(m_inPlaceBuffer);
  m_inPlaceBuffer = nullptr;
}

// Stores a malloc copy, matching the free in Clear. The old name is freed before the new one is
// read, so name must not point into m_modelName; null leaves the model without a name.
void CModel::SetModelName(const char* name)
{
  std::free(m_modelName);
  m_modelName = nullptr;
  if (name != nullptr) {
    const std::size_t length = std::strlen(name);
    m_modelName = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(m_modelName, name, length + 1);
  }
}

// Takes ownership of the activity: it goes into a slot appended through the property descriptor,
// or is deleted when no slot can be had.
void CModel::AddActivity(CPersistentObject* activity)
{
  // Looked up on the first call and shared by all models, since it describes the class and not one
  // object.
  static auto* descriptor = static_cast<CArrayProperty*>(GetStaticClassInfo()->FindProperty("Activity"));
  auto* slot = static_cast<TObjectPtr<CPersistentObject>*>(descriptor->AppendElement(PropertyTarget(this)));
  if (slot != nullptr) {
    slot->Reset(activity);
  } else {
    delete activity;
  }
}

// Copies the name and takes ownership of the sequence. Both arrays are replaced by ones longer by
// one, so pointers to the old arrays end here, while the sequences and names themselves stay where
// they are. The new name is separate memory, so m_namesInPlace must be false; BuildFromSource sees
// to that by calling Clear first.
void CModel::AddSequence(const char* name, CRotationSequence* sequence)
{
  auto** sequences = new CRotationSequence*[m_sequenceCount + 1]();
  auto** names = new char*[m_sequenceCount + 1]();
  for (std::uint32_t i = 0; i < m_sequenceCount; ++i) {
    sequences[i] = m_sequences[i];
    names[i] = m_sequenceNames[i];
  }
  const std::size_t length = std::strlen(name);
  names[m_sequenceCount] = new char[length + 1];
  std::memcpy(names[m_sequenceCount], name, length + 1);
  sequences[m_sequenceCount] = sequence;
  delete[] m_sequences;
  delete[] m_sequenceNames;
  m_sequences = sequences;
  m_sequenceNames = names;
  ++m_sequenceCount;
}

void CModel::AfterLoad()
{
  for (std::uint32_t i = 0; i < m_sequenceCount; ++i) {
    if (CRotationSequence* sequence = GetSequence(i)) {
      // The qualified name calls the base class's version on the sequence without virtual
      // dispatch. The sequences are done before the model itself.
      sequence->CPersistentObject::AfterLoad();
    }
  }
  CPersistentObject::AfterLoad();
}

void CModel::ReadUnknownKey(const char* key, const char* value, CTextObjectFile&)
{
  // The retired "Description" held the text itself; it becomes a line of the
  // "Model Descriptions" script. Other retired keys carry nothing still used.
  if (CompareNamesNoCase(key, "Description") != 0) {
    return;
  }
  int script = -1;
  int line = -1;
  if (CModelDescriptions* descriptions = GetModelDescriptions()) {
    descriptions->FileText(value, "Model Descriptions", &script, &line);
  }
  // Both numbers start at -1, so the model keeps its present script and line unless FileText
  // supplied the pair.
  if (script >= 0 && line >= 0) {
    // The fields are written directly because SetDescriptionScript would also reset the line.
    m_descriptionScript = script;
    m_descriptionLine = line;
  }
}

// Writes the count, the model name and then per sequence a presence byte, the counted name, a 0
// byte and the sequence object. ReadExtraBinary reads the same order, so the two must change
// together.
void CModel::WriteExtraBinary(CTextObjectFile& file)
{
  file.WriteInt32(static_cast<std::int32_t>(m_sequenceCount));
  file.WriteCountedString(m_modelName != nullptr ? m_modelName : "");
  for (std::uint32_t i = 0; i < m_sequenceCount; ++i) {
    CRotationSequence* sequence = GetSequence(i);
    // A missing sequence is stored as this single 0; its name is not written, but its index is
    // kept for links from other sequences.
    file.WriteInt8(sequence != nullptr ? 1 : 0);
    if (sequence != nullptr) {
      file.WriteCountedString(m_sequenceNames[i] != nullptr ? m_sequenceNames[i] : "");
      // Ends the name inside the file, so that in-place reading can use it as a C string without
      // copying.
      file.WriteInt8(0);
      WriteObjectBinary(sequence, file);
    }
  }
}

// Rebuilds the sequence list from what WriteExtraBinary stored. Once the old list is gone, a
// failure clears the whole model before answering false, so no half-read list remains.
bool CModel::ReadExtraBinary(CTextObjectFile& file)
{
  std::int32_t count = 0;
  // Every entry takes at least its presence byte.
  if (!file.ReadInt32(count) || count < 0 || static_cast<std::uint32_t>(count) > BytesLeft(file)) {
    return false;
  }
  FreeSequences();
  // The parentheses fill both arrays with null, which lets Clear run at any point of the loop:
  // entries not yet read are null and deleting them does nothing.
  m_sequences = new CRotationSequence*[count]();
  m_sequenceNames = new char*[count]();
  m_sequenceCount = static_cast<std::uint32_t>(count);
  // Set before the first name is stored, since FreeSequences decides by it whether names are
  // deleted.
  m_namesInPlace = file.IsInPlaceReading();
  if (!file.ReadNewString(&m_modelName)) {
    Clear();
    return false;
  }
  for (std::uint32_t i = 0; i < m_sequenceCount; ++i) {
    std::int8_t present = 0;
    if (!file.ReadInt8(present)) {
      Clear();
      return false;
    }
    if (present == 0) {
      continue;
    }
    std::int32_t length = 0;
    // Equality is refused too, because the 0 byte follows the name: a length of 5 needs 6 bytes,
    // so 5 bytes left are not enough.
    if (!file.ReadInt32(length) || length < 0 || static_cast<std::uint32_t>(length) >= BytesLeft(file)) {
      Clear();
      return false;
    }
    const auto n = static_cast<std::uint32_t>(length);
    char* name = nullptr;
    if (m_namesInPlace) {
      // The name stays in the file image and is not copied; LoadFile later keeps that image for
      // the model.
      name = reinterpret_cast<char*>(file.ReadPointer(n + 1));
    } else {
      name = new char[n + 1];
      if (file.Read(name, n + 1) != n + 1) {
        delete[] name;
        name = nullptr;
      }
    }
    // The stored 0 byte ends the name; without it the name would run on.
    if (name == nullptr || name[n] != '\0') {
      if (!m_namesInPlace) {
        delete[] name;
      }
      Clear();
      return false;
    }
    m_sequenceNames[i] = name;
    // The sequence goes into the array before it is read, so that Clear deletes it when the read
    // fails.
    m_sequences[i] = new CRotationSequence();
    if (!ReadObjectBinary(m_sequences[i], file)) {
      Clear();
      return false;
    }
  }
  return true;
}

// Adds the instance size, the sequences' own usage and the names with their ending 0. Pointers in
// the two arrays count as 4 bytes, so three sequences add 24 bytes for them.
int CModel::GetMemoryUsage() const
{
  std::size_t usage = GetClassInfo()->GetInstanceSize();
  for (std::uint32_t i = 0; i < m_sequenceCount; ++i) {
    if (const CRotationSequence* sequence = GetSequence(i)) {
      usage += static_cast<std::size_t>(sequence->GetMemoryUsage());
    }
    if (const char* name = GetSequenceName(i)) {
      usage += std::strlen(name) + 1;
    }
  }
  if (m_sequences != nullptr) {
    usage += 4u * m_sequenceCount;
  }
  if (m_sequenceNames != nullptr) {
    usage += 4u * m_sequenceCount;
  }
  return static_cast<int>(usage);
}

// Replaces the model's contents with the cache file for the current screen depth. The model is
// cleared before the file is opened, so a missing or damaged file leaves it without sequences,
// which LoadEntry takes as the sign to build it again.
void CModel::LoadFile(const char* folder, const char* name)
{
  CRefString path;
  BuildModelFilePath(path, folder, name, nullptr);
  Clear();
  CTextObjectFile file;
  if (!file.Open(path.GetText(), kOpenRead | kOpenInMemory, true)) {
    return;
  }
  CSourceNameScope source(path.GetText());
  file.SetInPlaceReading(true);
  // Models load on demand during play: a damaged class or list name fails
  // this load (an empty model) instead of ending the game.
  CContentLoadScope damage(("the model \"" + std::string(path.GetText()) + "\"").c_str());
  // A read can return true and still have met a bad class or list name, so the damage scope is
  // asked as well.
  const bool read = ReadObjectBinary(this, file) && !damage.Failed();
  // Inside a rebuildable scope the damage is not logged, because the caller builds the cache
  // again.
  if (damage.Failed() && !CRebuildableCacheScope::IsActive()) {
    LogContentProblem(path.GetText(), damage.Describe().c_str());
  }
  // Must come before the image is freed below, as the sequences read so far may still refer to it.
  if (!read) {
    Clear();
  }
  // If parts of the image were handed out, the file object must not free it: the model takes it
  // over after a good read, otherwise it is freed here. When nothing was handed out, the buffer
  // stays with the file.
  if (file.GetBytesHandedOut() != 0) {
    std::uint8_t* image = file.TakeBuffer();
    if (read) {
      m_inPlaceBuffer = image;
    } else {
      std::free(image);
    }
  }
}

// Lists the sequence names found in the model's source folder, without their leading dash. An
// empty result means that there is nothing to build from, which both BuildFromSource and LoadEntry
// rely on.
std::vector<std::string> ListModelSourceSequences(const char* folder, const char* name)
{
  CRefString modelFolder;
  modelFolder.SetPath(folder, name);
  modelFolder += "/";
  CFileSearchSpec spec;
  spec.SetFolders(modelFolder.GetText(), true);
  spec.SetMode(kSearchFolderOnly);
  CFileNameList found;
  found.Collect(spec);
  std::vector<std::string> names;
  for (int i = 0; i < found.GetCount(); ++i) {
    const char* dash = std::strrchr(found.GetName(i).GetText(), '-');
    const char* file = GetFileNamePart(found.GetName(i).GetText());
    // The last dash must also be the first character of the file part: "-Idle" gives "Idle", while
    // "-Walk-Old", "Idle" and a lone "-" are left out.
    if (dash != nullptr && dash == file && dash[1] != '\0') {
      names.emplace_back(dash + 1);
    }
  }
  // Sorting makes the sequence order, and with it the indices, independent of the order in which
  // the search finds the folders.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareFileNames(a.c_str(), b.c_str()) < 0; });
  return names;
}

// Fills the model from its source folder: properties from the text file, then one sequence per
// listed name. Without a listed name it answers false and the model stays cleared.
bool CModel::BuildFromSource(const char* folder, const char* name)
{
  Clear();
  const std::vector<std::string> sequenceNames = ListModelSourceSequences(folder, name);
  if (sequenceNames.empty()) {
    return false;
  }
  CRefString modelFolder;
  modelFolder.SetPath(folder, name);
  CRefString propertiesPath;
  propertiesPath.SetPath(modelFolder.GetText(), "Properties.txt");
  CTextObjectFile properties;
  if (properties.Open(propertiesPath.GetText(), kOpenRead | kOpenInMemory, true)) {
    CSourceNameScope source(propertiesPath.GetText());
    if (!ReadWholeObjectText(this, properties)) {
      LogContentProblem(propertiesPath.GetText(),
                        "not the properties of a model (no whole \"CModel\" block); the model's defaults are used");
      // A failed read may have set some properties already, so they are put back to their
      // defaults.
      ResetProperties();
    }
  } else {
    ResetProperties();
  }
  SetModelName(modelFolder.GetText());
  for (const std::string& sequenceName : sequenceNames) {
    auto* sequence = new CRotationSequence();
    sequence->BuildFromImages(modelFolder.GetText(), sequenceName.c_str(), nullptr);
    AddSequence(sequenceName.c_str(), sequence);
  }
  return true;
}

// The result tells whether the model was built, not whether the cache was stored: a failed write
// is logged and the model in memory is still good for use.
bool CModel::RebuildCacheFile(const char* folder, const char* name)
{
  if (!BuildFromSource(folder, name)) {
    return false;
  }
  CRefString path;
  BuildModelFilePath(path, folder, name, nullptr);
  if (!path.IsEmpty() && !WriteCacheFile(this, path.GetText())) {
    LogContentProblem(path.GetText(), "cache not written (it is built again at the next start)");
  }
  return true;
}

const char* CModel::GetSequenceName(std::uint32_t index) const
{
  return m_sequenceNames != nullptr && index < m_sequenceCount ? m_sequenceNames[index] : nullptr;
}

// Ignores case and answers the first match, so of two names differing just in case the lower index
// wins; a null name gives -1.
int CModel::FindSequence(const char* name) const
{
  for (std::uint32_t i = 0; i < m_sequenceCount; ++i) {
    const char* entry = GetSequenceName(i);
    if (entry != nullptr && name != nullptr && CompareNamesNoCase(entry, name) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int CModel::IndexOfSequence(const CRotationSequence* sequence) const
{
  for (std::uint32_t i = 0; i < m_sequenceCount; ++i) {
    if (sequence != nullptr && GetSequence(i) == sequence) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

CRotationSequence* CModel::GetSequence(std::uint32_t index) const
{
  return m_sequences != nullptr && index < m_sequenceCount ? m_sequences[index] : nullptr;
}

// Follows links from editor-only sequences to one that can be drawn; exact switches this off and
// gives the sequence at index itself. A link past the end makes GetSequence answer null, which
// ends the walk with null.
CRotationSequence* CModel::GetSequenceForDrawing(std::uint32_t index, bool exact) const
{
  CRotationSequence* sequence = GetSequence(index);
  // The walk is bounded: a chain of editor-only links that loops ends.
  for (std::uint32_t steps = 0; !exact && sequence != nullptr && sequence->IsEditorOnly(); ++steps) {
    // With 3 sequences the walk gives up after four links; a chain without a loop cannot be that
    // long.
    if (steps > m_sequenceCount) {
      return nullptr;
    }
    sequence = GetSequence(sequence->GetLinkIndex());
  }
  return sequence;
}

CRotationSequence* CModel::GetLinkedSequence(const CRotationSequence* sequence, bool exact) const
{
  if (sequence == nullptr) {
    return nullptr;
  }
  const int index = static_cast<int>(sequence->GetLinkIndex());
  // A link index of -1 or past the end means no linked sequence.
  if (index < 0 || static_cast<std::uint32_t>(index) >= m_sequenceCount) {
    return nullptr;
  }
  return GetSequenceForDrawing(static_cast<std::uint32_t>(index), exact);
}

// Gives what follows the first dash of the whole stored name: "Models/Orc-Red" gives "Red" and
// "Models/Orc-Red-Big" gives "Red-Big". The result points into m_modelName and is valid until that
// name changes; a dash at the very end counts as no suffix.
const char* CModel::GetNameSuffix() const
{
  if (m_modelName == nullptr) {
    return nullptr;
  }
  const char* dash = std::strchr(m_modelName, '-');
  return dash != nullptr && dash[1] != '\0' ? dash + 1 : nullptr;
}

CPersistentObject* CModel::GetActivity(std::uint32_t index) const
{
  return index < m_activities.GetCount() ? m_activities[index].GetObject() : nullptr;
}

const char* CModel::GetDescriptionText() const
{
  CModelDescriptions* descriptions = GetModelDescriptions();
  return descriptions != nullptr ? descriptions->GetLineText(m_descriptionScript, m_descriptionLine) : "";
}

const char* GetModelExtension()
{
  switch (GetScreenBitDepth()) {
  case 8:
    return "mdl";
  case 16:
    return "mdl16";
  case 24:
    return "mdl24";
  case 32:
    return "mdl32";
  default:
    return nullptr;
  }
}

// The depth of the load steps goes first; without steps the screen's depth is used, as LoadFile
// and RebuildCacheFile both do, so they agree on the path.
void BuildModelFilePath(CRefString& out, const char* folder, const char* name, const CFrameLoadSteps* steps)
{
  const int depth = steps != nullptr ? steps->GetDepth() : GetScreenBitDepth();
  BuildCacheFilePath(out, folder, name, depth, "mdl");
}

CModelTable::CModelTable(const char* folder) : CIndexedResourceTable(false, folder) {}

CModelTable::~CModelTable()
{
  DeleteObjects();
}

CModel* CModelTable::LoadEntry(const char* folder, const char* name, CPersistentObject** entryObject)
{
  auto* model = new CModel();
  // The entry gets its object before the load begins, so it already refers to this model while the
  // file is being read.
  if (entryObject != nullptr) {
    *entryObject = model;
  }
  // A cache file that is missing or does not hold together is built again
  // from the model's source folder when there is one.
  const bool rebuildable = !ListModelSourceSequences(folder, name).empty();
  {
    CRebuildableCacheScope scope(rebuildable);
    model->LoadFile(folder, name);
  }
  // No sequences means that the load failed or the cache held none. Without a source folder the
  // empty model is returned, so callers get a model object but must allow for one without
  // sequences.
  if (model->GetSequenceCount() == 0 && rebuildable) {
    model->RebuildCacheFile(folder, name);
  }
  return model;
}

// Sets the table's entries anew from its own names, in the same order, so the names keep their
// indices.
void CModelTable::Clear()
{
  const int count = GetEntryCount();
  std::vector<std::string> names;
  std::vector<const char*> pointers;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The names are copied because SetEntries is about to replace the entries they are read from.
    names.emplace_back(GetEntryRecord(i).name);
  }
  for (const std::string& name : names) {
    // The pointers are taken after the last string is added, since growth of the vector could move
    // the strings.
    pointers.push_back(name.c_str());
  }
  SetEntries(pointers.data(), count);
}

CModelTable& GetModelTable()
{
  // Created on the first call, so code that runs during static initialisation can use the table
  // too.
  static CModelTable table("Models");
  return table;
}

CNamedList* GetModelTableList()
{
  return &GetModelTable();
}

namespace
{
void ResetModelTable()
{
  GetModelTable().SetEntries(nullptr, 0);
}
// The constant exists for its initialiser, which registers the reset when the program's static
// objects are set up.
const bool kModelTableResetAdded = AddEngineStateReset(&ResetModelTable);
} // namespace
