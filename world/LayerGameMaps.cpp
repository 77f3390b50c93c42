// The layer game's layers and maps: the layer holder's operations, loading a
// map into a layer, the preparation of every loaded part, switching a
// player's layer, new games, saved games and the placing of characters.

#include "world/LayerGame.h"

#include "core/ClassRegistry.h"
#include "core/ContentLoadScope.h"
#include "core/ContentLog.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/LastFileOpened.h"
#include "core/ObjectBinary.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "core/TempList.h"
#include "core/TextObjectFile.h"
#include "graphics/Model.h"
#include "kernel/AIBase.h"
#include "kernel/Action.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/ReceivedViewParts.h"
#include "kernel/map/ChildList.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/TeamInfo.h"
#include "kernel/map/WayPointsPolygon.h"
#include "kernel/messages/LayerViewMessage.h"
#include "ui/OnScreenTextList.h"
#include "world/LayerGameHooks.h"
#include "world/LayerGameMessages.h"

#include <string>

namespace
{

constexpr const char* kMapFolder = "Levels";
constexpr const char* kMapExtension = ".qop";
// PlaceAtSpawnPoint does not search for a part of this name; it starts from the point (0, 0) and
// adds the offset, if there is one.
constexpr const char* kOriginSpawnName = "$0,0";
constexpr const char* kWayPointPolygonName = "add to way points";

bool IsAbsolutePath(const char* path)
{
  // A leading slash, a leading backslash or a colon as second character, as in "C:/maps", counts
  // as absolute. The first character is tested before the second is read, so an empty string is
  // not read past its end.
  return path != nullptr && (path[0] == '/' || path[0] == '\\' || (path[0] != '\0' && path[1] == ':'));
}

std::string WithoutExtension(const char* name)
{
  std::string text = name != nullptr ? name : "";
  // The text is cut at its last dot, whatever follows it: "town.qop" becomes "town", but "town.v2"
  // also becomes "town". Map names given without their extension must therefore hold no dot.
  const std::size_t dot = text.rfind('.');
  if (dot != std::string::npos) {
    text.resize(dot);
  }
  return text;
}

} // namespace

// --- Holder operations ---

CLayerPart* CLayerGame::GetFirstPlayerCharacter()
{
  return m_playerList.GetAt(0);
}

void CLayerGame::AddLayer(CLayer* layer)
{
  m_layerHolder.Add(layer);
}

CLayer* CLayerGame::FindLayerByFileName(const char* name)
{
  // Only the wanted name loses its extension, and case is ignored, so "Town.qop" finds a layer
  // whose stored name is "town".
  const std::string wanted = WithoutExtension(name);
  for (int i = 0; i < m_layerHolder.GetCount(); ++i) {
    CLayer* layer = m_layerHolder.GetAt(i);
    if (layer != nullptr && EqualsNoCase(wanted, layer->GetPartialFileName())) {
      return layer;
    }
  }
  return nullptr;
}

CLayerPart* CLayerGame::FindPartByName(const char* name)
{
  for (int i = 0; i < m_layerHolder.GetCount(); ++i) {
    CLayer* layer = m_layerHolder.GetAt(i);
    // The layers are searched in slot order and the first one with a match wins; empty slots and
    // layers without a grid are passed over.
    if (layer == nullptr || layer->GetGrid() == nullptr) {
      continue;
    }
    CTempList parts;
    BorrowTempList(parts);
    layer->GetGrid()->FindByName(*parts, name, 0, LayerPartMarkedForDeletion, 0);
    if (parts->GetCount() > 0) {
      return parts->GetPartAs<CLayerPart>(0);
    }
  }
  return nullptr;
}

void CLayerGame::MovePartToLayer(CLayerPart* part, CLayer* layer)
{
  CLayer* current = part->GetLayer();
  // A part already on the layer is left alone. Either layer may be null, since the two helpers
  // ignore null: a part on no layer is just added, and a null target just takes it off.
  if (current != layer) {
    RemovePartFromLayer(part, current);
    AddPartToLayer(part, layer);
  }
}

void CLayerGame::MakeMapPath(const char* name, CLayer*, std::string& out)
{
  // "town" and "town.qop" both give "Levels/town.qop". The layer argument has no effect on the
  // path.
  out = std::string(kMapFolder) + "/" + WithoutExtension(name) + kMapExtension;
}

