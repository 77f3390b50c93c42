/*
 * Builds and runs a sorted chain of steps that rework a loaded frame in place. AddStep turns a
 * number into a step object, InsertStep links it by type, and Apply(frame) walks the chain,
 * handing each step the frame, the size it had at the start and the list itself. Through that list
 * a step can look up another's settings, such as the depth the convert step will produce. The
 * steps that edit pixels need plain frames, so their types come before the encoder's.
 */
#include "graphics/FrameLoadSteps.h"

#include "graphics/ColorTables.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/PaletteValue.h"
#include "graphics/PixelFormatConversion.h"
#include "graphics/ScreenDepth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

bool IsPlain32(const CFrame& frame)
{
  return frame.GetBitDepth() == 32 && frame.GetPixelData() != nullptr &&
         (frame.GetFormat() & FrameEncodingMask) == FrameEncodingPlain;
}

bool IsPlain(const CFrame& frame)
{
  return frame.GetPixelData() != nullptr && (frame.GetFormat() & FrameEncodingMask) == FrameEncodingPlain;
}

// Calls visit(pixel bytes) for every pixel of a plain frame.
template <class Visit> void ForEachPixel(CFrame& frame, Visit&& visit)
{
  for (int y = 0; y < frame.GetHeight(); ++y) {
    for (int x = 0; x < frame.GetWidth(); ++x) {
      visit(frame.GetPixelAddress(x, y));
    }
  }
}

// Replaces the frame's pixels by a copy of rect (frame coordinates) of itself;
// the offsets become the given ones.
void ReplaceByRect(CFrame& frame, const CRect& rect, int offsetX, int offsetY)
{
  CFrame copy;
  copy.CopyRect(&frame, rect);
  CRect whole(0, 0, copy.GetWidth(), copy.GetHeight());
  frame.CopyRect(&copy, whole);
  frame.SetOffsets(offsetX, offsetY);
}

// A 24-bit frame becomes a 32-bit one of the same size and offsets (alpha 255).
void PromoteTo32(CFrame& frame)
{
  const int offsetX = frame.GetOffsetX();
  const int offsetY = frame.GetOffsetY();
  CFrame wide;
  wide.Create(frame.GetWidth(), frame.GetHeight(), 32);
  // With zero offsets frame coordinates equal pixel coordinates, so whole covers exactly the
  // frame's pixels; the saved offsets go back on at the end.
  frame.SetOffsets(0, 0);
  const CRect whole(0, 0, frame.GetWidth(), frame.GetHeight());
  wide.Blit(&frame, whole, whole, &DefaultBlitter());
  frame.CopyRect(&wide, whole);
  frame.SetOffsets(offsetX, offsetY);
}

} // namespace

CFrameLoadStep::~CFrameLoadStep()
{
  // Iteratively, so that a long chain never recurses deeply.
  CFrameLoadStep* step = m_next;
  while (step != nullptr) {
    CFrameLoadStep* next = step->m_next;
    // Cut off from the rest, the step's own destructor finds no chain and deletes only itself.
    step->m_next = nullptr;
    delete step;
    step = next;
  }
}

bool CCentreHotSpotStep::Apply(CFrame& frame, const CRect& rect, const CFrameLoadSteps&)
{
  // Offsets are the negated hot spot, so half the size is subtracted: a frame 65 wide at offset 0
  // gets -32. A later crop adds what it cuts at the left and top, keeping the hot spot on the same
  // image point.
  frame.SetOffsets(frame.GetOffsetX() - ((rect.right - rect.left) >> 1),
                   frame.GetOffsetY() - ((rect.bottom - rect.top) >> 1));
  return true;
}

bool CAlphaCutOffStep::Apply(CFrame& frame, const CRect&, const CFrameLoadSteps&)
{
  if (!IsPlain32(frame)) {
    return false;
  }
  ForEachPixel(frame, [this](std::uint8_t* pixel) {
    // With threshold 5, alpha 4 becomes 0 and 5 stays; the colour bytes are kept.
    if (pixel[3] < m_threshold) {
      pixel[3] = 0;
    }
  });
  return true;
}

