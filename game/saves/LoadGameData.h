#pragma once

// The game's start-up entry: builds the game object and preloads its content.
void LoadGameData();
