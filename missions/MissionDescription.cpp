/*
 * Declares the stored settings of a mission, hands out its team and item lists as plain index
 * vectors, deals out random songs and accepts older text keys. Songs come from a shuffled order
 * with a position in it: NextRandomSong asks NextRandomSongIndex, which has ShuffleRandomSongs
 * make a new order when the current one is used up. Older script and line keys go to the briefing
 * or debriefing script as they are read, so their order in the text matters.
 */
#include "missions/MissionDescription.h"

#include "core/FileList.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "graphics/Model.h"
#include "items/InventoryDefinitionTables.h"
#include "missions/BriefingScriptProperty.h"
#include "missions/MissionMusicList.h"
#include "missions/QuellorBackground.h"
#include "missions/StartingRosterTable.h"
#include "rules/DialogLineProperty.h"
#include "rules/DialogScript.h"
#include "scripting/LenientEnumProperty.h"
#include "ui/MovieList.h"

#include <utility>

IMPLEMENT_PERSISTENT(CMissionDescription, 1.0f, CPersistentObject)

namespace
{
CNamedList* RosterList()
{
  return &GetStartingRosterTable();
}

CNamedList* QuellorBackgroundList()
{
  return &GetQuellorBackgroundTable();
}
} // namespace

void CMissionDescription::DeclareProperties(CPropertyBuilder<CMissionDescription>& p)
{
  using C = CMissionDescription;
  p.String("Mission Name", &C::m_missionName);
  p.Float("Starting Datrix", &C::m_startingDatrix, 0.0f);
  p.AddDescriptor(new CLenientEnumProperty("Cutscene Movie", CFieldAccess::Of(&C::m_cutsceneMovie), &GetMovieNamedList,
                                           nullptr, 0));
  p.Byte("Show Briefing", &C::m_showBriefing, 1);
  p.Byte("Show Team Selection", &C::m_showTeamSelection, 1);
  p.Byte("Show Debriefing", &C::m_showDebriefing, 1);
  p.AddDescriptor(new CLenientEnumProperty("Quellor Background", CFieldAccess::Of(&C::m_quellorBackground),
                                           &QuellorBackgroundList, nullptr, 0));
  p.Byte("End Game After Mission", &C::m_endGameAfterMission, 0);
  p.String("Map Name", &C::m_mapName);
  p.Enum("Briefing/Briefing Movie", &C::m_briefingMovie, &GetMovieNamedList, "!None.bik");
  p.Byte("Briefing/Loop movie", &C::m_loopBriefingMovie, 0);
  // This property type also takes an older plain script name under its key, which the ordinary
  // embedded property of the debriefing script does not.
  p.AddDescriptor(new CBriefingScriptProperty("Briefing/Script", CFieldAccess::OfObject(&C::m_briefingScript),
                                              sizeof(CBriefingScript), CBriefingScript::GetStaticClassInfo()));
  p.Embedded("Debrief/Debrief Script", &C::m_debriefScript);
  p.AddDescriptor(new CUnsignedProperty("Start Team/Max Members To Start", nullptr,
                                        CFieldAccess::Of(&C::m_maxMembersToStart), 4, 1, 6, 1, 6));
  p.Byte("Start Team/Override selected team", &C::m_overrideSelectedTeam, 0);
  p.Array("Start Team/Who Should Start", &C::m_whoShouldStart, EnumElement("Who Should Start", &RosterList));
  p.Array("Need/Items", &C::m_neededItems, EnumElement("Items", &GetInventoryDefinitionList));
  p.Array("Temporary/Temp Items", &C::m_temporaryItems, EnumElement("Temporary Items", &GetInventoryDefinitionList));
  p.Array("Recommend/Recommended Items", &C::m_recommendedItems, EnumElement("Recommend", &GetInventoryDefinitionList));
  p.Embedded("Objectives/Objective", &C::m_objectives);
  p.Byte("Available in Net Game", &C::m_availableInNetGame, 1);
  // The setter clears the lobby text, so the script has to be set before the text that belongs to
  // it.
  p.AddDescriptor(new CIndexEnumProperty("Net Lobby Script", CFieldAccess::Of(&C::m_netLobbyScript), 4,
                                         &GetDialogScriptList, 1, false))
      .Setter(&C::SetNetLobbyScript);
  p.AddDescriptor(new CDialogLineProperty("Net Lobby Text", CFieldAccess::Of(&C::m_netLobbyText),
                                          CFieldAccess::Of(&C::m_netLobbyScript)));
  p.AddDescriptor(new CLenientEnumProperty("Music/Briefing Music", CFieldAccess::Of(&C::m_briefingMusic),
                                           &GetMissionMusicList, CMissionMusicList::kNoneName, 0));
  p.AddDescriptor(new CLenientEnumProperty("Music/Debriefing Music", CFieldAccess::Of(&C::m_debriefingMusic),
                                           &GetMissionMusicList, CMissionMusicList::kNoneName, 0));
  p.AddDescriptor(new CLenientEnumProperty("Music/Primary Song", CFieldAccess::Of(&C::m_primarySong),
                                           &GetMissionMusicList, CMissionMusicList::kNoneName, 0));
  p.Array("Music/Random Song", &C::m_randomSongs, EnumElement("Random Song", &GetMissionMusicList));
}

