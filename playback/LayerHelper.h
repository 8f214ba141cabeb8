#pragma once

// Collision-layer masks the game's code tests against, each worked out from the scene's
// layer names on first read (while it is negative) and then kept; scripts may set them.
// The table scene's layers are named in the engine's layer table when first needed,
// unless the project has named them already.
struct LayerHelper {
    // Where the table scene's layers sit when the project names none of its own.
    static constexpr int DesktopLayerIndex = 8;
    static constexpr int ClothLayerIndex = 9;
    static constexpr int FirstMoveLayerIndex = 10;
    static constexpr int PermittedSpaceLayerIndex = 11;
    static constexpr int InSpaceLayerIndex = 12;

    static inline int _clothLayer = -10000;
    static inline int _firstMoveLayer = -10000;
    static inline int _permittedSpaceLayer = -10000;
    static inline int _inSpaceLayer = -10000;
    static inline int _desktopLayer = -10000;

    // 1 << layer "Cloth", "FirstMove", "PermittedSpace" (a missing name: 1 << 31).
    static int ClothLayer();
    static int FirstMoveLayer();
    static int PermittedSpaceLayer();
    // The masks of ["InSpace"] and ["DaskTop"] (the table surface of the pocket drop's ray test).
    static int InSpaceLayer();
    static int DesktopLayer();
    static void SetClothLayer(int mask) { _clothLayer = mask; }
    static void SetFirstMoveLayer(int mask) { _firstMoveLayer = mask; }
    static void SetPermittedSpaceLayer(int mask) { _permittedSpaceLayer = mask; }
    static void SetInSpaceLayer(int mask) { _inSpaceLayer = mask; }
    static void SetDesktopLayer(int mask) { _desktopLayer = mask; }

    // Names the table scene's layers at the indices above where the project has not.
    static void NameSceneLayers();
    // Back to "not read yet" (tests).
    static void Reset();
};
