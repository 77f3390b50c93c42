// Saving and loading a whole game whose map holds 5,000 parts (the body's
// object text, zlib at the default level, the file through the file layer)
// beside RapidJSON writing and parsing the same content as JSON, compressed
// the same way and written and read through the same file layer; and beside
// their own parts alone: writing the body's text then compress2, and
// uncompress then reading the body into the world, with and without the
// copy of the running game a load keeps while it reads.

#include "BenchGame.h"

#include "core/Compression.h"
#include "core/FileHandle.h"
#include "core/SaveGameFile.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"
#include "game/Orvane.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/GroundTextureTable.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

constexpr int kExtraParts = 5000;
constexpr float kMarkerHalfSide = 4.0f;

// The patrol map loaded as a game, with 5,000 markers added.
class CSavedWorld
{
public:
  // The game's windows take their shared textures from "Interface".
  CSavedWorld() : m_bench({"Models", "Textures", "Interface"})
  {
    std::filesystem::copy_file(CBenchGame::GetDataFolder() / "Levels" / "Patrol.qop",
                               std::filesystem::path("Levels") / "Patrol.qop");
    ListBenchModels({"!Unknown Model", "Marker", "Trooper"});
    const char* textures[] = {"Sand", "Grass", "Rock"};
    m_textures.SetEntries(textures, 3);
    SetGroundTextureTableForTesting(&m_textures);
    COrvane& game = m_bench.MakeGame();
    m_ready = game.StartNewGame(0, "Patrol", "$0,0", nullptr);
    if (m_ready) {
      game.ActivateGameMode();
      AddMarkers(*game.GetActiveLayer());
      m_ready = game.GetRoles().GetSaveGames().SaveGameFile("Bench", "Benchmark", false, nullptr);
    }
  }
  ~CSavedWorld()
  {
    m_bench.EndGame();
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
  }
  CSavedWorld(const CSavedWorld&) = delete;
  CSavedWorld& operator=(const CSavedWorld&) = delete;

  bool IsReady() const { return m_ready; }
  COrvane& GetGame() { return m_bench.GetGame(); }

private:
  // Spread over the map itself: a save whose parts stand outside their map is
  // refused as damaged.
  static void AddMarkers(CLayer& layer)
  {
    const int width = static_cast<int>(layer.GetRecord().GetWidth()) - 80;
    const int height = static_cast<int>(layer.GetRecord().GetHeight()) - 80;
    for (int i = 0; i < kExtraParts; ++i) {
      const float x = static_cast<float>(40 + (i * 37) % width);
      const float y = static_cast<float>(40 + (i * 53) % height);
      auto* marker = new CFreeRangePoly();
      marker->ResetProperties();
      marker->SetPolygon(BoxPolygon(x, y, kMarkerHalfSide, kMarkerHalfSide));
      marker->SetName(("Marker " + std::to_string(i)).c_str());
      layer.AddPart(marker);
    }
  }

  CBenchGame m_bench;
  CFrameTable m_textures{nullptr, "Textures"};
  bool m_ready = false;
};

CSavedWorld& World()
{
  static CSavedWorld world;
  return world;
}

std::vector<std::uint8_t> ReadWhole(const char* path)
{
  CFileHandle file;
  std::vector<std::uint8_t> bytes;
  if (file.Open(path, kOpenRead)) {
    bytes.resize(static_cast<std::size_t>(file.GetSize()));
    file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  }
  return bytes;
}

bool WriteWhole(const char* path, const std::uint8_t* data, std::size_t size)
{
  CFileHandle file;
  return file.Open(path, kOpenCreate | kOpenWrite) && file.Write(data, static_cast<std::uint32_t>(size)) == size &&
         file.Close();
}

// The running game's body text written into memory, as a save writes it
// before compressing and as a load keeps it to put back.
void WriteRunningGame(COrvane& game, CTextObjectFile& body)
{
  body.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, false);
  game.WriteSaveGame(body, false);
  body.FinishReferences();
}

// The saved file inflated, the world cleared and the body read into it.
bool ReadSaveIntoWorld(COrvane& game)
{
  const std::vector<std::uint8_t> file = ReadWhole("Save Game/Bench.sav");
  std::uint32_t length = 0;
  std::string error;
  std::uint8_t* body = CSaveGameFile::DecodeToBlock(file, length, error);
  CTextObjectFile reader;
  reader.AttachStream(new CMemoryStream(body, length), kOpenRead, false);
  game.ClearWorld(false);
  const bool read = game.ReadSaveGame(reader, false);
  reader.Close();
  return read;
}

// The body's object text as JSON: each block an array of its lines, a line
// ["key", "value"], and a block after its line {"key": [lines]}.
class CTextToJson
{
public:
  explicit CTextToJson(const std::vector<std::uint8_t>& body) : m_body(body) {}

  void Convert(rapidjson::Document& document)
  {
    document.SetArray();
    std::string line;
    std::string pending;
    std::vector<rapidjson::Value*> open{&document};
    auto& allocator = document.GetAllocator();
    while (NextLine(line)) {
      if (line == "{") {
        rapidjson::Value block(rapidjson::kObjectType);
        rapidjson::Value key(pending.c_str(), allocator);
        block.AddMember(key, rapidjson::Value(rapidjson::kArrayType), allocator);
        open.back()->PushBack(block, allocator);
        rapidjson::Value& added = (*open.back())[open.back()->Size() - 1];
        open.push_back(&added.MemberBegin()->value);
        pending.clear();
      } else if (line == "}") {
        if (open.size() > 1) {
          open.pop_back();
        }
      } else {
        if (!pending.empty()) {
          AddLine(*open.back(), pending, allocator);
        }
        pending = line;
      }
    }
    if (!pending.empty()) {
      AddLine(*open.back(), pending, allocator);
    }
  }

private:
  static void AddLine(rapidjson::Value& block, const std::string& line, rapidjson::Document::AllocatorType& allocator)
  {
    const std::size_t equals = line.find('=');
    rapidjson::Value pair(rapidjson::kArrayType);
    pair.PushBack(rapidjson::Value(line.substr(0, equals).c_str(), allocator), allocator);
    pair.PushBack(rapidjson::Value(equals == std::string::npos ? "" : line.substr(equals + 1).c_str(), allocator),
                  allocator);
    block.PushBack(pair, allocator);
  }