bool CBlackBiasStep::Apply(CFrame& frame, const CRect&, const CFrameLoadSteps& list)
{
  if (!IsPlain(frame)) {
    return false;
  }
  const int depth = frame.GetBitDepth();
  if (list.GetTargetDepth() != 8) {
    if (depth == 24) {
      PromoteTo32(frame);
    } else if (depth != 32) {
      return false;
    }
    ForEachPixel(frame, [](std::uint8_t* pixel) { pixel[3] = std::max({pixel[0], pixel[1], pixel[2]}); });
    return true;
  }
  // At 8 bits, near-black pixels become transparent.
  constexpr int kDarkLimit = 40;
  if (depth == 8) {
    const CPaletteValue& palette = GetGamePalette();
    if (!palette.HasData()) {
      return false;
    }
    // An 8-bit pixel is a palette index, so its brightness has to be looked up; index 0 is what
    // the crop step takes as transparent.
    ForEachPixel(frame, [&palette](std::uint8_t* pixel) {
      std::uint8_t red, green, blue;
      palette.GetEntry(*pixel, red, green, blue);
      if (std::max({red, green, blue}) < kDarkLimit) {
        *pixel = 0;
      }
    });
  } else if (depth == 24 || depth == 32) {
    const int bytes = depth / 8;
    ForEachPixel(frame, [bytes](std::uint8_t* pixel) {
      if (std::max({pixel[0], pixel[1], pixel[2]}) < kDarkLimit) {
        std::fill(pixel, pixel + bytes, 0);
      }
    });
  } else {
    return false;
  }
  return true;
}

bool CCropStep::Apply(CFrame& frame, const CRect&, const CFrameLoadSteps&)
{
  if (!IsPlain(frame)) {
    return frame.GetPixelData() == nullptr;
  }
  const int oldX = frame.GetOffsetX();
  const int oldY = frame.GetOffsetY();
  frame.SetOffsets(0, 0);
  const bool alpha = frame.GetBitDepth() == 32;
  // The box starts inside out, and right and bottom are exclusive. Visible columns 3 to 7 give
  // left 3 and right 8, and an old x offset of -16 becomes -13. If right is still 0 after the
  // scan, no pixel was visible.
  int left = frame.GetWidth(), top = frame.GetHeight(), right = 0, bottom = 0;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    for (int x = 0; x < frame.GetWidth(); ++x) {
      const bool visible = alpha ? frame.GetPixelAddress(x, y)[3] != 0 : frame.GetPixelIndex(x, y) != 0;
      if (visible) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
    }
  }
  if (right == 0) {
    frame.FreePixels();
    frame.SetOffsets(0, 0);
    return true;
  }
  ReplaceByRect(frame, CRect(left, top, right, bottom), oldX + left, oldY + top);
  return true;
}

bool CUnblendBlackStep::Apply(CFrame& frame, const CRect&, const CFrameLoadSteps&)
{
  if (!IsPlain32(frame)) {
    return false;
  }
  ForEachPixel(frame, [](std::uint8_t* pixel) {
    const int alpha = pixel[3];
    if (alpha == 0 || alpha == 255) {
      return;
    }
    // Pixels are blue, green, red, alpha; the scale is checked red first.
    float scale = static_cast<float>(alpha) / 255.0f;
    for (int channel : {2, 1, 0}) {
      // A channel brighter than the alpha allows raises the scale so that it lands on 255: alpha
      // 64 with red 128 moves the scale from 0.25 to 0.50. The alpha byte itself stays 64.
      if (static_cast<float>(pixel[channel]) / scale > 255.0f) {
        scale = static_cast<float>(pixel[channel]) / 255.0f;
      }
    }
    bool allZero = true;
    for (int channel : {2, 1, 0}) {
      const float value = std::floor(static_cast<float>(pixel[channel]) / scale + 0.5f);
      pixel[channel] = value > 254.0f ? 255 : static_cast<std::uint8_t>(value);
      allZero = allZero && pixel[channel] == 0;
    }
    if (allZero) {
      pixel[0] = 1;
    }
  });
  return true;
}

