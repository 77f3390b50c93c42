// The per-frame view exchange of a network game, beside the host's own draw
// of the same view. A 640 x 480 view of a textured map holds 200 moving
// parts whose states travel in every view message. The exchange is the
// client's whole frame: the host writes the client's view, the loopback
// carries it, the client dispatches it and draws from the part states, and
// its request for the next view goes back. The reference is a lone host
// drawing its own view the same way (write, dispatch, draw), without a
// second machine. Both run in network drawing mode, as network games do.
// The parts move on both sides before every frame, so that each view
// message carries new states; before timing, the client's picture is
// compared with the lone host's after the same moves.

#include "BenchTextureTable.h"

#include "core/FileHandle.h"
#include "core/GameApplication.h"
#include "core/ObjectPointerList.h"
#include "core/PathResolver.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"
#include "entities/EntityAnimated.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/PersistentFrame.h"
#include "graphics/RotationSequence.h"
#include "graphics/RunLengthEncoder.h"
#include "graphics/Sequence.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "net/LoopbackNetSession.h"
#include "world/LayerGame.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int kMovingParts = 200;
constexpr float kViewX = 200.0f;
constexpr float kViewY = 150.0f;

constexpr const char* kMapRecord = "CLayerSaveData\r\n{\r\n"
                                   "\tWidth=1024\r\n"
                                   "\tHeight=768\r\n"
                                   "\tPlasma Ground=CPlasmaTileMap\r\n"
                                   "\t{\r\n"
                                   "\t\tNum Textures=3\r\n"
                                   "\t\tTexture 0=A\r\n"
                                   "\t\tTexture 1=B\r\n"
                                   "\t\tTexture 2=C\r\n"
                                   "\t\tElevations Row 0=10484A80\r\n"
                                   "\t\tElevations Row 1=589AA0C0\r\n"
                                   "\t\tElevations Row 2=9EAAFF30\r\n"
                                   "\t\tSeeds Row 0=0311F0C4\r\n"
                                   "\t\tSeeds Row 1=5A7E2291\r\n"
                                   "\t\tSeeds Row 2=08B3CC6D\r\n"
                                   "\t}\r\n"
                                   "}\r\n";

// A 16 x 40 walker in two frames with transparent holes, run-length
// encoded, its reference point at the bottom centre.
CRotationSequence* WalkerSequence()
{
  auto* sequence = new CRotationSequence();
  sequence->ResetProperties();
  for (int i = 0; i < 2; ++i) {
    auto* frame = new CFrame();
    frame->Create(16, 40, 16);
    std::mt19937 random(20 + static_cast<unsigned>(i));
    for (int y = 0; y < 40; ++y) {
      auto* row = reinterpret_cast<std::uint16_t*>(frame->GetPixelAddress(0, y));
      for (int x = 0; x < 16; ++x) {
        row[x] = random() % 4 == 0 ? 0 : static_cast<std::uint16_t>(random() | 1);
      }
    }
    SRunLengthOptions options;
    EncodeFrameRunLength(*frame, options);
    frame->SetOffsets(-8, -40);
    sequence->AddFrame(frame);
  }
  sequence->SetPropertyFromText("Num Rotations", "1", nullptr);
  sequence->SetFramesPerSecond(10.0f);
  sequence->ApplyOffsets();
  return sequence;
}

void WriteWalkerModel()
{
  CModel model;
  model.ResetProperties();
  model.SetModelName("Walker");
  model.AddSequence("Idle", WalkerSequence());
  WriteCacheFile(&model, "Cache/Models/Walker.mdl16");
  const char* names[] = {"None", "Walker"};
  GetModelTable().SetEntries(names, 2);
}

// The map "Levels/Exchange.qop": the terrain and the moving parts, all in
// the view at (kViewX, kViewY).
void WriteMap()
{
  std::filesystem::create_directories("Levels");
  CLayer layer;
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, true);
  file.WriteText(kMapRecord);
  file.Seek(0);
  layer.LoadFromText(file);
  std::mt19937 random(7);
  for (int i = 0; i < kMovingParts; ++i) {
    auto* walker = new CEntityAnimated();
    walker->ClearFlags(LayerPartStationary);
    walker->SetModel(1);
    walker->SetPosition(kViewX + 10.0f + static_cast<float>(random() % 620),
                        kViewY + 40.0f + static_cast<float>(random() % 440));
    layer.AddPart(walker);
  }
  layer.WriteTextFile("Levels/Exchange.qop");
}

// The moving parts of a game's map, stepped back and forth by two pixels a
// frame as walkers pacing.
class CPacingParts
{
public:
  explicit CPacingParts(CLayerGame& game)
  {
    // The map's layer, not the player's: the host draws no view of its own.
    CLayer* layer = game.GetLayerAt(0);
    if (layer == nullptr || layer->GetGrid() == nullptr) {
      return;
    }
    CObjectPointerList parts;
    layer->GetGrid()->Query(parts, nullptr, ShapeKindFullBounds, 0, LayerPartStationary, 0);
    for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
      m_parts.push_back(parts.GetPartAs<CLayerPart>(i));
    }
  }

  void Step()
  {
    const float dx = (m_steps++ / kPace) % 2 == 0 ? kStride : -kStride;
    for (CLayerPart* part : m_parts) {
      SFloatPair position;
      part->GetPosition(position);
      part->SetPosition(position.x + dx, position.y);
    }
  }
  std::size_t GetCount() const { return m_parts.size(); }

private:
  static constexpr int kPace = 8;
  static constexpr float kStride = 2.0f;
  std::vector<CLayerPart*> m_parts;
  int m_steps = 0;
};

