// Reading and writing a ~10 MB object file (a world of squads of units, nested
// objects and references between them) in text and binary form, beside a plain
// read or write of the same bytes and beside RapidJSON parsing JSON of the same
// content: once only into its DOM, and once doing the reader's whole work (the
// DOM walked into the same objects, references resolved to the same targets).

#include "core/ClassRegistry.h"
#include "core/ObjectBinary.h"
#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"
#include "core/PropertyBuilder.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Builds one world in memory, writes it out in each form, then times readers and writers on those
// files. The persistent classes declare their fields by name, and BuildWorld fills them from a
// running serial number, so the content is the same in every run. The fixture, made at the first
// call of GetFixture, holds the world, the paths and the sizes the benchmarks share, and it stops
// the process unless the text reader and the JSON build give back the written world. Each
// benchmark fetches it before its loop, which keeps the set-up out of the timing.
constexpr uint32_t kSquads = 1800;
// Also the base of the unit numbering in the JSON: unit u of squad s has index s * 16 + u.
// Reserves get no index, so 1,800 squads make 28,800 numbered units and 1,800 reserves beside
// them.
constexpr uint32_t kUnitsPerSquad = 16;
} // namespace

// A field added here must also go into DeclareProperties, FillUnit, AppendUnitJson,
// FillUnitFromJson and AppendUnitDescription; otherwise the forms no longer carry equal content,
// or the comparison does not see the field.
class CBenchUnit : public CPersistentObject
{
  DECLARE_PERSISTENT(CBenchUnit)
public:
  CRefString m_name;
  int32_t m_health = 0;
  float m_speed = 0;
  SFloatPair m_position{};
  SIntPair m_cell{};
  // Points at a unit held in another squad's m_units. BuildWorld sets it for those array units
  // only; a reserve is written to the JSON with target -1.
  TObjectRef<CBenchUnit> m_target;
  TArray<int32_t> m_skills;
};

class CBenchSquad : public CPersistentObject
{
  DECLARE_PERSISTENT(CBenchSquad)
public:
  CRefString m_name;
  // Refers to one of this squad's own m_units, whereas m_reserve holds a unit allocated
  // separately.
  TObjectRef<CBenchUnit> m_leader;
  TObjectPtr<CBenchUnit> m_reserve;
  TObjectArray<CBenchUnit> m_units;
};

class CBenchWorld : public CPersistentObject
{
  DECLARE_PERSISTENT(CBenchWorld)
public:
  TObjectArray<CBenchSquad> m_squads;
};

IMPLEMENT_PERSISTENT(CBenchUnit, 1.0f, CPersistentObject)
void CBenchUnit::DeclareProperties(CPropertyBuilder<CBenchUnit>& p)
{
  p.String("Name", &CBenchUnit::m_name);
  p.Int("Health", &CBenchUnit::m_health, 100);
  p.Float("Speed", &CBenchUnit::m_speed, 1.0f);
  p.FloatPoint("Position", &CBenchUnit::m_position);
  p.Point("Cell", &CBenchUnit::m_cell);
  p.ObjectRef("Target", &CBenchUnit::m_target, CBenchUnit::GetStaticClassInfo());
  // FillUnit and BuildWorldFromJson look this property up by its name and cast it to
  // CArrayProperty, so a new name or kind here must be carried over to them.
  p.Array("Skills", &CBenchUnit::m_skills, IntElement("Skill"));
}

IMPLEMENT_PERSISTENT(CBenchSquad, 1.0f, CPersistentObject)
void CBenchSquad::DeclareProperties(CPropertyBuilder<CBenchSquad>& p)
{
  p.String("Name", &CBenchSquad::m_name);
  p.ObjectRef("Leader", &CBenchSquad::m_leader, CBenchUnit::GetStaticClassInfo());
  p.Object("Reserve", &CBenchSquad::m_reserve, CBenchUnit::GetStaticClassInfo());
  p.ObjectArray("Units", &CBenchSquad::m_units);
}

IMPLEMENT_PERSISTENT(CBenchWorld, 1.0f, CPersistentObject)
void CBenchWorld::DeclareProperties(CPropertyBuilder<CBenchWorld>& p)
{
  p.ObjectArray("Squads", &CBenchWorld::m_squads);
}

