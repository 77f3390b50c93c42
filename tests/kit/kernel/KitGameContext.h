/*
 * Answers a part's questions from public fields and turns its requests into counters, flags and
 * lists, so a test sets the fields, runs the part and then reads what was recorded. One layer,
 * activeLayer, stands for every player and for the only layer slot. Adding and removing parts is
 * not just recorded: it acts on the given layer at once. The object owns none of the parts, layers
 * or other objects it points to.
 */
#pragma once
// A running game as a layer's parts see it, without any game behind it: the
// categories, difficulty, clock and first player character are fields the
// test sets; the requests a part makes of the game (sounds, pauses, dialog
// lines, parts died) are recorded for the test to read. Everything else
// answers none or does nothing.

#include "kernel/GameContext.h"
#include "kernel/Layer.h"

#include <string>
#include <utility>
#include <vector>

class CKitGameContext : public CGameContext
{
public:
  struct SLayerSound {
    CLayer* layer;
    int soundIndex;
    float x;
    float y;
    int mode;
  };

  SWayPointTuning GetWayPointTuning() override
  {
    // Every distance is a multiple of the spacing, so they scale together: a spacing of 100 would
    // give 100, 100, 199, 398 and 25.
    return {kWayPointSpacing, kWayPointSpacing, 1.99f * kWayPointSpacing, 3.98f * kWayPointSpacing,
            0.25f * kWayPointSpacing};
  }

  std::uint32_t GetPlayerCategoryMask() const override { return playerMask; }
  std::uint32_t GetEnemyCategoryMask() const override { return enemyMask; }
  std::uint32_t GetTeamMemberCategoryMask() const override { return teamMemberMask; }
  std::uint32_t GetDeadBodiesCategoryMask() const override { return deadBodiesMask; }
  std::uint32_t GetImmuneToPsycheDisplacementCategoryMask() const override { return immuneMask; }
  std::uint32_t GetSelectableCategoryMask() const override { return selectableMask; }

  float GetMoveNoiseModifier(int) const override { return 1.0f; }
  float GetSurfaceMaxDistance(int) const override { return 100.0f; }
  int GetDifficulty() override { return difficulty; }

  // Time moves only when the test writes the field; pausing the game does not affect it.
  double GetClockTime() const override { return clock; }
  // The counter is a balance, not a total: two pauses and one resume leave 1, and a resume without
  // a pause leaves -1.
  void PauseGame() override { ++pauses; }
  void ResumeGame() override { --pauses; }
  CLiveState* GetSaveData() override { return saveData; }

  CLayerPart* GetFirstPlayerCharacter() override { return firstPlayerCharacter; }
  CControlMapper* GetControlMapper(int) override { return nullptr; }
  int MapMouseButton(int button) override { return button; }
  void SelectTeamMember(CLayerPart*, bool, bool, bool, bool, int) override {}
  void SetFlaggedPartsValue(CAIMessage&) override {}
  CNetPacket* GetPacketToPlayer(int) override { return nullptr; }

  CLayer* GetActiveLayer() override { return activeLayer; }
  CLayer* GetPlayerLayer(int) override { return activeLayer; }
  // The player index is ignored, so setting the layer for one player changes it for all of them.
  void SetPlayerLayer(CLayer* layer, int) override { activeLayer = layer; }
  CLayer* FindLayerByFileName(const char*) override { return nullptr; }
  // The null check matters while no active layer is set: a null layer would otherwise equal the
  // null field and get index 0.
  int GetLayerIndex(CLayer* layer) const override { return layer != nullptr && layer == activeLayer ? 0 : -1; }
  CLayer* GetLayerAt(int index) override { return index == 0 ? activeLayer : nullptr; }
  // Stays 1 even before a layer is set, so a loop over the slots can get null from GetLayerAt(0).
  int GetLayerSlotCount() const override { return 1; }
  void SetViewCenter(float, float, int, int) override {}
  int GetViewWidth() const override { return 0; }
  int GetViewHeight() const override { return 0; }
  bool MapFileExists(const char*) override { return false; }
  void PlaceAtSpawnPointOnPartLayer(CLayerPart*, const char*, const SFloatPair*) override {}
  void RequestRestartMap() override { restartRequested = true; }