namespace
{
// The conversion step runs after this one (steps run by number), and the
// converter cannot read a masked frame's banded runs: such a frame would stay
// 32 bits on a 16-bit screen. So a list that masks and converts to 16 bits
// converts first: the pixels the mask keeps (alpha above 127) go to 16 bits,
// the others become 0, which 16-bit runs take as transparent.
void ConvertMaskedFrameTo16(CFrame& frame, bool dither)
{
  // The mask is noted before the conversion, since 16-bit pixels no longer hold the 8-bit alpha;
  // both loops go row by row, so the running index finds the same pixel again.
  std::vector<bool> kept;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    std::uint8_t* pixel = frame.GetPixelAddress(0, y);
    for (int x = 0; x < frame.GetWidth(); ++x, pixel += 4) {
      kept.push_back(pixel[3] > 127);
    }
  }
  ConvertFrameTo16(frame, dither);
  std::size_t at = 0;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    std::uint8_t* pixel = frame.GetPixelAddress(0, y);
    for (int x = 0; x < frame.GetWidth(); ++x, pixel += 2, ++at) {
      if (!kept[at]) {
        pixel[0] = pixel[1] = 0;
      } else if (pixel[0] == 0 && pixel[1] == 0) {
        pixel[0] = 1; // black that the mask keeps stays visible
      }
    }
  }
}
} // namespace

bool CEncodeStep::Apply(CFrame& frame, const CRect&, const CFrameLoadSteps& list)
{
  SRunLengthOptions options;
  options.variant = m_variant;
  options.targetDepth = list.GetTargetDepth();
  const auto* convert = static_cast<const CConvertStep*>(list.FindStep(FrameStepConvert));
  if (m_variant == ERunLengthVariant::Mask && convert != nullptr && convert->GetTargetDepth() == 16 &&
      frame.GetPixelData() != nullptr && (frame.GetFormat() & FrameEncodingMask) == FrameEncodingPlain &&
      frame.GetBitDepth() == 32) {
    // Once converted here, the frame already has the convert step's depth, and that step leaves it
    // alone.
    ConvertMaskedFrameTo16(frame, convert->IsDithering());
  }
  return EncodeFrameRunLength(frame, options);
}

bool CPaletteFromHistogramStep::Apply(CFrame& frame, const CRect&, const CFrameLoadSteps&)
{
  CColorHistogram histogram;
  histogram.AddFrame(frame);
  frame.GetPalette().BuildPalette(histogram, 1, 254);
  return true;
}

bool CConvertStep::Apply(CFrame& frame, const CRect&, const CFrameLoadSteps&)
{
  if (frame.GetPixelData() == nullptr) {
    // A frame emptied by the crop has nothing to convert but still takes on the target depth.
    frame.SetBitDepth(m_targetDepth);
    return true;
  }
  if (frame.GetBitDepth() == m_targetDepth) {
    return true;
  }
  if (m_targetDepth == 16) {
    ConvertFrameTo16(frame, m_dither);
  }
  // Other depths have no conversion yet: the frame keeps its depth.
  return true;
}

CFrameLoadStep* CFrameLoadSteps::Clone() const
{
  auto* copy = new CFrameLoadSteps(m_type);
  copy->m_depth = m_depth;
  CopyTo(*copy);
  // The lock is copied last: InsertStep on a locked list deletes what it is given, so the copy
  // would stay empty.
  copy->m_locked = m_locked;
  return copy;
}

bool CFrameLoadSteps::Apply(CFrame& frame, const CRect&, const CFrameLoadSteps&)
{
  // A list used as a step inside another ignores the outer rectangle and list: it measures the
  // frame anew and passes itself to its steps.
  return Apply(frame);
}

bool CFrameLoadSteps::Apply(CFrame& frame) const
{
  const CRect rect(0, 0, frame.GetWidth(), frame.GetHeight());
  bool allDone = true;
  for (CFrameLoadStep* step = m_next; step != nullptr; step = step->m_next) {
    // The call stands left of &&, so later steps still run after one has returned false.
    allDone = step->Apply(frame, rect, *this) && allDone;
  }
  return allDone;
}

void CFrameLoadSteps::Clear()
{
  CFrameLoadStep* chain = m_next;
  m_next = nullptr;
  while (chain != nullptr) {
    CFrameLoadStep* next = chain->m_next;
    chain->m_next = nullptr;
    delete chain;
    chain = next;
  }
}