  bool NextLine(std::string& line)
  {
    line.clear();
    while (m_position < m_body.size() &&
           (m_body[m_position] == '\r' || m_body[m_position] == '\n' || m_body[m_position] == '\t')) {
      ++m_position;
    }
    if (m_position >= m_body.size()) {
      return false;
    }
    while (m_position < m_body.size() && m_body[m_position] != '\r' && m_body[m_position] != '\n') {
      line += static_cast<char>(m_body[m_position++]);
    }
    return true;
  }

  const std::vector<std::uint8_t>& m_body;
  std::size_t m_position = 0;
};

rapidjson::Document& JsonOfSave()
{
  static rapidjson::Document document;
  if (document.IsNull()) {
    std::vector<std::uint8_t> body;
    std::string error;
    CSaveGameFile::Decode(ReadWhole("Save Game/Bench.sav"), body, error);
    CTextToJson(body).Convert(document);
  }
  return document;
}

void BM_SaveGame(benchmark::State& state)
{
  CSavedWorld& world = World();
  if (!world.IsReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        world.GetGame().GetRoles().GetSaveGames().SaveGameFile("Bench", "Benchmark", false, nullptr));
  }
  state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size("Save Game/Bench.sav"));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// The save's own work without the files, the description or the status
// text: the body's text written into memory, then compressed.
void BM_SaveTextThenCompress(benchmark::State& state)
{
  CSavedWorld& world = World();
  if (!world.IsReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    CTextObjectFile body;
    WriteRunningGame(world.GetGame(), body);
    auto* stream = static_cast<CMemoryStream*>(body.GetStream());
    std::uint8_t* packed = nullptr;
    benchmark::DoNotOptimize(CompressBuffer(&packed, stream->GetData(), static_cast<std::uint32_t>(stream->GetSize())));
    std::free(packed);
  }
}
BENCHMARK(BM_SaveTextThenCompress)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state)
{
  CSavedWorld& world = World();
  if (!world.IsReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    if (!world.GetGame().GetRoles().GetSaveGames().LoadGameFile("Bench")) {
      state.SkipWithError("the save did not load");
      return;
    }
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// The load's own work without the checks, the description or the interface:
// the file inflated, the world cleared and the body read into it.
void BM_UncompressThenRead(benchmark::State& state)
{
  CSavedWorld& world = World();
  if (!world.IsReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadSaveIntoWorld(world.GetGame()));
  }
}
BENCHMARK(BM_UncompressThenRead)->Unit(benchmark::kMillisecond);

// The same with the copy of the running game a load keeps first, to put it
// back should the save be found damaged while read: the running game's text
// written into memory, then the file inflated, the world cleared and the body
// read into it.
void BM_KeepRunningThenUncompressThenRead(benchmark::State& state)
{
  CSavedWorld& world = World();
  if (!world.IsReady()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    CTextObjectFile running;
    WriteRunningGame(world.GetGame(), running);
    benchmark::DoNotOptimize(running.GetStream());
    benchmark::DoNotOptimize(ReadSaveIntoWorld(world.GetGame()));
  }
}
BENCHMARK(BM_KeepRunningThenUncompressThenRead)->Unit(benchmark::kMillisecond);

void BM_JsonWriteCompressed(benchmark::State& state)
{
  World();
  rapidjson::Document& document = JsonOfSave();
  for (auto _ : state) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    document.Accept(writer);
    std::uint8_t* packed = nullptr;
    const std::uint32_t length = CompressBuffer(&packed, text.GetString(), static_cast<std::uint32_t>(text.GetSize()));
    benchmark::DoNotOptimize(WriteWhole("Save Game/Bench.json.z", packed, length));
    std::free(packed);
  }
}
BENCHMARK(BM_JsonWriteCompressed)->Unit(benchmark::kMillisecond);

void BM_JsonParseCompressed(benchmark::State& state)
{
  World();
  rapidjson::Document& source = JsonOfSave();
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  source.Accept(writer);
  const auto rawLength = static_cast<std::uint32_t>(text.GetSize());
  std::uint8_t* packed = nullptr;
  const std::uint32_t length = CompressBuffer(&packed, text.GetString(), rawLength);
  WriteWhole("Save Game/Bench.json.z", packed, length);
  std::free(packed);
  for (auto _ : state) {
    const std::vector<std::uint8_t> file = ReadWhole("Save Game/Bench.json.z");
    std::uint8_t* raw = nullptr;
    UncompressBuffer(&raw, rawLength, file.data(), static_cast<std::uint32_t>(file.size()));
    rapidjson::Document document;
    document.Parse(reinterpret_cast<const char*>(raw), rawLength);
    benchmark::DoNotOptimize(document.IsArray());
    std::free(raw);
  }
  state.counters["file bytes"] = static_cast<double>(length);
}
BENCHMARK(BM_JsonParseCompressed)->Unit(benchmark::kMillisecond);

} // namespace
