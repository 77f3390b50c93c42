#pragma once
// One headless game for the targets that need the running game (the packet
// receive paths): made once, with the host's own player (network id 0) and a
// client player (network id 1) whose packets carry every message type the
// game registers.

class COrvane;

COrvane& FuzzGame();
