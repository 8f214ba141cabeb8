/*
 * Looks up a timeline by name, points its tracks at the objects the caller supplies and starts it
 * on a director, passing that director's stop event to one callback. Awake and AddAssets fill the
 * name map that Play reads, so a timeline must be in it before Play is called. Play listens to one
 * director at a time; the next successful Play or destruction ends that link through Unsubscribe.
 * The named callback lists take no part in this and run through OnTriggerSingle.
 */
#include "ui/UITimelinePlayer.h"

#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/spine/SkeletonAnimation.h"
#include "platform/engine/spine/SkeletonGraphic.h"
#include "platform/engine/spine/SpinePlayableHandleBase.h"

// Rebuilds the map from assets alone, so entries put in by AddAssets before this point are
// dropped. Of two assets sharing a name, the later one wins.
void UITimelinePlayer::Awake() {
    _assetsMap.clear();
    for (const auto& a : assets)
        if (a)
            _assetsMap[a->name] = a;
}

void UITimelinePlayer::OnDestroy() {
    Unsubscribe();
}

Engine::PlayableDirector* UITimelinePlayer::GetDirector() const {
    if (Engine::PlayableDirector* d = director.Get())
        return d;
    return GetComponent<Engine::PlayableDirector>();
}

void UITimelinePlayer::AddAssets(std::shared_ptr<Engine::TimelineAsset> asset) {
    if (!asset)
        return;
    const std::string name = asset->name;
    _assetsMap[name] = std::move(asset);
}

void UITimelinePlayer::Play(const std::string& assetName, const BindingLookup& bindingData, Action onStop) {
    auto it = _assetsMap.find(assetName);
    if (it == _assetsMap.end()) {
        Engine::Debug::LogError(std::string(NOT_FOUND) + assetName);
        return;
    }
    Engine::PlayableDirector* d = GetDirector();
    if (!d) {
        Engine::Debug::LogError("UITimelinePlayer: no director to play " + assetName);
        return;
    }
    // This copy keeps the timeline alive if bindingData replaces its map entry through AddAssets
    // while Rebind walks the tracks.
    const std::shared_ptr<Engine::TimelineAsset> asset = it->second;
    if (bindingData)
        Rebind(*d, *asset, bindingData);
    // Reached once both lookups have succeeded: a Play that returns early leaves the previous
    // callback and subscription in place.
    _onStopCallback = std::move(onStop);
    Unsubscribe();
    stopToken_ = d->stopped.Subscribe([this](Engine::PlayableDirector&) { OnStopped(); });
    subscribed_ = d;
    d->SetEnabled(true);
    d->Play(asset);
}

void UITimelinePlayer::Rebind(Engine::PlayableDirector& d, const Engine::TimelineAsset& asset,
                              const BindingLookup& bindingData) {
    for (const auto& track : asset.tracks) {
        if (!track)
            continue;
        const std::optional<TrackBinding> b = bindingData(track->name);
        if (!b)
            continue;
        Engine::GameObject* go = b->obj;
        if (!go) {
            Engine::Debug::LogError("Rebind - no object for the track " + track->name);
            continue;
        }
        const std::string& type = b->type;
        // Stays null when the object lacks the requested component, and that null still goes to
        // SetGenericBinding; an unknown type skips the track instead.
        Engine::Object* target = nullptr;
        if (type == GAME_OBJECT)
            target = go;
        else if (type == ANIMATOR)
            target = go->GetComponent<Engine::Animator>();
        else if (type == AUDIO_SOURCE)
            target = go->GetComponent<Engine::AudioSource>();
        else if (type == SKELETON_ANIMATION)
            target = go->GetComponent<Engine::Spine::SkeletonAnimation>();
        else if (type == SKELETON_GRAPHIC)
            target = go->GetComponent<Engine::Spine::SkeletonGraphic>();
        else if (type == SPINE_HANDLE)
            target = go->GetComponent<Engine::Spine::SpinePlayableHandleBase>();
        else {
            Engine::Debug::LogError(std::string(UNSUPPORTED) + type);
            continue;
        }
        d.SetGenericBinding(track.get(), target);
    }
}

// Works from the remembered director rather than GetDirector, because the director field may have
// changed since Play. Resetting both members makes a second call do nothing.
void UITimelinePlayer::Unsubscribe() {
    if (Engine::PlayableDirector* d = subscribed_.Get())
        d->stopped.Unsubscribe(stopToken_);
    subscribed_ = nullptr;
    stopToken_ = 0;
}

// The callback stays stored after it runs, so a further stop calls it again until the next
// successful Play replaces it.
void UITimelinePlayer::OnStopped() {
    // Held by a copy: the function may play again and replace it.
    const Action call = _onStopCallback;
    if (call)
        call();
}

void UITimelinePlayer::AddSingleCallback(const std::string& singleName, Action action, bool clear) {
    std::vector<Action>& list = _singleActions[singleName];
    if (clear)
        list.clear();
    list.push_back(std::move(action));
}

void UITimelinePlayer::ClearSingleCallback(const std::string& singleName) {
    auto it = _singleActions.find(singleName);
    if (it != _singleActions.end())
        it->second.clear();
}

void UITimelinePlayer::OnTriggerSingle(const std::string& singleName) {
    auto it = _singleActions.find(singleName);
    if (it == _singleActions.end())
        return;
    // A copy: a function may add to or clear the list it is called from.
    const std::vector<Action> list = it->second;
    // Empty functions are skipped, since calling an empty std::function throws.
    for (const Action& a : list)
        if (a)
            a();
}
