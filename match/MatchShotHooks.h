#pragma once

// The contact and pocket hooks of an authoritative shot: every contact and capture of
// the simulated shot is recorded as an event of its frame (with its contact id) and fed
// to the simulator's rule copy, the way the match plays a real shot. The match
// simulator takes this over when the match owns one; the main job and the golden shots
// use it on the base simulator.

namespace PhysicsPrediction {
class PhysicsPredictionBase;
}

struct MatchShotHooks {
    // Sets the collide and ball-in-hole slots of sim (other slots are left alone).
    static void Install(PhysicsPrediction::PhysicsPredictionBase& sim);
};