void CMissionDescription::SetNetLobbyScript(int script)
{
  m_netLobbyScript = script;
  // The text is an index into the script's lines; kept from the previous script, it would pick an
  // unrelated line.
  m_netLobbyText = 0;
}

// Looks only at the list of starters; the override flag and the maximum number of members play no
// part in the answer.
bool CMissionDescription::IsInStartTeam(int rosterIndex) const
{
  for (std::uint32_t i = 0; i < m_whoShouldStart.GetCount(); ++i) {
    if (m_whoShouldStart[i] == rosterIndex) {
      return true;
    }
  }
  return false;
}

namespace
{
// Order and duplicates are kept, and the result is a copy, so changing it leaves the mission as it
// was.
std::vector<int> ItemIndices(const TArray<std::int32_t>& items)
{
  std::vector<int> indices;
  for (std::uint32_t i = 0; i < items.GetCount(); ++i) {
    indices.push_back(items[i]);
  }
  return indices;
}
} // namespace

std::vector<int> CMissionDescription::GetNeededItems() const
{
  return ItemIndices(m_neededItems);
}

std::vector<int> CMissionDescription::GetRecommendedItems() const
{
  return ItemIndices(m_recommendedItems);
}

void CMissionDescription::ShuffleRandomSongs(CRandom& random)
{
  const std::uint32_t count = m_randomSongs.GetCount();
  if (count == 0) {
    return;
  }
  // The position is one past the song last handed out, so position 3 means entry 2 of the order
  // was the last. At position 0 nothing has been handed out from this order, and there is no
  // repeat to avoid.
  const bool heardBefore = m_songPosition > 0 && m_songPosition <= static_cast<int>(m_songOrder.size());
  const std::int32_t last = heardBefore ? m_songOrder[static_cast<std::size_t>(m_songPosition - 1)] : -1;
  // The order is rebuilt from the list, which is where changes to the list since the last shuffle
  // are taken in. Taking the address of entry 0 relies on the early return for an empty list.
  m_songOrder.assign(&m_randomSongs[0], &m_randomSongs[0] + count);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Entries only change places, so the new order holds the same songs as the list and one round
    // plays them all.
    std::swap(m_songOrder[i], m_songOrder[random.RandomInt(count)]);
  }
  // Keeps a song from playing twice in a row across two rounds: after a last song 5, the order 5,
  // 8, 2 becomes 2, 8, 5. With a single song the swap changes nothing and the song repeats.
  if (heardBefore && m_songOrder.front() == last) {
    std::swap(m_songOrder.front(), m_songOrder.back());
  }
  m_songPosition = 0;
}

int CMissionDescription::NextRandomSongIndex(CRandom& random)
{
  if (m_randomSongs.GetCount() == 0) {
    return -1;
  }
  // With three songs, three calls use positions 0 to 2, and the fourth finds position 3 and
  // shuffles again. An order not made yet is empty, so every position is outside it and leads here
  // as well.
  if (m_songPosition < 0 || m_songPosition >= static_cast<int>(m_songOrder.size())) {
    ShuffleRandomSongs(random);
  }
  // The list is not empty here, so a shuffle has left at least one entry. The position moves on
  // after the read, which is what lets the next shuffle find the last song.
  return m_songOrder[static_cast<std::size_t>(m_songPosition++)];
}

const char* CMissionDescription::NextRandomSong()
{
  // Draws from the shared random generator; the result is null when the mission lists no random
  // songs, so callers have to check it.
  const int index = NextRandomSongIndex(GetSharedRandom());
  return index >= 0 ? GetMissionMusicList()->GetName(index) : nullptr;
}

void CMissionDescription::ReadUnknownKey(const char* key, const char* value, CTextObjectFile& file)
{
  // Each older key has several accepted spellings, compared without regard to case. The keys
  // Script A, Line x, Script B, Line y give two lines, A with x and B with y. A spelling dropped
  // from these tests would fall through to the base class.
  if (EqualsNoCase(key, "Script") || EqualsNoCase(key, "Briefing Script")) {
    m_briefingScript.AddLegacyScript(value);
  } else if (EqualsNoCase(key, "Line") || EqualsNoCase(key, "Briefing Text") || EqualsNoCase(key, "Brefing Text")) {
    m_briefingScript.AddLegacyLine(value);
  } else if (EqualsNoCase(key, "Debriefing Script")) {
    // The debriefing keys fill a separate script object, so they may stand between briefing keys
    // without disturbing the line being built there.
    m_debriefScript.AddLegacyScript(value);
  } else if (EqualsNoCase(key, "Debriefing Text")) {
    m_debriefScript.AddLegacyLine(value);
  } else {
    CPersistentObject::ReadUnknownKey(key, value, file);
  }
}

namespace
{
std::vector<int> CopyIndices(const TArray<std::int32_t>& array)
{
  std::vector<int> indices;
  for (std::uint32_t i = 0; i < array.GetCount(); ++i) {
    indices.push_back(array[i]);
  }
  return indices;
}
} // namespace

// The whole list is returned, even when it is longer than the maximum number of members to start.
std::vector<int> CMissionDescription::GetStartTeam() const
{
  return CopyIndices(m_whoShouldStart);
}

std::vector<int> CMissionDescription::GetTemporaryItems() const
{
  return CopyIndices(m_temporaryItems);
}
