// The running game hears of the parts of its layers: the layer game's side
// of the part hooks (the part's own behaviour is tested with the kernel).

#include "kit/kernel/LayerPartTestParts.h"

#include "kernel/Layer.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

class CHookRecordingGame : public CLayerGame
{
public:
  void OnPartAddedToLayer(CLayerPart* part) override { m_log.push_back(part->GetName() + std::string(" added")); }
  void OnPartRemovedFromLayer(CLayerPart* part) override { m_log.push_back(part->GetName() + std::string(" removed")); }
  void OnPartDied(CLayerPart* part) override { m_log.push_back(part->GetName() + std::string(" died")); }
  Log m_log;
};

TEST(LayerPartGameHooksTest, TheRunningGameHearsOfItsParts)
{
  CHookRecordingGame game;
  // The game hears of the parts of the layers that run in its context.
  CLayer layer;
  layer.SetGameContext(&game);
  CTestPart part;
  part.SetName("Crate");
  part.SetLayer(&layer);
  part.OnAddedToLayer();
  part.Die();
  part.OnRemovedFromLayer();
  part.SetLayer(nullptr);
  EXPECT_EQ(game.m_log, (Log{"Crate added", "Crate died", "Crate removed"}));
}
} // namespace
