#pragma once

// The contact and pocket hooks of an authoritative shot: every contact and capture of
// the simulated shot is recorded as an event of its frame (with its contact id) and fed
// to the simulator's rule copy, the way the match plays a real shot. A match's own
// match simulator (PhysicsPredictionManager) does this itself; the golden shots, their
// tests and the benchmarks use these hooks on the base simulator.

namespace PhysicsPrediction {
class PhysicsPredictionBase;
}

struct MatchShotHooks {
    // Sets the collide and ball-in-hole slots of sim (other slots are left alone).
    static void Install(PhysicsPrediction::PhysicsPredictionBase& sim);
};