void CLayerGame::GetActiveMapPath(std::string& out)
{
  // Without an active layer the string is left as it was, so a caller that tests for an empty
  // result must pass in an empty string.
  if (CLayer* layer = GetActiveLayer()) {
    MakeMapPath(layer->GetPartialFileName(), layer, out);
  }
}

bool CLayerGame::MapFileExists(const char* name)
{
  std::string path;
  MakeMapPath(name, nullptr, path);
  return FileExists(path.c_str(), 0);
}

CLayer* CLayerGame::LoadLayer(const char* name, CLayer* hint)
{
  std::string path;
  MakeMapPath(name, hint, path);
  // The layer is not in the holder yet: a failed load deletes it here, and after a good one the
  // caller has to hand it on, usually through SetPlayerLayer.
  auto* layer = new CLayer(m_viewFrame.get());
  if (!LoadMap(layer, path.c_str(), name)) {
    delete layer;
    return nullptr;
  }
  return layer;
}

CLayer* CLayerGame::LoadLayerForAllPlayers(const char* name, CLayer* hint)
{
  CLayer* layer = LoadLayer(name, hint);
  // A failed load passes null on, which leaves all players without a layer.
  SetPlayerLayer(layer, -1);
  return layer;
}

void CLayerGame::SetPlayerLayer(CLayer* layer, int player)
{
  CPlayerViewTable* table = GetPlayerViewTable();
  // A negative player number means all players. Each is set by its own call with an index from 0
  // up, so the recursion goes one level deep.
  if (player < 0) {
    for (int i = 0; i < table->GetCount(); ++i) {
      SetPlayerLayer(layer, i);
    }
    return;
  }
  CPlayerViewRecord* record = table->GetAt(player);
  if (record == nullptr) {
    return;
  }
  // Add gives the slot that the player's record keeps, and -1 stands for no layer. The same layer
  // comes through here once for each player and again on repeated calls, so this relies on Add
  // answering for a layer it already holds.
  record->layerIndex = layer != nullptr ? m_layerHolder.Add(layer) : -1;
  if (player == 0 && layer != nullptr) {
    layer->MakeAudible();
  }
}

bool CLayerGame::LoadMap(CLayer* layer, const char* path, const char* name)
{
  SetLastFileOpened(path);
  layer->SetPartialFileName(name);
  // The layer runs in this game from its first part on.
  layer->SetGameContext(this);
  const bool absolute = IsAbsolutePath(path);
  CTextObjectFile file;
  if (!file.Open(path, kOpenRead | kOpenInMemory, absolute)) {
    return false;
  }
  // The map's custom keys go to this game's hook. A damaged map fails this
  // load with one message; the caller keeps the game as it was.
  bool loaded = false;
  {
    CContentLoadScope damage((std::string("the map \"") + path + "\"").c_str());
    RunAsCurrentGame([&] { loaded = LoadLayerFromStream(layer, file, absolute); });
    // The scope is asked even when the reader returned true, because damage noted during the read
    // also fails the load. This has to happen inside the block, while the scope still exists.
    if (damage.Failed()) {
      LogContentProblem(path, damage.Describe().c_str());
      return false;
    }
  }
  if (!loaded) {
    // The reader found the damage itself: the log says which map and what.
    if (const char* error = layer->GetRecord().GetReadError()) {
      LogContentProblem(path, error);
    }
    return false;
  }
  layer->ClearHasBegun();
  return true;
}

bool CLayerGame::LoadLayerFromStream(CLayer* layer, CTextObjectFile& file, bool)
{
  // Reading the layer may open other files and change the last file's name, so the map's name is
  // kept here and put back after the read.
  const std::string lastFile = GetLastFileOpened();
  layer->SetGameContext(this);
  if (!layer->LoadFromText(file)) {
    return false;
  }
  m_inPlay = 1;
  SetLastFileOpened(lastFile.c_str());
  if (layer->GetGrid() != nullptr) {
    // The parts are gathered into a list before the loop because preparing one can add a part to
    // the layer and take another out. A polygon added on the way is not in the list and gets no
    // preparation of its own.
    CObjectPointerList parts;
    layer->GetGrid()->Query(parts, nullptr, ShapeKindFullBounds, 0, 0, 0);
    for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
      PreparePartAfterLoad(layer, parts.GetPartAs<CLayerPart>(i));
    }
  }
  // Replaced polygons are deleted only now, since the list above still pointed at them during the
  // loop.
  DeleteReplacedPolygons();
  if (IsNetworkClient()) {
    layer->KillHostOwnedParts();
  }
  return true;
}

