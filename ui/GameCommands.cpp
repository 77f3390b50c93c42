/*
 * Holds two constant tables that share one numbering: a row's position in the first is its command
 * index, and the second lists those same indexes in another order. Moving, adding or removing a
 * row shifts the later indexes, so the second table and the count in the header have to change
 * with it. The header's extern declarations are what make these const arrays visible to other
 * sources.
 */
#include "ui/GameCommands.h"

namespace
{
// Bits 3 and 4 of the mouse mask, so 8 and 16; being separate bits, they can be combined in one
// mask.
constexpr std::uint32_t kWheelDown = 1u << 3;
constexpr std::uint32_t kWheelUp = 1u << 4;
} // namespace

// "Inventory Next" has both key 27 and a wheel bit. A row with key 0 and mask 0 names neither a
// key nor a mouse bit.
const SGameCommand kGameCommands[kGameCommandCount] = {
    {"General", "Pause", 1, 28, 0},
    {"Inventory", "Inventory Next", 1, 27, kWheelDown},
    {"Inventory", "Inventory Prev", 1, 26, kWheelUp},
    {"General", "Select Entire Team", 1, 30, 0},
    {"Movement", "Scroll Map Left", 2, 331, 0},
    {"Movement", "Scroll Map Right", 2, 333, 0},
    {"Movement", "Scroll Map Up", 2, 328, 0},
    {"Movement", "Scroll Map Down", 2, 336, 0},
    {"General", "Cancel Orders", 1, 14, 0},
    {"General", "Cycle Movement", 1, 45, 0},
    {"General", "Skip In-game Movie", 1, 57, 0},
    {"Movement", "Run", 1, 19, 0},
    {"Movement", "Crouch", 1, 46, 0},
    {"Movement", "Walk", 1, 17, 0},
    {"General", "Toggle Vision Cones", 1, 47, 0},
    {"General", "Toggle Sound Cones", 1, 31, 0},
    {"General", "Cycle Vision Cones", 1, 15, 0},
    {"Weapons", "Pulvar", 1, 25, 0},
    {"Weapons", "Concussion Grenade", 1, 34, 0},
    {"Weapons", "Neural Disruptor", 1, 49, 0},
    {"Inventory", "Vialor", 1, 35, 0},
    {"Weapons", "Sniper Rifle", 1, 33, 0},
    {"Weapons", "Tolvan Nerve Pinch", 1, 37, 0},
    {"Inventory", "Enhanced Mind Vorth", 1, 32, 0},
    {"Weapons", "EMP Grenade", 1, 18, 0},
    {"Inventory", "Cloaking Band", 1, 0, 0},
    {"Inventory", "Medical Omnivex", 1, 0, 0},
    {"Inventory", "Omnivex", 1, 0, 0},
    {"Weapons", "Audio Decoy", 1, 0, 0},
    {"Weapons", "Holographic Projector", 1, 0, 0},
    {"Inventory", "Extractor", 1, 0, 0},
    {"Weapons", "Herbal Paralysis", 1, 0, 0},
    {"Inventory", "Herbal Healing", 1, 0, 0},
    {"Inventory", "Stasis Field Generator", 1, 0, 0},
    {"Inventory", "Teleportation Brig", 1, 0, 0},
    {"Inventory", "Brig Controller", 1, 0, 0},
    {"Weapons", "Pulvar Rifle", 1, 0, 0},
    {"Weapons", "Proximity Mines", 1, 0, 0},
    {"Weapons", "Remote Mines", 1, 0, 0},
    {"Inventory", "Engineering Tech Kit", 1, 0, 0},
    {"Inventory", "Computer Systems", 1, 0, 0},
    {"Inventory", "Security Systems", 1, 0, 0},
    {"General", "Chat (Network Only)", 1, 20, 0},
    {"General", "Display Objectives", 1, 24, 0},
    {"General", "Toggle Minimap", 1, 50, 0},
    {"General", "Zoom In", 2, 78, 0},
    {"General", "Zoom Out", 2, 74, 0},
    {"General", "Zoom Reset", 2, 55, 0},
};

// A permutation of 0 to 47, each index once. It begins 13, 11, 12, which are Walk, Run and Crouch.
const int kGameCommandDefineOrder[kGameCommandCount] = {13, 11, 12, 4,  5,  6,  7,  0,  14, 15, 16, 9,  8,  42, 3,  10,
                                                        43, 44, 45, 46, 47, 1,  2,  20, 23, 25, 27, 26, 30, 32, 33, 34,
                                                        35, 39, 40, 41, 17, 21, 18, 24, 19, 36, 37, 38, 28, 29, 22, 31};
