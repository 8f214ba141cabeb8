#pragma once

namespace Voru::Core::Math {

// A parabolic cue-ball path in the table plane, t counted in fixed simulation steps:
//   x(t) = ax t^2 + bx t + cx,  z(t) = az t^2 + bz t + cz,  0 <= t <= t.
// Built by AIAssembly::Quadratic; read by the curved-shot solver.
class Quadratic {
public:
    float ax = 0.0f;
    float bx = 0.0f;
    float cx = 0.0f;
    float az = 0.0f;
    float bz = 0.0f;
    float cz = 0.0f;
    float t = 0.0f;
};

} // namespace Voru::Core::Math
