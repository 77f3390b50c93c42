/*
 * Keeps the process's one game handler pointer, which it does not own.
 */
#include "net/NetGameHandler.h"

namespace
{
INetGameHandler* g_handler = nullptr;
} // namespace

void SetNetGameHandler(INetGameHandler* handler)
{
  g_handler = handler;
}

INetGameHandler* GetNetGameHandler()
{
  return g_handler;
}
