#pragma once
// The name of the file the loaders are reading, named in their error
// messages. Only the map loader sets it so far; the file layer's own opens
// do not.

void SetLastFileOpened(const char* name);
const char* GetLastFileOpened();