void CLayerGame::DeleteReplacedPolygons()
{
  for (CLayerPart* part : m_replacedPolygons) {
    delete part;
  }
  // Without this the next load would delete the same polygons again.
  m_replacedPolygons.clear();
}

void CLayerGame::PreloadMap(CLayer* layer)
{
  if (layer == nullptr) {
    return;
  }
  layer->AfterLoad();
  // The action is taken out of the record and deleted after its run, so it runs once for a loaded
  // map. AfterLoad comes first, so the action meets a layer that has finished loading.
  if (CAction* action = layer->GetRecord().TakeFirstLoadAction()) {
    CAction::RunForObject(action, layer, nullptr, nullptr, nullptr, &layer->GetRecord());
    delete action;
  }
  if (CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0)) {
    SendSimpleMessage(GetMapReadyMessage(), record->playerToHost);
  }
}

// --- Preparation of a loaded part ---

namespace
{

// A free-range polygon is prepared here and nothing more: a way-point
// polygon loses the flags it never has in play, and one named "add to way
// points" is replaced by a way-point polygon with its properties (the old
// part is taken out of the layer). False for every other part.
bool PrepareFreeRangePolygon(CLayer* layer, CLayerPart* part, std::vector<CLayerPart*>& replaced)
{
  auto* freeRange = dynamic_cast<CFreeRangePoly*>(part);
  if (freeRange == nullptr) {
    return false;
  }
  // This test comes before the name test, so a polygon that already is a way-point polygon is not
  // replaced, even if it has the special name.
  if (auto* wayPoints = dynamic_cast<CWayPointsPolygon*>(part)) {
    wayPoints->SetFlagsOff();
    return true;
  }
  if (CompareNoCase(part->GetName(), kWayPointPolygonName) != 0) {
    return true;
  }
  auto* polygon = new CWayPointsPolygon();
  polygon->CopyPropertiesFrom(*part);
  polygon->SetFlagsOff();
  // The new polygon goes in before the old one comes out. If the layer refuses it, the old part
  // simply stays, and the answer is still true because the part was a free-range polygon.
  if (!layer->AddPart(polygon)) {
    delete polygon;
    return true;
  }
  layer->RemovePart(part);
  replaced.push_back(part);
  return true;
}

void RemoveModelAIsHeldTwice(CEntityBase* entity, CModel* model)
{
  for (std::uint32_t i = 0; i < model->GetActivityCount(); ++i) {
    CPersistentObject* shared = model->GetActivity(i);
    if (shared == nullptr) {
      continue;
    }
    for (std::uint32_t slot = 0; slot < entity->GetAICount(); ++slot) {
      CAIBase* ai = entity->GetAI(slot);
      // An AI of the entity is a duplicate when it has the class of one of the model's activities
      // but is a different object. The shared object itself is kept.
      if (ai != nullptr && ai != shared && ai->GetClassInfo() == shared->GetClassInfo()) {
        entity->RemoveAndDeleteAI(ai);
        // The removal changes the AI list being walked, so the search stops here; one activity
        // removes at most one AI.
        break;
      }
    }
  }
}

void AdoptFromDefaultEntity(CEntityBase* entity, CModel* model)
{
  auto* defaultEntity = dynamic_cast<CLayerPart*>(model->GetDefaultEntity());
  if (defaultEntity == nullptr) {
    return;
  }
  // The default entity's children are used only when the entity has no child list of its own. They
  // are cloned, so entities that share a model do not share children.
  if (defaultEntity->GetChildList() != nullptr && entity->GetChildList() == nullptr) {
    const CChildList* source = defaultEntity->GetChildList();
    for (std::uint32_t i = 0; i < source->GetCount(); ++i) {
      if (CLayerPart* child = source->GetChild(i)) {
        entity->AddChild(static_cast<CLayerPart*>(child->Clone()));
      }
    }
  }
  // Doors are AIs of a higher folder, found by their class name.
  const CClassInfo* door = CClassRegistry::Get().FindClass("CDoorAI");
  // In a program where the door class is not registered there is nothing to copy.
  if (door == nullptr) {
    return;
  }
  CAIBase* defaultDoor = defaultEntity->FindAI(door, false);
  // A door AI the entity already has is kept, and the default one is not added beside it.
  if (defaultDoor != nullptr && entity->FindAI(door, false) == nullptr) {
    entity->AddAI(static_cast<CAIBase*>(defaultDoor->Clone()));
  }
}

} // namespace

