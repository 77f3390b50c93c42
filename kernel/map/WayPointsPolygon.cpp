/*
 * Turns a free-range polygon into inert scenery with its own priority setting. Declaring the
 * properties zeroes the flags of the inherited settings listed here, then adds the priority
 * choice. A reset runs the base class first and clears the play flags afterwards, and an update
 * ends the polygon's life.
 */
#include "kernel/map/WayPointsPolygon.h"

#include "core/ClassInfo.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"

#include <cstring>

namespace
{
// Inherited settings that mean nothing on a way-points polygon: hidden so
// that "Insertion Priority" is the one setting an editor shows.
const char* const kHiddenSettings[] = {"Name",
                                       "Child List",
                                       "Visible",
                                       "Is Collidable",
                                       "Active",
                                       "Half Height",
                                       "Full Height",
                                       "Occludes Sound",
                                       "Stationary",
                                       "Is Temporarily Excluded",
                                       "Is Marked For Deletion",
                                       "Activity",
                                       "Category",
                                       "Has Hit Points",
                                       "Broadcaster",
                                       "Current Target"};

CNamedList* InsertionPriorityList()
{
  static const SNamedRecord records[] = {{CWayPointsPolygon::InsertionPrimary, "Primary", nullptr},
                                         {CWayPointsPolygon::InsertionSecondary, "Secondary", nullptr},
                                         {0, nullptr, nullptr}};
  // Both statics last until the program ends, so the returned pointer stays valid and the caller
  // does not own it.
  static CRecordTableList list(records);
  return &list;
}
} // namespace

IMPLEMENT_PERSISTENT(CWayPointsPolygon, 2.0f, CFreeRangePoly)

void CWayPointsPolygon::DeclareProperties(CPropertyBuilder<CWayPointsPolygon>& p)
{
  CClassInfo& info = p.Info();
  for (std::uint32_t i = 0; i < info.GetPropertyCount(); ++i) {
    CProperty* inherited = info.GetProperty(i);
    for (const char* hidden : kHiddenSettings) {
      const char* alternate = inherited->GetAlternateName();
      // Either name of a setting can match, and case matters. The alternate name may be null, so
      // it is tested before strcmp sees it.
      if (std::strcmp(inherited->GetName(), hidden) == 0 ||
          (alternate != nullptr && std::strcmp(alternate, hidden) == 0)) {
        inherited->SetFlags(0);
      }
    }
  }
  // The default text "Secondary" agrees with the member's initial value, 1.
  p.Enum("Insertion Priority", &CWayPointsPolygon::m_insertionPriority, &InsertionPriorityList, "Secondary");
}

void CWayPointsPolygon::ResetProperties()
{
  CFreeRangePoly::ResetProperties();
  // Must follow the base reset, so that no flag turned on there survives it.
  SetFlagsOff();
}

void CWayPointsPolygon::Update(float)
{
  Die();
}
