/*
 * Poses an object from timeline clips and holds poses in the gaps between them. CreateTrackMixer
 * writes each clip's place on the timeline into its asset, and CreatePlayable copies those times
 * into a behaviour, so the track must run first. Each frame the mixer picks one behaviour by
 * timeline time and has it sample its animation.
 */
#include "ui/motion/VelmoAnimationTrack.h"

#include <algorithm>
#include <vector>

#include "ui/motion/VelmoAnimationClip.h"
#include "ui/motion/VelmoAnimationMixerBehaviour.h"

void VelmoAnimationBehaviour::Sample(Engine::GameObject* go, double time, double start, double end) const {
    if (!Clip || !go)
        return;
    // Turns the given time into clip time, held at both ends: for a clip from 2 to 5, time 1
    // samples 0, time 3 samples 1 and time 9 samples 3.
    const double at = time < start ? 0.0 : (time > end ? end - start : time - start);
    Clip->SampleAnimation(*go, static_cast<float>(at));
}

void VelmoAnimationBehaviour::ProcessFrame(Engine::Playable& playable, Engine::Object* playerData) {
    // The playable's own time counts from the clip's start, so the range is 0 to the clip's length
    // here, not StartTime to EndTime.
    Sample(dynamic_cast<Engine::GameObject*>(playerData), playable.GetTime(), 0.0,
           static_cast<double>(EndTime - StartTime));
}

Engine::Playable& VelmoAnimationClip::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject*) {
    auto b = std::make_unique<VelmoAnimationBehaviour>();
    b->Clip = animationClip;
    b->StartTime = static_cast<float>(Start);
    b->EndTime = static_cast<float>(End);
    return graph.Create(std::move(b));
}

void VelmoAnimationMixerBehaviour::ProcessFrame(Engine::Playable& playable, Engine::Object* playerData) {
    auto* go = dynamic_cast<Engine::GameObject*>(playerData);
    if (!go)
        return;
    std::vector<const VelmoAnimationBehaviour*> list;
    for (int i = 0; i < playable.GetInputCount(); ++i)
        if (Engine::Playable* in = playable.GetInput(i))
            if (auto* b = dynamic_cast<const VelmoAnimationBehaviour*>(in->GetBehaviour()))
                list.push_back(b);
    if (list.empty())
        return;
    // The gap test below takes the previous entry as the clip before t, which holds only in order
    // of start. The stable sort keeps input order for equal starts.
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->StartTime < b->StartTime; });
    const double t = playable.GetTime();
    for (size_t i = 0; i < list.size(); ++i) {
        // Both ends count as inside, so where clips touch or overlap the earlier one is played.
        if (list[i]->StartTime <= t && t <= list[i]->EndTime) {
            list[i]->Play(go, t);
            return;
        }
        // With clips at 0–2 and 3–5, t = 2.5 holds the end of the first. Before the first clip,
        // its own opening pose is held.
        if (t < list[i]->StartTime) {
            list[i == 0 ? 0 : i - 1]->Pause(go, t);
            return;
        }
    }
    // Reached only when t is past the end of every clip.
    list.back()->Pause(go, t);
}

Engine::Playable& VelmoAnimationTrack::CreateTrackMixer(Engine::PlayableGraph& graph, Engine::GameObject*,
                                                        int inputCount) {
    for (Engine::TimelineClip& clip : clips)
        if (auto* asset = dynamic_cast<VelmoAnimationClip*>(clip.asset.get())) {
            asset->Start = clip.start;
            asset->End = clip.end();
        }
    return graph.Create(std::make_unique<VelmoAnimationMixerBehaviour>(), inputCount);
}