void CLayerGame::PreparePartAfterLoad(CLayer* layer, CLayerPart* part)
{
  part->StoreHomePosition();
  if (CompareNoCase(part->GetName(), "UnNamed") == 0) {
    part->SetName(nullptr);
  }
  part->AdoptLegacyAIs();
  // The old patrol AI (a higher folder's, found by name) marks its part an enemy.
  const CClassInfo* oldPatrol = CClassRegistry::Get().FindClass("COldBadPatrolAI");
  if (oldPatrol != nullptr && part->FindAI(oldPatrol, false) != nullptr) {
    part->SetFlags(GetEnemyCategoryMask());
  }
  // From here on the part may already be out of the layer and waiting to be deleted, so nothing
  // more may be done with it.
  if (PrepareFreeRangePolygon(layer, part, m_replacedPolygons)) {
    return;
  }
  auto* entity = dynamic_cast<CEntityBase*>(part);
  CModel* model = entity != nullptr ? entity->GetModel() : nullptr;
  if (model == nullptr) {
    return;
  }
  // Duplicates are removed before the default entity's AIs are copied. In the other order a door
  // AI just cloned could match a model activity of the same class and be removed again.
  RemoveModelAIsHeldTwice(entity, model);
  AdoptFromDefaultEntity(entity, model);
  entity->PrepareAfterLoad(model);
}

// --- Characters ---

void CLayerGame::RemovePartFromLayer(CLayerPart* part, CLayer* layer)
{
  if (layer != nullptr) {
    layer->RemovePart(part);
  }
}

void CLayerGame::AddPartToLayer(CLayerPart* part, CLayer* layer)
{
  if (layer != nullptr) {
    layer->AddPart(part);
  }
}

void CLayerGame::TakePlayerCharactersFromLayer(CLayer* layer, std::vector<CLayerPart*>& out)
{
  out.clear();
  for (std::uint32_t i = 0; i < m_playerList.GetCount(); ++i) {
    CLayerPart* character = m_playerList.GetAt(i);
    // Only characters standing on this layer are taken. They stay in the player list, and the
    // output list keeps their order for putting them back.
    if (character != nullptr && layer != nullptr && character->GetLayer() == layer) {
      RemovePartFromLayer(character, layer);
      out.push_back(character);
    }
  }
}

void CLayerGame::AddCharactersToLayer(CLayer* layer, const std::vector<CLayerPart*>& characters, bool tell)
{
  for (CLayerPart* character : characters) {
    AddPartToLayer(character, layer);
    if (tell) {
      character->OnEnterLayer(layer);
    }
  }
}

bool CLayerGame::SaveLayerWithoutCharacters(CLayer* layer, const char* path, std::uint32_t)
{
  // The characters are lifted off the layer while it is written, so the map file does not contain
  // them. They go back whether or not the write worked, and without OnEnterLayer, since they never
  // really left.
  TakePlayerCharactersFromLayer(layer, m_temporaryParts);
  const bool written = layer->WriteTextFile(path);
  AddCharactersToLayer(layer, m_temporaryParts, false);
  m_temporaryParts.clear();
  return written;
}

void CLayerGame::DeletePlayerCharacters()
{
  while (m_playerList.GetCount() > 0) {
    CLayerPart* character = m_playerList.GetAt(m_playerList.GetCount() - 1);
    // The entry leaves the list before the character is deleted, so the list holds no dangling
    // pointer. Working from the end keeps the remaining indices valid.
    m_playerList.RemoveAt(m_playerList.GetCount() - 1);
    if (character != nullptr) {
      RemovePartFromLayer(character, character->GetLayer());
      delete character;
    }
  }
}

