#pragma once

// Which presentation the match scene is built for.
enum class DesignMode : int {
    Shot3D = 0,
    Most2D = 1,
};
