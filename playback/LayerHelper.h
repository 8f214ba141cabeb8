#pragma once

// Scene layers the game's code tests against.
struct LayerHelper {
    // Layer of the table surface (the pocket drop's ray test).
    static constexpr int DesktopLayerIndex = 8;
    // Its layer mask.
    static constexpr int DesktopLayer = 1 << DesktopLayerIndex;
};