// Numbers 7 and 8 both make an encode step, and 10 and 11 a convert step, so the later of a pair
// replaces the earlier. Depths are read now; changing the list's depth afterwards does not alter
// the step.
void CFrameLoadSteps::AddStep(int n)
{
  if (m_locked) {
    return;
  }
  switch (n) {
  case 2:
    InsertStep(new CCentreHotSpotStep());
    break;
  case 3:
    InsertStep(new CAlphaCutOffStep(GetTargetDepth() == 8 ? 25 : 5));
    break;
  case 4:
    InsertStep(new CBlackBiasStep());
    if (GetDepth() != 8) {
      // Unblending divides the colours by the alpha the bias step sets, the brightest channel: red
      // 200, green 30, blue 10 get alpha 200 and become 255, 38 and 13.
      AddStep(6);
    }
    break;
  case 5:
    InsertStep(new CCropStep());
    break;
  case 6:
    InsertStep(new CUnblendBlackStep());
    break;
  case 7:
    InsertStep(new CEncodeStep(GetDepth() == 8 ? ERunLengthVariant::Mask : ERunLengthVariant::Alpha));
    break;
  case 8:
    InsertStep(new CEncodeStep(ERunLengthVariant::Alpha));
    break;
  case 9:
    InsertStep(new CPaletteFromHistogramStep());
    break;
  case 10:
    InsertStep(new CConvertStep(GetScreenBitDepth(), false));
    break;
  case 11:
    InsertStep(new CConvertStep(GetScreenBitDepth(), true));
    break;
  default:
    break;
  }
}

void CFrameLoadSteps::InsertStep(CFrameLoadStep* step)
{
  if (step == nullptr) {
    return;
  }
  if (m_locked) {
    delete step;
    return;
  }
  // The list itself is the head node, so inserting at the front needs no special case. With types
  // 3, 7, 10 in the chain, a 5 goes between 3 and 7.
  CFrameLoadStep* previous = this;
  while (previous->m_next != nullptr && previous->m_next->m_type < step->m_type) {
    previous = previous->m_next;
  }
  CFrameLoadStep* following = previous->m_next;
  if (following != nullptr && following->m_type == step->m_type) {
    CFrameLoadStep* replaced = following;
    following = replaced->m_next;
    // A step's destructor deletes everything linked after it, so the old step is unlinked first,
    // or the rest of the chain would go too.
    replaced->m_next = nullptr;
    delete replaced;
  }
  step->m_next = following;
  previous->m_next = step;
}

bool CFrameLoadSteps::RemoveStep(int type)
{
  if (m_locked) {
    return false;
  }
  for (CFrameLoadStep* previous = this; previous->m_next != nullptr; previous = previous->m_next) {
    CFrameLoadStep* step = previous->m_next;
    if (step->m_type == type) {
      previous->m_next = step->m_next;
      step->m_next = nullptr;
      delete step;
      return true;
    }
  }
  return false;
}

// The list keeps ownership: the pointer dangles once the step is replaced, removed or cleared.
CFrameLoadStep* CFrameLoadSteps::FindStep(int type) const
{
  for (CFrameLoadStep* step = m_next; step != nullptr; step = step->m_next) {
    if (step->m_type == type) {
      return step;
    }
  }
  return nullptr;
}

int CFrameLoadSteps::GetTargetDepth() const
{
  if (const auto* convert = dynamic_cast<const CConvertStep*>(FindStep(FrameStepConvert))) {
    return convert->GetTargetDepth();
  }
  return GetDepth();
}

// Steps of the same type in the other list are replaced and its others stay; a locked list is left
// unchanged.
void CFrameLoadSteps::CopyTo(CFrameLoadSteps& other) const
{
  for (CFrameLoadStep* step = m_next; step != nullptr; step = step->m_next) {
    other.InsertStep(step->Clone());
  }
}

int CFrameLoadSteps::GetDepth() const
{
  return m_depth == -1 ? GetScreenBitDepth() : m_depth;
}

CFrameLoadSteps& GetDefaultFrameLoadSteps()
{
  static CFrameLoadSteps list;
  // Rebuilding makes the steps read the screen depth afresh. The list is shared, so step pointers
  // from an earlier call dangle and changes a caller made to the chain are gone.
  list.Clear();
  for (int n : {3, 5, 6, 11, 7}) {
    list.AddStep(n);
  }
  return list;
}
