/*
 * Stores objective lines and draws them in two groups with a state picture beside each text. Add
 * looks up the pictures and appends a line; Draw runs DrawGroup for the primary and then the
 * secondary lines, passing on the y reached, and DrawGroup leaves each line to DrawLine.
 * GetObjectivesList chooses between the current game's list and one fallback list owned by the
 * process.
 */
#include "frontend/lists/ObjectivesList.h"

#include "core/EngineState.h"
#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "frontend/hooks/GameHooks.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/widgets/DrawingOpacity.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameInterface.h"
#include "ui/WindowResources.h"
#include "world/LayerGame.h"

#include <algorithm>

namespace
{
constexpr const char* kObjectivesFolder = "Objectives";
// Indexed by an objective's state, so the order must match the state numbers.
constexpr const char* kStatePictureNames[CObjectivesList::kStateCount] = {"Disabled", "Incomplete", "Completed",
                                                                          "Failed"};
constexpr const char* kObjectiveHeadingFont = "Orvane Title Blue";
constexpr const char* kObjectiveLineFont = "Orvane Small";
// The room between a state picture and its text.
constexpr int kObjectiveTextGap = 2;

// The static inside the function is built at first use, so the slot is ready whichever source
// file's initialisers run first.
std::unique_ptr<CObjectivesList>& ProcessObjectivesSlot()
{
  static std::unique_ptr<CObjectivesList> list;
  return list;
}

// Its initialiser registers the callback before main code needs it. The callback destroys the
// fallback list, so a reference to that list must not be kept across a reset.
const bool kProcessObjectivesResetAdded = AddEngineStateReset([] { ProcessObjectivesSlot().reset(); });

// A heading's text (translated when drawn), how far below the group's top it
// is drawn, and the step below it.
struct SObjectiveHeading {
  const char* text;
  int offsetY;
  int gapBelow;
};

constexpr SObjectiveHeading kPrimaryHeading{"Primary Objectives", 0, 2};
constexpr SObjectiveHeading kSecondaryHeading{"Secondary Objectives", 4, 6};
} // namespace

void CObjectivesList::Clear()
{
  // The pictures stay, so lines added after a clear use those already found.
  while (!m_lines.empty()) {
    m_lines.pop_back();
  }
}

void CObjectivesList::Add(const char* text, int state, bool primary)
{
  FindStatePictures();
  // The state is not checked here; DrawLine skips a line whose state is outside the table.
  m_lines.push_back(std::make_unique<CObjectiveLine>(text, state, primary));
}

void CObjectivesList::FindStatePictures()
{
  BeginLogSection(kObjectivesFolder);
  for (int i = 0; i < kStateCount; ++i) {
    // Only pictures still without a frame are looked up, so later calls retry the failures and
    // leave the rest alone.
    if (m_statePictures[i].Get() == nullptr) {
      m_statePictures[i].Find(kObjectivesFolder, kStatePictureNames[i]);
    }
  }
  EndLogSection();
}

int CObjectivesList::Draw(CFrameInterface* frame, int y, int spacing, int width)
{
  if (m_lines.empty()) {
    return 0;
  }
  // The secondary group starts where the primary one ended. The result is the line count, not a
  // height.
  y = DrawGroup(frame, y, spacing, width, true);
  DrawGroup(frame, y, spacing, width, false);
  return GetCount();
}

int CObjectivesList::DrawGroup(CFrameInterface* frame, int y, int spacing, int width, bool primary)
{
  const SObjectiveHeading& heading = primary ? kPrimaryHeading : kSecondaryHeading;
  CFont* headingFont = FindHudFont(kObjectiveHeadingFont);
  CFont* lineFont = FindHudFont(kObjectiveLineFont);
  bool headed = false;
  for (const std::unique_ptr<CObjectiveLine>& line : m_lines) {
    if (line->IsPrimary() != primary) {
      continue;
    }
    // The heading waits for the group's first line, so an empty group takes no room.
    if (!headed) {
      headed = true;
      if (headingFont != nullptr) {
        const CBlitterOpacity opacity(headingFont->GetFontBlitter());
        headingFont->DrawString(frame, 0, y + heading.offsetY, Translate(heading.text));
        // The step is counted from the group's top, not from the offset heading. With a heading
        // font 20 high and y = 100, the secondary heading is drawn at 104 and its lines start at
        // 126.
        y += headingFont->GetHeight() + heading.gapBelow;
      }
    }
    const int height = DrawLine(frame, *line, y, width, lineFont);
    // A line that draws nothing adds no spacing either.
    if (height != 0) {
      y += spacing + height;
    }
  }
  return y;
}

int CObjectivesList::DrawLine(CFrameInterface* frame, const CObjectiveLine& line, int y, int width, CFont* font)
{
  const int state = line.GetState();
  // The state must be tested before it indexes m_statePictures below.
  if (line.GetText()[0] == '\0' || state < 0 || state >= kStateCount || font == nullptr) {
    return 0;
  }
  // A disabled objective is drawn at half the opacity of what is around it.
  const CDrawingOpacity dimmed(state == kStateDisabled ? 0.5f : 1.0f);
  CFrame* picture = m_statePictures[state].Get();
  const int pictureWidth = picture != nullptr ? picture->GetWidth() : 0;
  const int pictureHeight = picture != nullptr ? picture->GetHeight() : 0;
  // A width of 300 and a picture 16 wide leave 282 for the text. The same width must serve for
  // counting and drawing, or the height returned would not match the wrapped text.
  const int textWidth = width - pictureWidth - kObjectiveTextGap;
  const int textHeight = font->CountWrappedLines(line.GetText(), textWidth) * font->GetHeight();
  if (picture != nullptr) {
    // Centres the picture on the text block: 24 of text and a picture 16 high put it 4 below y.
    frame->DrawFrame(picture, 0, y + (textHeight - pictureHeight) / 2, &GetWindowResources().GetInterfaceBlitter());
  }
  const CBlitterOpacity textOpacity(font->GetFontBlitter());
  font->DrawWrapped(frame, pictureWidth + kObjectiveTextGap, y, line.GetText(), textWidth, 0);
  return std::max(textHeight, pictureHeight);
}

CObjectivesList& GetObjectivesList()
{
  CMissionFlow* flow = CGameHooks::FindMissionFlow(GetLayerGame());
  // The game's own list comes first; the fallback is created only when there is no mission flow or
  // it has no list.
  if (CObjectivesList* list = flow != nullptr ? flow->GetPlayerObjectives() : nullptr) {
    return *list;
  }
  std::unique_ptr<CObjectivesList>& slot = ProcessObjectivesSlot();
  if (slot == nullptr) {
    slot = std::make_unique<CObjectivesList>();
  }
  return *slot;
}
