#include "frontend/LoadGameOpener.h"

void OpenLoadGameScreen(CJWindow* /*window*/, CJWindow* /*returnWindow*/) {}
