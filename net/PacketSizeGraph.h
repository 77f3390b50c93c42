#pragma once
// The debug graph of packet sizes: every call records the packet's present
// size and draws the last sizes as bars along the frame's bottom edge, one
// pixel of height per 8 bytes, so a growing view message shows at a glance.

#include <cstddef>

class CFrameInterface;
class CNetPacket;

void DrawPacketSizeGraph(const CNetPacket& packet, CFrameInterface* frame);
// The sizes recorded so far, oldest first (tests).
std::size_t GetPacketSizeGraphSample(std::size_t age);
// True while every recorded size is 0: the graph draws nothing, and another
// empty packet leaves it so.
bool IsPacketSizeGraphEmpty();
