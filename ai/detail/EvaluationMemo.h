#pragma once

// The outcomes of the full evaluations of one search, by shot. An evaluation plays its
// shot from the match table, the rule state and the physics settings and starts the
// generator from the shot seed; the scoring adds the player's targets and skills. None
// of these change while a search runs (the placement solver, which moves the cue ball,
// forgets every outcome), so the same shot scored twice in a search (kicks at several
// targets often end on the same aim) scores the same, and the second time it is
// replayed instead of simulated: what the scoring read of the evaluation simulator and
// the generator state the simulation left.
//
// The cue-ball bounces of a search are kept the same way, by shot and pass type, with
// what the simulator kept of their path: bisections towards different targets start on
// the same aims and differ only in the line they measure, which the kept path answers
// (see simulation/WhiteBallBouncePath.h).
//
// Keys compare bit patterns: -0 and 0, or two NaNs, are different shots.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "simulation/WhiteBallBouncePath.h"

namespace Voru::Core::AI::detail {

class EvaluationMemo {
public:
    struct Key {
        std::array<std::uint32_t, 12> bits{};

        // One full evaluation: the player, the cue-ball position, the force, the tip offset
        // (ball radii), the elevation, the 2D cue direction and the shot seed. The
        // direction comes first: within a search it is what tells shots apart.
        static Key Of(int playerId, Engine::float3 position, float force, float tipX, float tipY, float elevation,
                      float pivotX, float pivotZ, std::int64_t seed) {
            Key k;
            const float values[9] = {pivotX, pivotZ, force, tipX, tipY, elevation, position.x, position.y, position.z};
            std::memcpy(k.bits.data(), values, sizeof values);
            const auto s = static_cast<std::uint64_t>(seed);
            k.bits[9] = static_cast<std::uint32_t>(s);
            k.bits[10] = static_cast<std::uint32_t>(s >> 32);
            k.bits[11] = static_cast<std::uint32_t>(playerId);
            return k;
        }
        bool operator==(const Key&) const = default;
    };

    // One bounce evaluation: the player, the cue-ball position, the pass type, the force,
    // the 2D cue direction and the shot seed (no spin, no error).
    struct BounceKey {
        std::array<std::uint32_t, 10> bits{};

        static BounceKey Of(int playerId, Engine::float3 position, bool isLeftOrRight, float force, Engine::float2 cue,
                            std::int64_t seed) {
            BounceKey k;
            const float values[6] = {cue.x, cue.y, force, position.x, position.y, position.z};
            std::memcpy(k.bits.data(), values, sizeof values);
            const auto s = static_cast<std::uint64_t>(seed);
            k.bits[6] = static_cast<std::uint32_t>(s);
            k.bits[7] = static_cast<std::uint32_t>(s >> 32);
            k.bits[8] = static_cast<std::uint32_t>(playerId);
            k.bits[9] = isLeftOrRight ? 1u : 0u;
            return k;
        }
        bool operator==(const BounceKey&) const = default;
    };
    struct BounceKeyHash {
        std::size_t operator()(const BounceKey& k) const {
            return std::hash<std::string_view>{}(
                std::string_view(reinterpret_cast<const char*>(k.bits.data()), sizeof k.bits));
        }
    };
    using BouncePath = PhysicsPrediction::WhiteBallBouncePath;

    // What the scoring reads of one full evaluation.
    struct Outcome {
        int my = 0;   // balls of the player's group that fell
        int ene = 0;  // ... of the other group
        int foul = 0; // 0, 1 or 2
        bool hasRightBallInPocket = false;
        bool mission = false;
        // Only for a clean shot that pots a right ball, which is what the scoring reads
        // then (preShot only with the evaluation switches on).
        float preShot = 0.0f;
        float disVariance = 0.0f;
        std::vector<int> pocketIds;     // per simulator ball
        std::vector<float> specialOdds; // acceptance percentages of the special-shot draws, in order
        std::int64_t randAfter = 0;     // the generator right after the simulation
    };

    // Only an active memo stores or replays: one search's solvers, nothing outside.
    // Begin empties it and returns the search's number; End(n) ends search n only, so a
    // stopped search that unwinds late leaves the next one alone.
    std::uint64_t Begin() {
        Forget();
        active_ = true;
        return ++search_;
    }
    void End(std::uint64_t search) {
        if (search == search_) {
            Forget();
            active_ = false;
        }
    }
    void Forget() {
        entries_.clear();
        bounces_.clear();
    }
    bool Active() const { return active_; }

    Outcome* Find(const Key& key) {
        for (Entry& e : entries_) {
            if (e.key == key) {
                return &e.outcome;
            }
        }
        return nullptr;
    }
    // Valid until the next Add, Forget, Begin or End.
    Outcome& Add(const Key& key) { return entries_.emplace_back(Entry{key, {}}).outcome; }

    // The path kept for that bounce, or null; valid until the next Forget, Begin or End.
    const BouncePath* FindBounce(const BounceKey& key) const {
        const auto it = bounces_.find(key);
        return it != bounces_.end() ? &it->second : nullptr;
    }
    // Keeps path for that bounce when it answers more lines than the one kept: every kept
    // path of a shot is a start of the same sequence of sub-steps, so the longer (or the
    // complete) one holds the other.
    void KeepBounce(const BounceKey& key, const BouncePath& path) {
        if (!path.kept) {
            return;
        }
        BouncePath& kept = bounces_[key];
        if (!kept.kept || (!kept.complete && (path.complete || kept.steps.size() < path.steps.size()))) {
            kept = path;
        }
    }
    // Where the simulator keeps the path of the bounce it runs; reused for its storage.
    BouncePath scratch;

    // Ends the memo when the search's task ends, finished or stopped.
    class Scope {
    public:
        explicit Scope(EvaluationMemo& memo) : memo_(memo), search_(memo.Begin()) {}
        ~Scope() { memo_.End(search_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EvaluationMemo& memo_;
        std::uint64_t search_;
    };

private:
    struct Entry {
        Key key;
        Outcome outcome;
    };
    std::vector<Entry> entries_;
    std::unordered_map<BounceKey, BouncePath, BounceKeyHash> bounces_;
    bool active_ = false;
    std::uint64_t search_ = 0;
};

} // namespace Voru::Core::AI::detail
