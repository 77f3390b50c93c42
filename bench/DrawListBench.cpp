// One frame of the layer's draw lists beside SDL doing the same pixel work:
// 2,000 sprites of 48x64, each cut into three vertical strips (two cutting
// lines), so 6,000 frame draw items at scattered depth keys are filed into a
// draw list, sorted and drawn into a 640x480 RGB565 frame. The reference
// blits the same strips of an RLE colour-keyed RGB565 surface with
// SDL_BlitSurface in the same (already sorted) order; the same strips blitted
// straight through the frame show what the items and the list add; building
// the items from a model each frame shows what entity drawing adds. Sorting
// alone is also measured beside std::sort of plain (key, x, index) records.
// Before timing, the list's frame, the plain strip blits, the entities' items
// and SDL's blits are drawn once onto equal screens and must give the same
// pixels, and the sorted list must hold the depth keys in the records' order.

#include "core/ObjectProperties.h"
#include "core/Property.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/PixelFormatConversion.h"
#include "graphics/RotationSequence.h"
#include "graphics/RunLengthEncoder.h"
#include "kernel/EntityBase.h"
#include "kernel/FrameDrawItem.h"
#include "kernel/SortedPartList.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace
{

constexpr int kSprites = 2000;
constexpr int kStrips = 3;
constexpr int kWidth = 48;
constexpr int kHeight = 64;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// A shaded oval with holes, 32-bit (blue, green, red, alpha).
std::vector<std::uint8_t> SpritePixels()
{
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float dx = (x - 23.5f) / 22.0f, dy = (y - 31.5f) / 30.0f;
      if (dx * dx + dy * dy >= 1.0f || (x / 6 + y / 8) % 5 == 0) {
        continue;
      }
      std::uint8_t* p = &pixels[(y * kWidth + x) * 4];
      p[0] = static_cast<std::uint8_t>(60 + 3 * x);
      p[1] = static_cast<std::uint8_t>(40 + 2 * y);
      p[2] = static_cast<std::uint8_t>(120 + x + y);
      p[3] = 255;
    }
  }
  return pixels;
}

struct SPiece {
  int x, y;
  std::int32_t depthKey;
  int strip;
};

struct SScene {
  CFrame screen;
  CFrame sprite;
  std::vector<std::unique_ptr<CFrameDrawItem>> items; // in filing order
  std::vector<SPiece> pieces;                         // in filing order
  std::vector<SPiece> sortedPieces;
  SDL_Surface* sdlScreen = nullptr;
  SDL_Surface* sdlSprite = nullptr;

