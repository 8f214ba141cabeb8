#pragma once

// Plays the timelines of its object's director for the scripts: a timeline by name, its
// tracks bound to the scene objects the script names (by track name), a script function
// told when the director stops, and named lists of script functions the timeline's
// signals (or the scripts) trigger.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/timeline/PlayableDirector.h"
#include "platform/engine/timeline/TimelineAsset.h"

class UITimelinePlayer : public Engine::Component {
public:
    using Action = std::function<void()>;

    // What a track is bound to: the object itself or its component of a kind, by the
    // type key: GAME_OBJECT, ANIMATOR, AUDIO_SOURCE, SKELETON_ANIMATION, SKELETON_GRAPHIC
    // or SPINE_HANDLE.
    struct TrackBinding {
        std::string type;
        Engine::GameObject* obj = nullptr;
    };
    // The binding given for a track name; none: the track keeps its binding.
    using BindingLookup = std::function<std::optional<TrackBinding>(const std::string& trackName)>;

    static constexpr const char* GAME_OBJECT = "GameObject";
    static constexpr const char* ANIMATOR = "Animator";
    static constexpr const char* AUDIO_SOURCE = "AudioSource";
    static constexpr const char* SKELETON_ANIMATION = "SkeletonAnimation";
    static constexpr const char* SKELETON_GRAPHIC = "SkeletonGraphic";
    static constexpr const char* SPINE_HANDLE = "SpinePlayableHandle";
    static constexpr const char* NOT_FOUND = "can not find asset:";
    static constexpr const char* UNSUPPORTED = "Rebind - 不支持的类型： ";

    UITimelinePlayer() = default;
    // A copy plays the same timelines on its own; callbacks are not copied.
    UITimelinePlayer(const UITimelinePlayer& other)
        : Component(other), director(other.director), assets(other.assets) {}

    Engine::Ref<Engine::PlayableDirector> director; // none: the object's own
    std::vector<std::shared_ptr<Engine::TimelineAsset>> assets;

    // Adds the timeline, replacing one of the same name.
    void AddAssets(std::shared_ptr<Engine::TimelineAsset> asset);
    // A name not added logs NOT_FOUND and plays nothing. Without a director nothing plays
    // (logged).
    void Play(const std::string& assetName, const BindingLookup& bindingData, Action onStop);
    void AddSingleCallback(const std::string& singleName, Action action, bool clear);
    void SetSingleCallback(const std::string& singleName, Action action) {
        AddSingleCallback(singleName, std::move(action), true);
    }
    void ClearSingleCallback(const std::string& singleName);
    // Calls the list's functions in order, as the list stood when the trigger came.
    void OnTriggerSingle(const std::string& singleName);

    const std::map<std::string, std::shared_ptr<Engine::TimelineAsset>>& assetsMap() const { return _assetsMap; }
    Engine::PlayableDirector* GetDirector() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Rebind(Engine::PlayableDirector& d, const Engine::TimelineAsset& asset, const BindingLookup& bindingData);
    void Unsubscribe();
    void OnStopped();

    std::map<std::string, std::shared_ptr<Engine::TimelineAsset>> _assetsMap;
    Action _onStopCallback;
    std::map<std::string, std::vector<Action>> _singleActions;
    Engine::Ref<Engine::PlayableDirector> subscribed_;
    Engine::Event<Engine::PlayableDirector&>::Token stopToken_ = 0;
};