bool SamePictures(const CFrame& a, const CFrame& b)
{
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
    return false;
  }
  const auto rowBytes = static_cast<std::size_t>(a.GetWidth()) * 2;
  for (int y = 0; y < a.GetHeight(); ++y) {
    if (std::memcmp(a.GetPixelAddress(0, y), b.GetPixelAddress(0, y), rowBytes) != 0) {
      return false;
    }
  }
  return true;
}

// The games live in a temporary folder made current for the run.
struct SGames {
  CGameApplication depth{1.0f / 90, 1.0f / 30, 1.0f / 6};
  std::filesystem::path folder;
  CBenchTextureTable textures{"Textures"};
  std::unique_ptr<CLayerGame> lone;
  std::unique_ptr<CLayerGame> host;
  std::unique_ptr<CLayerGame> client;
  std::unique_ptr<CPacingParts> lonePacing;
  std::unique_ptr<CPacingParts> hostPacing;

  SGames()
  {
    depth.SetScreenBitDepth(16);
    folder =
        std::filesystem::temp_directory_path() / ("tavrel-exchange-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    SetBaseFolder(".");
    ForgetResolvedPaths();
    SetGroundTextureTableForTesting(&textures);
    WriteWalkerModel();
    WriteMap();
    CLayer::SetNetworkDrawMode(true);
    CLayerSaveData::SetNetworkGame(true);

    lone = std::make_unique<CLayerGame>();
    lone->GetPlayerViewTable()->AddPlayer(0);
    Start(*lone);

    host = std::make_unique<CLayerGame>();
    client = std::make_unique<CLayerGame>();
    auto hostSession = std::make_unique<CLoopbackNetSession>(nullptr);
    auto clientSession = std::make_unique<CLoopbackNetSession>(nullptr);
    CLoopbackNetSession::Join(*hostSession, *clientSession);
    const int clientId = clientSession->GetLocalId();
    host->SetNetSession(std::move(hostSession));
    client->SetNetSession(std::move(clientSession));
    host->GetPlayerViewTable()->AddPlayer(0);
    host->GetPlayerViewTable()->AddPlayer(clientId);
    client->GetPlayerViewTable()->AddPlayer(0);
    Start(*host);
    Start(*client);
    // The host's own view is the reference's work: here it draws none.
    host->GetPlayerViewTable()->GetAt(0)->layerIndex = -1;
    host->SetViewCenter(kViewX + 320.0f, kViewY + 240.0f, 0, 1);
    lonePacing = std::make_unique<CPacingParts>(*lone);
    hostPacing = std::make_unique<CPacingParts>(*host);
  }

  ~SGames()
  {
    lonePacing.reset();
    hostPacing.reset();
    client.reset();
    host.reset();
    lone.reset();
    CLayer::SetNetworkDrawMode(false);
    CLayerSaveData::SetNetworkGame(false);
    SetGroundTextureTableForTesting(nullptr);
    textures.DeleteObjects();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }

  static void Start(CLayerGame& game)
  {
    game.StartNewGame(0, "Exchange", "$0,0", nullptr);
    game.SetViewCenter(kViewX + 320.0f, kViewY + 240.0f, 0, 0);
    game.AttachViewFrame();
  }

  void LoneFrame()
  {
    lonePacing->Step();
    lone->DrawPlayerViews(lone->GetViewFrame());
  }

  // One frame of both machines, the host's parts moved; answers the bytes of
  // the view the client received.
  std::size_t ExchangeFrame()
  {
    hostPacing->Step();
    host->ExchangeNetworkPackets();
    host->PumpNetworkInput();
    host->DrawPlayerViews(host->GetViewFrame());
    client->ExchangeNetworkPackets();
    const std::size_t received = client->GetPlayerViewTable()->GetAt(0)->hostToPlayer.GetLength();
    client->DrawPlayerViews(client->GetViewFrame());
    return received;
  }
};

SGames& Games()
{
  static SGames games;
  return games;
}

// The client must draw what the lone host draws, the same parts moved the
// same way, before the two times mean anything. Answers the frames run.
bool PicturesAgree(SGames& games)
{
  constexpr int kComparedFrames = 12;
  static const bool agree = [&games] {
    // The client's first request has to reach the host before views come
    // back; the lone host's parts take the same steps meanwhile.
    for (int i = 0; i < kComparedFrames && !games.client->HasReceivedView(); ++i) {
      games.ExchangeFrame();
      games.LoneFrame();
    }
    bool same = games.client->HasReceivedView() && games.lonePacing->GetCount() == kMovingParts &&
                games.hostPacing->GetCount() == kMovingParts;
    for (int i = 0; i < kComparedFrames && same; ++i) {
      games.ExchangeFrame();
      games.LoneFrame();
      same = SamePictures(*games.client->GetViewFrame(), *games.lone->GetViewFrame());
    }
    return same;
  }();
  return agree;
}

void HostOwnView(benchmark::State& state)
{
  SGames& games = Games();
  if (!PicturesAgree(games)) {
    state.SkipWithError("the client's picture is not the lone host's");
    return;
  }
  for (auto _ : state) {
    games.LoneFrame();
    benchmark::DoNotOptimize(games.lone->GetViewFrame()->GetPixelData());
  }
}

void ClientViewExchange(benchmark::State& state)
{
  SGames& games = Games();
  if (!PicturesAgree(games)) {
    state.SkipWithError("the client's picture is not the lone host's");
    return;
  }
  std::size_t received = 0;
  for (auto _ : state) {
    received = games.ExchangeFrame();
    benchmark::DoNotOptimize(games.client->GetViewFrame()->GetPixelData());
  }
  state.counters["view bytes"] = static_cast<double>(received);
}

BENCHMARK(HostOwnView)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClientViewExchange)->Unit(benchmark::kMicrosecond);

} // namespace
