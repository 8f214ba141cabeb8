/*
 * Builds a break scene from the content directory and prints its table's pockets, board runs and
 * spots to standard output; with no expectations, it passes whatever the numbers are.
 */
#include <cstdio>
#include "apps/voru/BreakScene.h"
#include "physics/TableDataController.h"
#include <gtest/gtest.h>
TEST(Explore, Table) {
    Voru::App::SceneSettings s; s.contentDir = VORU_CONTENT_DIR;
    Voru::App::BreakScene scene(s);
    const auto& t = scene.Table();
    for (const auto& p : t.PocketListeners)
        std::printf("pocket %d P1(%g,%g) P2(%g,%g) P3(%g,%g) P4(%g,%g) C(%g,%g,%g) r %g\n", p.id, p.P1.x,p.P1.y,p.P2.x,p.P2.y,p.P3.x,p.P3.y,p.P4.x,p.P4.y,p.HoleCenter.x,p.HoleCenter.y,p.HoleCenter.z,p.HoleRadius);
    // Only the first segment of each run is printed, so every run must hold at least one.
    for (size_t i=0;i<t.BoardListeners.size();++i){ const auto& b=t.BoardListeners[i]; std::printf("run %zu segs %zu first (%g,%g)-(%g,%g)\n", i, b.Boards.size(), b.Boards[0].P1.x,b.Boards[0].P1.y,b.Boards[0].P2.x,b.Boards[0].P2.y);}
    std::printf("head (%g,%g) foot (%g,%g)\n", t.HeadSpot.x,t.HeadSpot.z,t.FootSpot.x,t.FootSpot.z);
}