void CLayerGame::DeleteAllLayers()
{
  for (int i = 0; i < m_layerHolder.GetCount(); ++i) {
    // The views must be forgotten while the layers still exist, so this loop runs before
    // DeleteAll.
    ForgetLayerViews(m_layerHolder.GetAt(i));
  }
  m_layerHolder.DeleteAll();
  // The parts the last received view created go with the maps they stood
  // on; otherwise they outlived the game and the models they draw with.
  DeleteReceivedViewParts();
}

// --- Saved games ---

bool CLayerGame::WriteSaveGame(CTextObjectFile& file, bool binary)
{
  const CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0);
  // The holder stores the layer of player 0 as the active one; ReadSaveGame takes it from there.
  // The holder is written first and the player list second, and the reader depends on that order.
  m_layerHolder.SetActiveLayerIndex(record != nullptr ? record->layerIndex : -1);
  if (binary) {
    WriteObjectBinary(&m_layerHolder, file);
    WriteObjectBinary(&m_playerList, file);
  } else {
    WriteObjectText(&m_layerHolder, file);
    WriteObjectText(&m_playerList, file);
  }
  return !file.HasWriteFailed();
}

bool CLayerGame::ReadSaveGame(CTextObjectFile& file, bool binary)
{
  // The running game is torn down before anything is read, so a load that fails has no earlier
  // game to fall back to.
  DeletePlayerCharacters();
  DeleteAllLayers();
  m_messageList->Clear();
  m_clock = 0.0;
  m_loadingScreen.ShowNextPicture();
  // The failure flag and the active index are reset, so that values from an earlier load cannot
  // pass for values of this file.
  m_layerHolder.ClearReadFailed();
  m_layerHolder.SetActiveLayerIndex(-1);
  // Damaged bytes fail this load with one message instead of ending the game.
  const std::string savedGameName = file.GetName();
  CContentLoadScope damage(("the saved game \"" + savedGameName + "\"").c_str());
  bool read = true;
  // The holder makes its layers over this game's view frame.
  RunAsCurrentGame([&] {
    if (binary) {
      read = ReadObjectBinary(&m_layerHolder, file);
    } else {
      // The text reader's result is not used here, so "read" stays true on this path; the holder's
      // failure flag and the damage scope are what can fail a text load.
      ReadObjectText(&m_layerHolder, file);
    }
  });
  read = read && !m_layerHolder.HasReadFailed() && !damage.Failed();
  // The index comes from the file: one outside the slots names no layer.
  std::int32_t active = m_layerHolder.GetActiveLayerIndex();
  // With two slots the valid values are -1, 0 and 1; a 2 or a -5 from the file becomes -1.
  if (active < -1 || active >= m_layerHolder.GetCount()) {
    active = -1;
  }
  CPlayerViewTable* table = GetPlayerViewTable();
  if (CPlayerViewRecord* record = table->GetAt(0)) {
    record->layerIndex = active;
  }
  if (active >= 0) {
    SetPlayerLayer(m_layerHolder.GetAt(active), -1);
  }
  if (read) {
    read = binary ? ReadObjectBinary(&m_playerList, file) : (ReadObjectText(&m_playerList, file), true);
    read = read && ReadSaveGameState(file, binary);
    // References are finished after the layers, the characters and the game state have been read,
    // and before the scope is asked again, so damage found in this step still fails the load.
    file.FinishReferences();
    read = read && !damage.Failed();
    m_playerList.ListenToAll();
  }
  // Being in play depends on whether there are layers, not on the result of the read.
  m_inPlay = m_layerHolder.GetCount() > 0 ? 1 : 0;
  if (m_inPlay != 0) {
    AttachViewFrame();
  }
  for (int i = 0; i < table->GetCount(); ++i) {
    CPlayerViewRecord* record = table->GetAt(i);
    // A player without a layer has the index -1, for which the holder must answer null; that
    // player's view position is left alone.
    if (CLayer* layer = m_layerHolder.GetAt(record->layerIndex)) {
      record->viewPosition = layer->GetRecord().GetViewPosition();
    }
  }
  // The scope ends with this call, so its failure is copied to a member for later use.
  m_saveReadFailure = damage.GetFailure();
  if (damage.Failed()) {
    LogContentProblem(savedGameName.c_str(), damage.Describe().c_str());
  }
  WriteReadyMessages(true);
  return read;
}