namespace
{
// The cast is unchecked: Kind has to match the way DeclareProperties declared the name,
// CArrayProperty for "Skills" and CObjectArrayProperty for "Squads" and "Units".
template <class Kind> Kind* PropertyOf(CClassInfo* info, const char* name)
{
  return static_cast<Kind*>(info->FindProperty(name));
}

// Derives every value but the target from the serial. Serial 1000 gives "Unit 1000", health 50 +
// 31 = 81, speed 0.25 * 14 = 3.5, position (360.5, 39.75), cell (40, 40) and skills 0, 1, 2.
void FillUnit(CBenchUnit& unit, uint32_t serial)
{
  unit.m_name = ("Unit " + std::to_string(serial)).c_str();
  unit.m_health = static_cast<int32_t>(50 + serial % 51);
  unit.m_speed = 0.25f * static_cast<float>(serial % 17);
  // Speeds and positions are multiples of a quarter, which a float holds exactly and six decimals
  // print exactly, so they survive the trip through JSON bit for bit.
  unit.m_position = {static_cast<float>(serial % 640) + 0.5f, static_cast<float>(serial % 480) - 0.25f};
  unit.m_cell = {static_cast<int32_t>(serial % 64), static_cast<int32_t>(serial % 48)};
  auto* skills = PropertyOf<CArrayProperty>(CBenchUnit::GetStaticClassInfo(), "Skills");
  // The array gets its size through its property before the loop below may index it.
  skills->Resize(PropertyTarget(&unit), 3);
  for (uint32_t i = 0; i < 3; ++i)
    unit.m_skills[i] = static_cast<int32_t>((serial * 7 + i) % 1000);
}

// Every unit aims at a unit of the next squad (forward references) and the
// leader of each squad is its middle unit.
CBenchWorld* BuildWorld()
{
  auto* world = new CBenchWorld();
  world->ResetProperties();
  // Sized once, before any element's address is taken: the references set below point into these
  // arrays, so a later Resize could leave them dangling.
  PropertyOf<CObjectArrayProperty>(CBenchWorld::GetStaticClassInfo(), "Squads")->Resize(PropertyTarget(world), kSquads);
  auto* units = PropertyOf<CObjectArrayProperty>(CBenchSquad::GetStaticClassInfo(), "Units");
  uint32_t serial = 0;
  for (uint32_t s = 0; s < kSquads; ++s) {
    CBenchSquad& squad = world->m_squads[s];
    squad.m_name = ("Squad " + std::to_string(s)).c_str();
    units->Resize(PropertyTarget(&squad), kUnitsPerSquad);
    for (uint32_t u = 0; u < kUnitsPerSquad; ++u)
      FillUnit(squad.m_units[u], serial++);
    // The reserve takes the serial after its squad's 16 units, so squad s uses serials 17 * s to
    // 17 * s + 16. These serials only feed names and values; they are not the JSON indices.
    auto* reserve = new CBenchUnit();
    reserve->ResetProperties();
    FillUnit(*reserve, serial++);
    squad.m_reserve.Reset(reserve);
    squad.m_leader.Set(&squad.m_units[kUnitsPerSquad / 2]);
  }
  // A second pass, because the units of the next squad do not exist until its own array is sized.
  // The last squad wraps round to squad 0, so its references point backwards.
  for (uint32_t s = 0; s < kSquads; ++s) {
    CBenchSquad& next = world->m_squads[(s + 1) % kSquads];
    // 5 and 16 share no factor, so the 16 units aim at 16 different ones: u = 3 takes unit 15, u =
    // 4 takes 20 % 16 = 4.
    for (uint32_t u = 0; u < kUnitsPerSquad; ++u)
      world->m_squads[s].m_units[u].m_target.Set(&next.m_units[(u * 5) % kUnitsPerSquad]);
  }
  return world;
}

// The same content as JSON: references become the index of the unit.
void AppendUnitJson(std::string& out, const CBenchUnit& unit, int target)
{
  // The target's index comes from the caller, since the unit holds only a reference. Names go in
  // unescaped, which holds for the plain "Unit N" names FillUnit makes; snprintf would cut a
  // longer line at 511 characters.
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"Name\":\"%s\",\"Health\":%d,\"Speed\":%.6f,\"Position\":[%.6f,%.6f],\"Cell\":[%d,%d],"
                "\"Target\":%d,\"Skills\":[%d,%d,%d]}",
                unit.m_name.GetText(), unit.m_health, static_cast<double>(unit.m_speed),
                static_cast<double>(unit.m_position.x), static_cast<double>(unit.m_position.y), unit.m_cell.x,
                unit.m_cell.y, target, unit.m_skills[0], unit.m_skills[1], unit.m_skills[2]);
  out += line;
}