  void AddPartToLayer(CLayerPart* part, CLayer* layer) override
  {
    if (layer != nullptr) {
      layer->AddPart(part);
    }
  }
  void RemovePartFromLayer(CLayerPart* part, CLayer* layer) override
  {
    if (layer != nullptr) {
      layer->RemovePart(part);
    }
  }
  // With a null layer nothing happens, and the part stays where it was.
  void MovePartToLayer(CLayerPart* part, CLayer* layer) override { AddPartToLayer(part, layer); }
  void OnPartAddedToLayer(CLayerPart*) override {}
  void OnPartRemovedFromLayer(CLayerPart*) override {}
  // The pointer is stored as it is, so once a part is deleted its entry must not be dereferenced.
  void OnPartDied(CLayerPart* part) override { diedParts.push_back(part); }
  void AddMinimapPoint(const SFloatPair&, CLayer*) override {}
  void RemoveMinimapPoint(const SFloatPair&, CLayer*) override {}

  // The spawning calls create nothing and answer null, so code under test runs as if no part had
  // been made.
  CLayerPart* SpawnModelAtPart(CLayer*, int, CLayerPart*, CLayerPart*, bool, float) override { return nullptr; }
  CLayerPart* CreateTemporaryEntity(CLayer*, int, float, float, int, bool, float, CLayerPart*) override
  {
    return nullptr;
  }
  CLayerPart* SpawnModelAt(CLayer*, int, const SFloatPair&, int, bool, float) override { return nullptr; }
  void SendLayerSound(CLayer* layer, int soundIndex, const SFloatPair& point, int mode) override
  {
    // The coordinates are copied, so the caller's point may go away after the call; the layer
    // stays a plain pointer.
    layerSounds.push_back({layer, soundIndex, point.x, point.y, mode});
  }
  // A null text is recorded as an empty string, since a std::string cannot be built from null, and
  // the call still counts. Message lines, printed messages and Omnivex texts share this one list
  // in call order.
  void AddMessageLine(const char* text, int, float) override { messages.emplace_back(text != nullptr ? text : ""); }
  void PrintMessage(const char* text) override { messages.emplace_back(text != nullptr ? text : ""); }

  void SendDialogLine(int, int line, int, int, int) override { dialogLines.push_back(line); }
  void SendOmnivexTextToPlayer(const char* text, int) override { messages.emplace_back(text != nullptr ? text : ""); }
  void SelectListForPlayer(const std::vector<CLayerPart*>&, int) override {}
  void SendMenuText(const char* text, bool mode) override { menuTexts.push_back({text != nullptr ? text : "", mode}); }
  CJWindow* GetDialogWindow() override { return nullptr; }
  // Kept for the test to read; the process stays the test's.
  void SetActiveProcess(CGameScriptManager* process) override { activeProcess = process; }

  // With the masks at 0 no category bit is set, so a test that depends on a category must set its
  // mask first.
  std::uint32_t playerMask = 0;
  std::uint32_t enemyMask = 0;
  std::uint32_t teamMemberMask = 0;
  std::uint32_t deadBodiesMask = 0;
  std::uint32_t immuneMask = 0;
  std::uint32_t selectableMask = 0;
  int difficulty = 2;
  double clock = 0.0;
  CLiveState* saveData = nullptr;
  CLayerPart* firstPlayerCharacter = nullptr;
  CLayer* activeLayer = nullptr;
  CGameScriptManager* activeProcess = nullptr;

  int pauses = 0;
  bool restartRequested = false;
  std::vector<CLayerPart*> diedParts;
  std::vector<SLayerSound> layerSounds;
  std::vector<int> dialogLines;
  std::vector<std::string> messages;
  std::vector<std::pair<std::string, bool>> menuTexts;
};
