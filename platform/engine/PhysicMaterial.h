#pragma once

// A collider's surface: how much of the speed a contact gives back (0..1).

namespace Engine {

struct PhysicMaterial {
    float bounciness = 0.0f;
};

} // namespace Engine
