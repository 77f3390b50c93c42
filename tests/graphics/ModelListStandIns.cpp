// The graphics suite links no sound, rules or scripting: a model's
// enumerations find their lists by title, so this suite registers stand-ins
// holding the defaults those subsystems' lists start with.

#include "core/FileList.h"
#include "core/NamedList.h"

#include <initializer_list>

namespace
{

void StandIn(const char* title, CDynamicNameList& list, std::initializer_list<const char*> entries)
{
  for (const char* entry : entries) {
    list.Add(entry, nullptr);
  }
  GetNamedListRegistry().Add(title, &list, 0);
}

CDynamicNameList g_sounds;
CDynamicNameList g_damageTypes;
CDynamicNameList g_surfaceTypes;
CDynamicNameList g_dialogScripts;

const bool kStandInsRegistered =
    (StandIn("Sounds", g_sounds, {"Error.wav"}), StandIn("Damage Types", g_damageTypes, {"!None"}),
     StandIn("Surface Types", g_surfaceTypes, {"!None"}),
     StandIn("Dialog Scripts", g_dialogScripts, {"Dialog Script", "Model Descriptions"}), true);

} // namespace