std::string WorldToJson(const CBenchWorld& world)
{
  std::string out = "{\"Squads\":[";
  for (uint32_t s = 0; s < kSquads; ++s) {
    const CBenchSquad& squad = world.m_squads[s];
    out += s ? ",\n" : "\n";
    // The leader's index follows BuildWorld's choice of the middle unit: squad 2 writes 2 * 16 + 8
    // = 40.
    out += "{\"Name\":\"" + std::string(squad.m_name.GetText()) +
           "\",\"Leader\":" + std::to_string(s * kUnitsPerSquad + kUnitsPerSquad / 2) + ",\"Reserve\":";
    AppendUnitJson(out, *squad.m_reserve.Get(), -1);
    out += ",\"Units\":[";
    for (uint32_t u = 0; u < kUnitsPerSquad; ++u) {
      if (u)
        out += ",\n";
      // Must mirror the target rule in BuildWorld, or CheckReadersAgree stops the run. Unit 3 of
      // squad 0 writes 1 * 16 + 15 = 31.
      const uint32_t target = ((s + 1) % kSquads) * kUnitsPerSquad + (u * 5) % kUnitsPerSquad;
      AppendUnitJson(out, squad.m_units[u], static_cast<int>(target));
    }
    out += "]}";
  }
  out += "]}\n";
  return out;
}

// One unit from its JSON object; answers the index of its target (-1 for none).
int FillUnitFromJson(CBenchUnit& unit, const rapidjson::Value& json, CArrayProperty& skills)
{
  // Relies on each member being present with the type AppendUnitJson wrote: RapidJSON asserts on a
  // missing member or a wrong type instead of reporting an error.
  unit.m_name = json["Name"].GetString();
  unit.m_health = json["Health"].GetInt();
  unit.m_speed = static_cast<float>(json["Speed"].GetDouble());
  const auto& position = json["Position"];
  unit.m_position = {static_cast<float>(position[0].GetDouble()), static_cast<float>(position[1].GetDouble())};
  const auto& cell = json["Cell"];
  unit.m_cell = {cell[0].GetInt(), cell[1].GetInt()};
  const auto& values = json["Skills"];
  skills.Resize(PropertyTarget(&unit), values.Size());
  for (rapidjson::SizeType i = 0; i < values.Size(); ++i)
    unit.m_skills[i] = values[i].GetInt();
  return json["Target"].GetInt();
}

// A reference read before its target may exist. The pointer stays good because each array is
// resized once, before addresses of its elements are stored.
struct SPendingTarget {
  CBenchUnit* unit;
  int target;
};