void CLayerGame::WriteReadyMessages(bool withReply)
{
  if (CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0)) {
    SendSimpleMessage(GetMapReadyMessage(), record->playerToHost);
    if (withReply) {
      SendSimpleMessage(GetReadyReplyMessage(), record->playerToHost);
    }
  }
}

// --- New game and the end of the world ---

bool CLayerGame::StartNewGame(int count, const char* mapName, const char* spawnName, const SFloatPair* offset)
{
  DeleteAllLayers();
  m_messageList->Clear();
  m_clock = 0.0;
  std::string map = mapName != nullptr ? mapName : "";
  std::string spawn = spawnName != nullptr ? spawnName : "";
  // Without a map name both the map and the spawn point come from the rules, and a spawn name
  // passed by the caller is replaced.
  if (map.empty()) {
    map = GetRulesFirstMapName();
    spawn = GetRulesFirstMapSpawnPoint();
  }
  BeginLoadingScreen();
  CLayer* layer = LoadLayer(map.c_str(), nullptr);
  if (layer == nullptr) {
    // Every later step needs a layer: the game stays out of play and says
    // which map it could not load.
    EndLoadingScreen();
    std::string path;
    MakeMapPath(map.c_str(), nullptr, path);
    ReportError("Map not loaded", ("The map \"" + path + "\" could not be loaded.").c_str());
    return false;
  }
  SetPlayerLayer(layer, -1);
  ActivateGameMode();
  DeletePlayerCharacters();
  // The characters are placed before AfterLoad and the first-load action, so both find them on the
  // layer.
  PreloadPlayers(layer, count, spawn.c_str(), offset);
  layer->AfterLoad();
  if (CAction* action = layer->GetRecord().TakeFirstLoadAction()) {
    CAction::RunForObject(action, layer, nullptr, nullptr, nullptr, &layer->GetRecord());
    delete action;
  }
  // The ready reply is held back here and sent below, once the loading screen has ended and each
  // player has the layer.
  WriteReadyMessages(false);
  EndLoadingScreen();
  // The first call reached only the players in the table at that time. If the table was empty,
  // ActivateGameMode has since added player 0, who gets the layer here.
  SetPlayerLayer(layer, -1);
  if (CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0)) {
    SendSimpleMessage(GetReadyReplyMessage(), record->playerToHost);
  }
  return true;
}

void CLayerGame::ActivateGameMode()
{
  m_gameStarted = 1;
  m_timeWithoutView = 0.0f;
  if (GetPlayerViewTable()->GetCount() == 0) {
    GetPlayerViewTable()->AddPlayer(0);
  }
}

void CLayerGame::ClearWorld(bool unloadModels)
{
  m_viewReceived = 0;
  // This stands before the early return, so models are unloaded even when no game has started.
  if (unloadModels) {
    GetModelTable().Clear();
  }
  if (m_gameStarted == 0) {
    return;
  }
  m_gameStarted = 0;
  m_inPlay = 0;
  m_messageList->Clear();
  DeleteAllLayers();
  DeletePlayerCharacters();
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int i = 0; i < table->GetCount(); ++i) {
    // The players stay in the table; only their ready and dirty marks are reset.
    table->GetAt(i)->ready = 0;
    table->GetAt(i)->viewDirty = 0;
  }
}

// --- Placing characters ---

void CLayerGame::PlacePartAtSpawn(CLayerPart* part, CLayer*, CLayerPart* spawn, const SFloatPair* offset)
{
  // The target is the spawn's centre plus the offset: a centre of (100, 50) and an offset of (10,
  // -5) give (110, 45). Without a spawn it is the offset alone, counted from (0, 0).
  SFloatPair target{0, 0};
  if (spawn != nullptr) {
    spawn->GetCenter(target);
  }
  if (offset != nullptr) {
    target.x += offset->x;
    target.y += offset->y;
  }
  part->MoveCenterTo(target.x, target.y);
  if (spawn == nullptr) {
    return;
  }
  // The part is moved first, so the spawn point's AI finds it in place. The hook is null when no
  // file has set it.
  if (auto spawnAt = GetLayerGameHooks().spawnAt) {
    spawnAt(spawn, part);
  }
}