  SScene()
  {
    const std::vector<std::uint8_t> pixels = SpritePixels();
    sprite.Create(kWidth, kHeight, 32);
    std::memcpy(sprite.GetPixelData(), pixels.data(), pixels.size());
    SRunLengthOptions options;
    EncodeFrameRunLength(sprite, options);
    ConvertFrameTo16(sprite, false);
    // As frame loading does.
    sprite.DeriveDrawingRuns();
    screen.Create(kScreenWidth, kScreenHeight, 16);
    screen.FillBytes(0x5A);

    std::mt19937 random(12345);
    for (int i = 0; i < kSprites; ++i) {
      const int x = static_cast<int>(random() % (kScreenWidth + kWidth)) - kWidth;
      const int y = static_cast<int>(random() % (kScreenHeight + kHeight)) - kHeight;
      for (int strip = 0; strip < kStrips; ++strip) {
        // Strips of one sprite sort at slightly different depths, as cut
        // frames do.
        pieces.push_back({x, y, (y + kHeight + 4 * strip) * 8, strip});
        auto item = std::make_unique<CFrameDrawItem>();
        item->SetImage(&sprite, StripRect(strip));
        item->SetBlitter(&TransparentMaskBlitter());
        item->SetPosition(x, y);
        item->SetDepthKey(pieces.back().depthKey);
        item->SetPerFrame(true);
        items.push_back(std::move(item));
      }
    }
    sortedPieces = pieces;
    std::sort(sortedPieces.begin(), sortedPieces.end(),
              [](const SPiece& a, const SPiece& b) { return std::tie(a.depthKey, a.x) < std::tie(b.depthKey, b.x); });

    sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    std::memset(sdlScreen->pixels, 0x5A, static_cast<std::size_t>(sdlScreen->pitch) * kScreenHeight);
    // SDL's sprite holds the 16-bit pixels our sprite draws, so that both
    // sides draw the same colours; the transparent ones become the colour key.
    CFrame plain;
    plain.Create(kWidth, kHeight, 16);
    plain.FillBytes(0);
    plain.DrawFrameRect(&sprite, CRect(0, 0, kWidth, kHeight), 0, 0, &TransparentMaskBlitter());
    sdlSprite = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < kHeight; ++y) {
      auto* row =
          reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(sdlSprite->pixels) + y * sdlSprite->pitch);
      std::memcpy(row, plain.GetPixelAddress(0, y), kWidth * 2);
      for (int x = 0; x < kWidth; ++x) {
        if (pixels[(y * kWidth + x) * 4 + 3] == 0) {
          row[x] = 0;
        } else if (row[x] == 0) {
          row[x] = 1;
        }
      }
    }
    SDL_SetSurfaceBlendMode(sdlSprite, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(sdlSprite, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(sdlSprite, 1);
  }
  ~SScene()
  {
    SDL_FreeSurface(sdlScreen);
    SDL_FreeSurface(sdlSprite);
  }

  // Strip bounds in the sprite's own coordinates (hot spot at the top left).
  static CRect StripRect(int strip)
  {
    const int left = strip * kWidth / kStrips;
    const int right = (strip + 1) * kWidth / kStrips;
    return CRect(left, 0, right, kHeight);
  }
};

SScene& Scene()
{
  static SScene scene;
  return scene;
}

// Every strip of every sprite is one item drawn.
void CountStripsDrawn(benchmark::State& state)
{
  state.SetItemsProcessed(state.iterations() * kSprites * kStrips);
}

// The scene's items filed afresh and sorted, as each frame files them.
void FileAndSort(CSortedPartList& list, const SScene& scene)
{
  list.RemoveAll();
  for (const auto& item : scene.items) {
    list.Add(item.get());
  }
  list.Sort();
}

void DrawSorted(CSortedPartList& list, CFrame& screen)
{
  for (CDrawItem* item : list) {
    item->Draw(&screen);
  }
}

bool SkipUnlessSidesAgree(benchmark::State& state);

void DrawListFrame(benchmark::State& state)
{
  if (SkipUnlessSidesAgree(state)) {
    return;
  }
  SScene& scene = Scene();
  CSortedPartList list;
  for (auto _ : state) {
    FileAndSort(list, scene);
    DrawSorted(list, scene.screen);
    benchmark::ClobberMemory();
  }
  CountStripsDrawn(state);
}

// Each strip in its sorted place, drawn by blit(piece, strip): the items'
// drawing without the items.
template <class Blit> void BlitSortedPieces(benchmark::State& state, Blit blit)
{
  if (SkipUnlessSidesAgree(state)) {
    return;
  }
  const std::vector<SPiece>& pieces = Scene().sortedPieces;
  for (auto _ : state) {
    for (const SPiece& piece : pieces) {
      blit(piece, SScene::StripRect(piece.strip));
    }
    benchmark::ClobberMemory();
  }
  CountStripsDrawn(state);
}

void SdlSortedStrips(benchmark::State& state)
{
  SScene& scene = Scene();
  BlitSortedPieces(state, [&scene](const SPiece& piece, const CRect& strip) {
    SDL_Rect source{strip.left, 0, strip.right - strip.left, kHeight};
    SDL_Rect target{piece.x + strip.left, piece.y, source.w, source.h};
    SDL_BlitSurface(scene.sdlSprite, &source, scene.sdlScreen, &target);
  });
}