// The reader's work done from the JSON document: the same objects, every
// reference resolved through the unit indices once all units exist.
void BuildWorldFromJson(CBenchWorld& world, const rapidjson::Document& document)
{
  // Found once, at the first call, which the fixture's check makes; the timed rounds then pay for
  // no lookup by name.
  static auto* const squadsProperty = PropertyOf<CObjectArrayProperty>(CBenchWorld::GetStaticClassInfo(), "Squads");
  static auto* const unitsProperty = PropertyOf<CObjectArrayProperty>(CBenchSquad::GetStaticClassInfo(), "Units");
  static auto* const skillsProperty = PropertyOf<CArrayProperty>(CBenchUnit::GetStaticClassInfo(), "Skills");
  world.ResetProperties();
  const auto& squads = document["Squads"];
  squadsProperty->Resize(PropertyTarget(&world), squads.Size());
  std::vector<CBenchUnit*> units;
  std::vector<SPendingTarget> targets;
  std::vector<std::pair<CBenchSquad*, int>> leaders;
  for (rapidjson::SizeType s = 0; s < squads.Size(); ++s) {
    const auto& json = squads[s];
    CBenchSquad& squad = world.m_squads[s];
    squad.ResetProperties();
    squad.m_name = json["Name"].GetString();
    leaders.emplace_back(&squad, json["Leader"].GetInt());
    auto* reserve = new CBenchUnit();
    reserve->ResetProperties();
    // The index it answers is dropped: a reserve has target -1, so there is nothing to resolve.
    FillUnitFromJson(*reserve, json["Reserve"], *skillsProperty);
    squad.m_reserve.Reset(reserve);
    const auto& members = json["Units"];
    unitsProperty->Resize(PropertyTarget(&squad), members.Size());
    for (rapidjson::SizeType u = 0; u < members.Size(); ++u) {
      CBenchUnit& unit = squad.m_units[u];
      unit.ResetProperties();
      targets.push_back({&unit, FillUnitFromJson(unit, members[u], *skillsProperty)});
      // Pushed in reading order, squad by squad, so that a unit's place in the vector is the index
      // WorldToJson gave it. Adding the reserves here would shift every later reference.
      units.push_back(&unit);
    }
  }
  // An index of -1, or one past the last unit, resolves to null.
  const auto unitAt = [&units](int index) {
    return index >= 0 && static_cast<size_t>(index) < units.size() ? units[static_cast<size_t>(index)] : nullptr;
  };
  for (const SPendingTarget& pending : targets)
    pending.unit->m_target.Set(unitAt(pending.target));
  for (const auto& [squad, leader] : leaders)
    squad->m_leader.Set(unitAt(leader));
}

void AppendUnitDescription(std::string& out, const CBenchUnit* unit)
{
  // A reserve that was not read back shows up as "none" and so makes the texts differ.
  if (!unit) {
    out += "none\n";
    return;
  }
  uint32_t speed = 0;
  uint32_t x = 0;
  uint32_t y = 0;
  // The bits are printed as eight hex digits, 1.0f as 3f800000, so even a difference too small for
  // the printed decimals shows.
  std::memcpy(&speed, &unit->m_speed, sizeof speed);
  std::memcpy(&x, &unit->m_position.x, sizeof x);
  std::memcpy(&y, &unit->m_position.y, sizeof y);
  const CBenchUnit* target = unit->m_target.Get();
  char line[512];
  std::snprintf(line, sizeof line, "%s %d %08" PRIx32 " %08" PRIx32 ",%08" PRIx32 " %d,%d -> %s [",
                unit->m_name.GetText(), unit->m_health, speed, x, y, unit->m_cell.x, unit->m_cell.y,
                target ? target->m_name.GetText() : "none");
  out += line;
  for (uint32_t i = 0; i < unit->m_skills.GetCount(); ++i)
    out += std::to_string(unit->m_skills[i]) + " ";
  out += "]\n";
}

// Every field of every object, floats by their bits and references by their
// target's name (names are unique), so two readers' worlds compare as text.
std::string DescribeWorld(const CBenchWorld& world)
{
  std::string out;
  // Runs to the counts found in the world, not to kSquads, so a reader that loses or adds squads
  // or units gives a different text.
  for (uint32_t s = 0; s < world.m_squads.GetCount(); ++s) {
    const CBenchSquad& squad = world.m_squads[s];
    const CBenchUnit* leader = squad.m_leader.Get();
    out += std::string(squad.m_name.GetText()) + " led by " + (leader ? leader->m_name.GetText() : "none") + "\n";
    AppendUnitDescription(out, squad.m_reserve.Get());
    for (uint32_t u = 0; u < squad.m_units.GetCount(); ++u)
      AppendUnitDescription(out, &squad.m_units[u]);
  }
  return out;
}

// Answers an empty string when the file does not open or the read falls short; the fixture takes
// an empty result as a failure.
std::string ReadWhole(const std::string& path)
{
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
      bytes.clear();
    std::fclose(file);
  }
  return bytes;
}

void WriteWhole(const std::string& path, const std::string& bytes)
{
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    std::abort();
  std::fclose(file);
}

// A benchmark that cannot open its file would measure nothing: it stops.
void OpenToRead(CTextObjectFile& file, const std::string& path)
{
  // Text and binary files are opened with the same flags; the form is settled by the reader called
  // afterwards.
  if (!file.Open(path.c_str(), 0x20 | 0x200 | 4, false))
    std::abort();
}

