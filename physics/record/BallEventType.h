#pragma once

#include <cstdint>

// Kinds of ball event of a recorded shot, shared by physics, rules and playback. The
// rules keep only BallHitBall and BallHitCushion in their per-ball lists: corner and
// boundary contacts are turned into cushion contacts first.
enum class BallEventType : int32_t {
    BallHitBall = 0,
    BallHitCushion = 1,
    BallHitCorner = 2,
    BallHitInBoundary = 3,
    BallHitBoundary = 4,
    BallHitPocket = 5,
    BallStopMove = 6,
};

// The event's name as scripts and logs spell it.
constexpr const char* BallEventTypeName(BallEventType type) {
    switch (type) {
    case BallEventType::BallHitBall:
        return "BallHitBall";
    case BallEventType::BallHitCushion:
        return "BallHitCushion";
    case BallEventType::BallHitCorner:
        return "BallHitCorner";
    case BallEventType::BallHitInBoundary:
        return "BallHitInBoundary";
    case BallEventType::BallHitBoundary:
        return "BallHitBoundary";
    case BallEventType::BallHitPocket:
        return "BallHitPocket";
    case BallEventType::BallStopMove:
        return "BallStopMove";
    }
    return "Unknown";
}