// The same blits without items or list: what the items add to the blitter.
void BlitSortedStrips(benchmark::State& state)
{
  SScene& scene = Scene();
  BlitSortedPieces(state, [&scene](const SPiece& piece, const CRect& strip) {
    scene.screen.DrawFrameRect(&scene.sprite, strip, piece.x, piece.y, &TransparentMaskBlitter());
  });
}

void SortDrawList(benchmark::State& state)
{
  if (SkipUnlessSidesAgree(state)) {
    return;
  }
  SScene& scene = Scene();
  CSortedPartList list;
  for (auto _ : state) {
    FileAndSort(list, scene);
    benchmark::DoNotOptimize(list.GetAt(0));
  }
}

// The same 2,000 sprites as entities of one model whose sequence has the two
// cutting lines: each frame the items are built from the model (shared pool),
// filed, sorted and drawn. Beside SdlSortedStrips it shows what building
// and sorting add to the pixel work.
struct SEntityScene {
  CModel model;
  std::vector<CEntityBase::SPosition> points;

  SEntityScene()
  {
    const std::vector<std::uint8_t> pixels = SpritePixels();
    auto* frame = new CFrame();
    frame->Create(kWidth, kHeight, 32);
    std::memcpy(frame->GetPixelData(), pixels.data(), pixels.size());
    SRunLengthOptions options;
    EncodeFrameRunLength(*frame, options);
    ConvertFrameTo16(*frame, false);
    frame->DeriveDrawingRuns();
    auto* sequence = new CRotationSequence();
    sequence->ResetProperties();
    sequence->AddFrame(frame);
    sequence->SetPropertyFromText("Num Rotations", "1", nullptr);
    sequence->ApplyOffsets();
    // The hot spot at the feet, where the strips' depth keys are taken.
    sequence->SetOffsetY(kHeight);
    auto* cuts =
        dynamic_cast<CObjectArrayProperty*>(CRotationSequence::GetStaticClassInfo()->FindProperty("Cutting Lines"));
    cuts->Resize(PropertyTarget(sequence), 2);
    for (std::uint32_t i = 0; i < 2; ++i) {
      sequence->GetCutLines()[i].m_cutOffset = static_cast<int>(i + 1) * kWidth / kStrips;
      sequence->GetCutLines()[i].m_stripSortingYOffset = static_cast<int>(i + 1) * 4;
    }
    model.ResetProperties();
    model.AddSequence("Idle", sequence);
    for (const SPiece& piece : Scene().pieces) {
      if (piece.strip == 0) {
        points.push_back({piece.x, piece.y + kHeight, 0});
      }
    }
  }
};

SEntityScene& EntityScene()
{
  static SEntityScene entities;
  return entities;
}

// The entities' items built from the model, filed, sorted and drawn.
void DrawEntityItems(CSortedPartList& ground, CSortedPartList& sorted, CFrame& screen)
{
  const CRect clip(0, 0, kScreenWidth, kScreenHeight);
  CEntityBase::ResetDrawItemPool();
  ground.RemoveAll();
  sorted.RemoveAll();
  for (const CEntityBase::SPosition& point : EntityScene().points) {
    CEntityBase::BuildDrawItems(&ground, &sorted, clip, &EntityScene().model, 0, nullptr, 0, 0.0f, point, 0, true,
                                false, true, 1.0f, 0, &TransparentMaskBlitter());
  }
  sorted.Sort();
  DrawSorted(sorted, screen);
}

std::vector<std::uint16_t> PixelsOf(const CFrame& frame)
{
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    std::memcpy(&pixels[static_cast<std::size_t>(y) * kScreenWidth], frame.GetPixelAddress(0, y), kScreenWidth * 2);
  }
  return pixels;
}

std::vector<std::uint16_t> PixelsOf(const SDL_Surface* surface)
{
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    std::memcpy(&pixels[static_cast<std::size_t>(y) * kScreenWidth],
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, kScreenWidth * 2);
  }
  return pixels;
}