void OpenToWrite(CTextObjectFile& file, const std::string& path)
{
  if (!file.Open(path.c_str(), 0x20 | 3, false))
    std::abort();
}

// Opening and closing are part of the timed work, as they are in ReadWhole. The fixture's check
// goes through this same function, so what is checked is what is timed.
void ReadWorldText(CBenchWorld& world, const std::string& path)
{
  CTextObjectFile file;
  OpenToRead(file, path);
  world.LoadFromText(file);
  file.Close();
}

// The world written in one form: WriteObjectText or WriteObjectBinary.
using ObjectWriter = void (*)(CPersistentObject* object, CTextObjectFile& file);
void WriteWorld(ObjectWriter write, CBenchWorld* world, const std::string& path)
{
  CTextObjectFile file;
  OpenToWrite(file, path);
  write(world, file);
  file.Close();
}

void ParseJson(rapidjson::Document& document, const std::string& bytes)
{
  // Parse copies the strings into the document and leaves the input as it was, so the fixture's
  // own JSON can be parsed and the document does not depend on the bytes afterwards.
  document.Parse(bytes.c_str(), bytes.size());
  if (document.HasParseError())
    std::abort();
}

// The constructor's order matters: the registry is sorted before anything is read, the world
// exists before it is written, and the files are written before they are read back and compared.
struct SObjectFileFixture {
  std::filesystem::path folder;
  std::string textPath;
  std::string binaryPath;
  std::string jsonPath;
  std::string outputPath;
  std::string text;
  std::string binary;
  std::string json;
  // Kept for the whole run: the write benchmarks write this same world in every round.
  CBenchWorld* world = nullptr;

  SObjectFileFixture()
  {
    // The class registry sorted by name, as the game's application sorts it
    // when it starts: a class name in a file is then found by a binary
    // search, not by a scan of every class.
    CClassRegistry::Get().Sort();
    folder = std::filesystem::temp_directory_path() / "tavrel-object-bench";
    std::filesystem::create_directories(folder);
    textPath = (folder / "World.txt").string();
    binaryPath = (folder / "World.bin").string();
    jsonPath = (folder / "World.json").string();
    // The write benchmarks have a file of their own, so they never overwrite the inputs of the
    // read benchmarks.
    outputPath = (folder / "Output.tmp").string();
    world = BuildWorld();
    WriteWorld(WriteObjectText, world, textPath);
    WriteWorld(WriteObjectBinary, world, binaryPath);
    json = WorldToJson(*world);
    WriteWhole(jsonPath, json);
    text = ReadWhole(textPath);
    binary = ReadWhole(binaryPath);
    if (text.empty() || binary.empty())
      std::abort();
    CheckReadersAgree();
  }

  // Both readers must give back the world that was written before either is timed.
  void CheckReadersAgree() const
  {
    // Comparing against the world in memory, not one reader against the other, also catches an
    // error both share. BM_BinaryRead relies on the result of ReadObjectBinary instead.
    const std::string expected = DescribeWorld(*world);
    CBenchWorld fromText;
    ReadWorldText(fromText, textPath);
    rapidjson::Document document;
    ParseJson(document, json);
    CBenchWorld fromJson;
    BuildWorldFromJson(fromJson, document);
    if (DescribeWorld(fromText) != expected || DescribeWorld(fromJson) != expected) {
      std::fprintf(stderr, "the text reader and the JSON reference do not give back the written world\n");
      std::abort();
    }
  }
};

// Built by whichever benchmark runs first, so a filtered run works too, and not during static
// initialisation, when objects of other source files may not be ready.
const SObjectFileFixture& GetFixture()
{
  static SObjectFileFixture fixture;
  return fixture;
}

// Called after the loop, once the number of iterations is final.
void SetBytes(benchmark::State& state, size_t bytes)
{
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_PlainReadText(benchmark::State& state)
{
  const SObjectFileFixture& fixture = GetFixture();
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadWhole(fixture.textPath));
  SetBytes(state, fixture.text.size());
}
BENCHMARK(BM_PlainReadText)->Unit(benchmark::kMillisecond);

