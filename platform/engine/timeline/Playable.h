#pragma once

// The timeline sequencer's playables: a behaviour with a local time and inputs (each with a
// weight), made and owned by a graph. The director drives them (PlayableDirector).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace Engine {

class Playable;

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    // The playable starts or stops playing (its clip begins or ends).
    virtual void OnBehaviourPlay(Playable& /*playable*/) {}
    virtual void OnBehaviourPause(Playable& /*playable*/) {}
    // Every frame the playable plays; playerData is the object bound to its track (may be none).
    virtual void ProcessFrame(Playable& /*playable*/, Object* /*playerData*/) {}
};

class Playable {
public:
    Playable(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount)
        : behaviour_(std::move(behaviour)), inputs_(static_cast<size_t>(inputCount > 0 ? inputCount : 0)),
          weights_(inputs_.size(), 0.0f) {}

    PlayableBehaviour* GetBehaviour() const { return behaviour_.get(); }
    // Seconds, local to the playable (a clip's from its start).
    double GetTime() const { return time_; }
    void SetTime(double t) { time_ = t; }
    bool IsPlaying() const { return playing_; }
    void SetPlaying(bool on) { playing_ = on; }

    int GetInputCount() const { return static_cast<int>(inputs_.size()); }
    Playable* GetInput(int i) const { return Valid(i) ? inputs_[static_cast<size_t>(i)] : nullptr; }
    float GetInputWeight(int i) const { return Valid(i) ? weights_[static_cast<size_t>(i)] : 0.0f; }
    void ConnectInput(int i, Playable* input, float weight) {
        if (!Valid(i))
            return;
        inputs_[static_cast<size_t>(i)] = input;
        weights_[static_cast<size_t>(i)] = weight;
    }
    void SetInputWeight(int i, float weight) {
        if (Valid(i))
            weights_[static_cast<size_t>(i)] = weight;
    }

private:
    bool Valid(int i) const { return i >= 0 && static_cast<size_t>(i) < inputs_.size(); }
    std::unique_ptr<PlayableBehaviour> behaviour_;
    std::vector<Playable*> inputs_;
    std::vector<float> weights_;
    double time_ = 0.0;
    bool playing_ = false;
};

// Owns the playables of one timeline; resolves the scene references its assets name.
class PlayableGraph {
public:
    Playable& Create(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount = 0) {
        playables_.push_back(std::make_unique<Playable>(std::move(behaviour), inputCount));
        return *playables_.back();
    }
    // The scene object a reference names; none when unknown or gone.
    Object* Resolve(const std::string& name) const {
        auto it = references.find(name);
        return it == references.end() ? nullptr : it->second.Get();
    }
    std::map<std::string, Ref<Object>> references;

private:
    std::vector<std::unique_ptr<Playable>> playables_;
};

// A reference to a scene object that an asset holds by name, resolved through the graph.
struct ExposedReference {
    std::string exposedName;
    Object* Resolve(const PlayableGraph& graph) const { return graph.Resolve(exposedName); }
};

} // namespace Engine