void CLayerGame::PlaceAtSpawnPoint(CLayerPart* part, CLayer* layer, const char* spawnName, const SFloatPair* offset)
{
  // An empty name goes to the default spawn, where the offset is not used.
  if (spawnName == nullptr || spawnName[0] == '\0') {
    PlaceAtDefaultSpawn(part, layer);
    return;
  }
  if (CompareNoCase(spawnName, kOriginSpawnName) == 0) {
    PlacePartAtSpawn(part, layer, nullptr, offset);
    return;
  }
  if (layer == nullptr || layer->GetGrid() == nullptr) {
    return;
  }
  CObjectPointerList found;
  layer->GetGrid()->FindByName(found, spawnName, 0, 0, 0);
  // When no part has the name, the error is printed and the part stays where it was.
  if (found.GetCount() == 0) {
    PrintError("Could not find specified spawn point entity");
    PrintError(spawnName);
    return;
  }
  // Several parts may share one spawn name; one of them is picked at random. The list is known not
  // to be empty at this point.
  const auto index = GetSharedRandom().RandomInt(found.GetCount());
  const SFloatPair copy = offset != nullptr ? *offset : SFloatPair{0, 0};
  PlacePartAtSpawn(part, layer, found.GetPartAs<CLayerPart>(index), &copy);
}

void CLayerGame::PlaceAtSpawnPointOnPartLayer(CLayerPart* part, const char* spawnName, const SFloatPair* offset)
{
  if (part != nullptr) {
    PlaceAtSpawnPoint(part, part->GetLayer(), spawnName, offset);
  }
}

void CLayerGame::PlaceAtDefaultSpawn(CLayerPart* part, CLayer* layer)
{
  const int model = GetRulesDefaultPlayerModel();
  // A negative model index means there is no default player model to look for, and the part is
  // left where it is.
  if (layer == nullptr || layer->GetGrid() == nullptr || model < 0) {
    return;
  }
  CObjectPointerList parts;
  layer->GetGrid()->Query(parts, nullptr, ShapeKindFullBounds, 0, 0, 0);
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    auto* entity = dynamic_cast<CEntityBase*>(parts.GetPartAs<CLayerPart>(i));
    // Entities with the default player model serve as spawn points. The part itself and the
    // characters in the player list are left out, since they may have the same model.
    if (entity != nullptr && entity != part && entity->GetModelIndex() == model && m_playerList.IndexOf(entity) < 0) {
      PlacePartAtSpawn(part, layer, entity, nullptr);
    }
  }
}

// Characters carry no team index yet (they come with the entities work):
// every one takes the layer's first team entry.
void CLayerGame::PlaceAtTeamSpawnPoint(CLayerPart* character, CLayer* layer, const char* spawnName,
                                       const SFloatPair* offset)
{
  std::string name = spawnName != nullptr ? spawnName : "";
  // A name given by the caller wins over the team's. If the team entry has no name either,
  // PlaceAtSpawnPoint falls back to the default spawn.
  if (name.empty() && layer != nullptr && layer->GetRecord().GetTeamCount() > 0) {
    if (CTeamInfo* team = layer->GetRecord().GetTeam(0)) {
      name = team->GetSpawnPointName();
    }
  }
  PlaceAtSpawnPoint(character, layer, name.c_str(), offset);
}

void CLayerGame::PreloadPlayers(CLayer* layer, int count, const char* spawnName, const SFloatPair* offset)
{
  DeletePlayerCharacters();
  for (int i = 0; i < count; ++i) {
    CLayerPart* character = GetPlayerCharacter(i);
    if (character == nullptr) {
      continue;
    }
    character->SetName("Debug only player");
    OnPlayerCharacterCreated(character, i);
    // Each character enters the player list before it is placed, so PlaceAtDefaultSpawn does not
    // take it for a spawn point when the next one is placed.
    m_playerList.AddPart(character);
    if (auto startControl = GetLayerGameHooks().startPlayerControl) {
      startControl(character);
    }
    // The steps above may already have put the character on this layer; the test avoids adding it
    // twice.
    if (character->GetLayer() != layer) {
      AddPartToLayer(character, layer);
    }
    PlaceAtTeamSpawnPoint(character, layer, spawnName, offset);
  }
}
