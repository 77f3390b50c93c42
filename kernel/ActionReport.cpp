/*
 * Turns an error met while running content into at most two debug messages: the text as given,
 * then one line of whatever context is known. That line is built in a fixed buffer on the stack,
 * each labelled piece appended behind the last.
 */
#include "kernel/ActionReport.h"

#include "core/ClassInfo.h"
#include "core/GameApplication.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr std::size_t kContextSize = 1024;

// Appends "<label><text>" within the buffer, cutting what does not fit.
void AppendLabelled(char* buffer, const char* label, const char* text)
{
  // The terminator is not counted in used, so at least 1 byte is left for it: with 1000 bytes
  // used, 24 remain, which is room for 23 more characters.
  const std::size_t used = std::strlen(buffer);
  std::snprintf(buffer + used, kContextSize - used, "%s%s", label, text);
}

bool HasName(const CLayerPart* part)
{
  return part != nullptr && part->GetName() != nullptr && part->GetName()[0] != '\0';
}
} // namespace

void ReportActionError(const char* message, const char* targetName, const CLayerPart* targetPart,
                       const CLayerPart* triggerPart, const CLayerPartAI* triggerAI, const CAction* action, bool show)
{
  if (!show) {
    return;
  }
  SendDebugMessage(message);
  char context[kContextSize] = {};
  if (targetName != nullptr && targetName[0] != '\0') {
    AppendLabelled(context, "Target Name:", targetName);
  }
  if (HasName(targetPart)) {
    AppendLabelled(context, "  Target name:", targetPart->GetName());
  }
  if (HasName(triggerPart)) {
    AppendLabelled(context, "  Trigger name:", triggerPart->GetName());
  }
  if (triggerAI != nullptr) {
    AppendLabelled(context, "  Trigger AI:", triggerAI->GetClassInfo()->GetDisplayName());
  }
  if (action != nullptr) {
    AppendLabelled(context, "  Action:", action->GetClassInfo()->GetDisplayName());
  }
  if (context[0] != '\0') {
    SendDebugMessage(context);
  }
}