CFrame& FreshScreen(CFrame& screen)
{
  screen.Create(kScreenWidth, kScreenHeight, 16);
  screen.FillBytes(0x5A);
  return screen;
}

// One picture of each way of drawing the scene, on equal screens, and the
// sorted list's order beside the records'.
bool SidesAgree()
{
  static const bool agree = [] {
    SScene& scene = Scene();
    CSortedPartList list;
    FileAndSort(list, scene);
    if (list.GetCount() != scene.sortedPieces.size()) {
      return false;
    }
    std::uint32_t index = 0;
    for (CDrawItem* item : list) {
      const SPiece& piece = scene.sortedPieces[index++];
      if (item->GetDepthKey() != piece.depthKey) {
        return false;
      }
    }
    CFrame listed;
    DrawSorted(list, FreshScreen(listed));
    CFrame blitted;
    FreshScreen(blitted);
    for (const SPiece& piece : scene.sortedPieces) {
      blitted.DrawFrameRect(&scene.sprite, SScene::StripRect(piece.strip), piece.x, piece.y, &TransparentMaskBlitter());
    }
    CFrame built;
    CSortedPartList ground;
    CSortedPartList sorted;
    DrawEntityItems(ground, sorted, FreshScreen(built));
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    std::memset(sdl->pixels, 0x5A, static_cast<std::size_t>(sdl->pitch) * kScreenHeight);
    for (const SPiece& piece : scene.sortedPieces) {
      const CRect strip = SScene::StripRect(piece.strip);
      SDL_Rect source{strip.left, 0, strip.right - strip.left, kHeight};
      SDL_Rect target{piece.x + strip.left, piece.y, source.w, source.h};
      SDL_BlitSurface(scene.sdlSprite, &source, sdl, &target);
    }
    const std::vector<std::uint16_t> reference = PixelsOf(sdl);
    SDL_FreeSurface(sdl);
    return PixelsOf(listed) == reference && PixelsOf(blitted) == reference && PixelsOf(built) == reference;
  }();
  return agree;
}

bool SkipUnlessSidesAgree(benchmark::State& state)
{
  if (SidesAgree()) {
    return false;
  }
  state.SkipWithError("the draw list, the plain blits, the entities' items and SDL draw different pictures");
  return true;
}

void EntityItemsFrame(benchmark::State& state)
{
  if (SkipUnlessSidesAgree(state)) {
    return;
  }
  SScene& scene = Scene();
  CSortedPartList ground;
  CSortedPartList sorted;
  for (auto _ : state) {
    DrawEntityItems(ground, sorted, scene.screen);
    benchmark::ClobberMemory();
  }
  CountStripsDrawn(state);
}

struct SSortRecord {
  std::int32_t depthKey;
  std::int32_t x;
  std::uint32_t index;
};

void StdSortRecords(benchmark::State& state)
{
  if (SkipUnlessSidesAgree(state)) {
    return;
  }
  SScene& scene = Scene();
  std::vector<SSortRecord> filed;
  for (std::size_t i = 0; i < scene.pieces.size(); ++i) {
    filed.push_back({scene.pieces[i].depthKey, scene.pieces[i].x, static_cast<std::uint32_t>(i)});
  }
  std::vector<SSortRecord> records;
  records.reserve(filed.size());
  for (auto _ : state) {
    records.assign(filed.begin(), filed.end());
    std::sort(records.begin(), records.end(), [](const SSortRecord& a, const SSortRecord& b) {
      return std::tie(a.depthKey, a.x) < std::tie(b.depthKey, b.x);
    });
    benchmark::DoNotOptimize(records.data());
  }
}

} // namespace

BENCHMARK(DrawListFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(EntityItemsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlSortedStrips)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlitSortedStrips)->Unit(benchmark::kMicrosecond);
BENCHMARK(SortDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(StdSortRecords)->Unit(benchmark::kMicrosecond);
