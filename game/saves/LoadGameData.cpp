#include "game/saves/LoadGameData.h"

#include "core/FileHandle.h"
#include "frontend/screens/LoadingPictures.h"
#include "game/Orvane.h"
#include "net/EnetNetSession.h"
#include "net/NetSessionSettings.h"

#include <memory>

void LoadGameData()
{
  auto* loadingPictures = new CLoadingPictures();
  COrvane* game = new COrvane(loadingPictures);
  // Deleted by the window procedure when the game ends.
  BeginLogSection("Load Game Data");
  game->Preload(loadingPictures);
  EndLogSection();
  // The program plays on the network session (idle until a game is hosted
  // or joined); test programs keep the in-process one.
  auto session = std::make_unique<CEnetNetSession>(nullptr);
  CNetSessionSettings::Read().ApplyTo(*session);
  game->SetNetSession(std::move(session));
  // The preload's last step opened the main menu; play begins from there.
  delete loadingPictures;
}
