/*
 * Turns a timeline asset into a graph of playables and drives it by time. RebuildGraph makes a
 * mixer per track and a playable per clip; Evaluate then sets weights and local times and calls
 * the behaviours, building the graph first if there is none. Update advances the time and
 * evaluates while playing.
 */
#include "platform/engine/timeline/PlayableDirector.h"

#include "platform/engine/Time.h"

namespace Engine {

void PlayableDirector::RebuildGraph() {
    graph_ = std::make_unique<PlayableGraph>();
    // Copied before any playable is made; references set later reach the graph only at the next
    // rebuild.
    graph_->references = references_;
    tracks_.clear();
    if (!playableAsset)
        return;
    for (const auto& track : playableAsset->tracks) {
        if (!track)
            continue;
        const int n = static_cast<int>(track->clips.size());
        TrackPlayables t{track.get(), &track->CreateTrackMixer(*graph_, gameObject(), n), {}};
        for (int i = 0; i < n; ++i) {
            const TimelineClip& clip = track->clips[static_cast<size_t>(i)];
            Playable* p = clip.asset ? &clip.asset->CreatePlayable(*graph_, gameObject()) : nullptr;
            t.mixer->ConnectInput(i, p, 0.0f);
            // A clip without an asset still adds a null, so indices here match the track's clips
            // and the mixer's inputs.
            t.clips.push_back(p);
        }
        tracks_.push_back(std::move(t));
    }
}

void PlayableDirector::Evaluate() {
    if (!graph_)
        RebuildGraph();
    // Walked from a copy: the director (and its graph) outlives a destruction from inside a
    // behaviour until the frame's callbacks are done.
    const std::vector<TrackPlayables> tracks = tracks_;
    const double now = time;
    for (const TrackPlayables& t : tracks) {
        auto b = bindings_.find(t.track);
        Object* bound = b == bindings_.end() ? nullptr : b->second.Get();
        for (size_t i = 0; i < t.clips.size(); ++i) {
            Playable* p = t.clips[i];
            if (!p)
                continue;
            const TimelineClip& clip = t.track->clips[i];
            // With start 2 and duration 3, time 4.5 is inside (local time 2.5) and 5 is outside.
            const bool inside = now >= clip.start && now < clip.end();
            t.mixer->SetInputWeight(static_cast<int>(i), inside ? 1.0f : 0.0f);
            p->SetTime(now - clip.start);
            if (inside && !p->IsPlaying()) {
                p->SetPlaying(true);
                p->GetBehaviour()->OnBehaviourPlay(*p);
            } else if (!inside && p->IsPlaying()) {
                p->SetPlaying(false);
                p->GetBehaviour()->OnBehaviourPause(*p);
            }
            if (inside)
                p->GetBehaviour()->ProcessFrame(*p, bound);
        }
        t.mixer->SetTime(now);
        t.mixer->GetBehaviour()->ProcessFrame(*t.mixer, bound);
    }
}

void PlayableDirector::Update() {
    if (!playing_)
        return;
    time += Time::deltaTime();
    const double end = playableAsset ? playableAsset->duration() : 0.0;
    // Evaluating at exactly the end pauses clips that finish there before `stopped` is raised.
    // Without an asset the end is 0.
    if (extrapolationMode == DirectorWrapMode::None && time >= end) {
        time = end;
        Evaluate();
        Stop();
        return;
    }
    Evaluate();
}

} // namespace Engine