void BM_TextRead(benchmark::State& state)
{
  const SObjectFileFixture& fixture = GetFixture();
  for (auto _ : state) {
    // Made and destroyed within the round, so the time covers building and freeing all objects,
    // the same as in BM_RapidJsonReadAndBuild.
    CBenchWorld world;
    ReadWorldText(world, fixture.textPath);
    benchmark::DoNotOptimize(world.m_squads.GetCount());
  }
  SetBytes(state, fixture.text.size());
}
BENCHMARK(BM_TextRead)->Unit(benchmark::kMillisecond);

// The lower bound for the JSON side: the document is built, but no world objects are made and no
// references resolved.
void BM_RapidJsonReadAndParse(benchmark::State& state)
{
  const SObjectFileFixture& fixture = GetFixture();
  for (auto _ : state) {
    const std::string bytes = ReadWhole(fixture.jsonPath);
    rapidjson::Document document;
    ParseJson(document, bytes);
    benchmark::DoNotOptimize(document["Squads"].Size());
  }
  // Counted in the text file's bytes, so the rates compare the same content.
  SetBytes(state, fixture.text.size());
  state.counters["json_bytes"] = static_cast<double>(fixture.json.size());
}
BENCHMARK(BM_RapidJsonReadAndParse)->Unit(benchmark::kMillisecond);

// The equal-work reference of BM_TextRead: read, parse and build the same objects
// with their references resolved.
void BM_RapidJsonReadAndBuild(benchmark::State& state)
{
  const SObjectFileFixture& fixture = GetFixture();
  for (auto _ : state) {
    const std::string bytes = ReadWhole(fixture.jsonPath);
    rapidjson::Document document;
    ParseJson(document, bytes);
    CBenchWorld world;
    BuildWorldFromJson(world, document);
    benchmark::DoNotOptimize(world.m_squads.GetCount());
  }
  SetBytes(state, fixture.text.size());
  state.counters["json_bytes"] = static_cast<double>(fixture.json.size());
}
BENCHMARK(BM_RapidJsonReadAndBuild)->Unit(benchmark::kMillisecond);

// Each round truncates and rewrites the output file without forcing it to disk, so this is mainly
// the cost of handing the bytes to the system.
void BM_PlainWriteText(benchmark::State& state)
{
  const SObjectFileFixture& fixture = GetFixture();
  for (auto _ : state)
    WriteWhole(fixture.outputPath, fixture.text);
  SetBytes(state, fixture.text.size());
}
BENCHMARK(BM_PlainWriteText)->Unit(benchmark::kMillisecond);

// The world is already built, so a round covers opening the file, walking the objects, formatting
// them and closing.
void BM_TextWrite(benchmark::State& state)
{
  const SObjectFileFixture& fixture = GetFixture();
  for (auto _ : state)
    WriteWorld(WriteObjectText, fixture.world, fixture.outputPath);
  SetBytes(state, fixture.text.size());
}
BENCHMARK(BM_TextWrite)->Unit(benchmark::kMillisecond);

void BM_PlainReadBinary(benchmark::State& state)
{
  const SObjectFileFixture& fixture = GetFixture();
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadWhole(fixture.binaryPath));
  SetBytes(state, fixture.binary.size());
}
BENCHMARK(BM_PlainReadBinary)->Unit(benchmark::kMillisecond);

void BM_BinaryRead(benchmark::State& state)
{
  const SObjectFileFixture& fixture = GetFixture();
  for (auto _ : state) {
    CBenchWorld world;
    // The world is reset before ReadObjectBinary fills it, inside the timed round.
    world.ResetProperties();
    CTextObjectFile file;
    OpenToRead(file, fixture.binaryPath);
    if (!ReadObjectBinary(&world, file))
      std::abort();
    file.Close();
    benchmark::DoNotOptimize(world.m_squads.GetCount());
  }
  // Rates here count the binary file's bytes, so they compare with BM_PlainReadBinary; against the
  // text benchmarks, compare the times.
  SetBytes(state, fixture.binary.size());
}
BENCHMARK(BM_BinaryRead)->Unit(benchmark::kMillisecond);

void BM_BinaryWrite(benchmark::State& state)
{
  const SObjectFileFixture& fixture = GetFixture();
  for (auto _ : state)
    WriteWorld(WriteObjectBinary, fixture.world, fixture.outputPath);
  SetBytes(state, fixture.binary.size());
}
BENCHMARK(BM_BinaryWrite)->Unit(benchmark::kMillisecond);

} // namespace
