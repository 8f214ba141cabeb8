#pragma once

// Sits on a UI object that draws a skeletal animation: UI children named like the
// skeleton's slots follow their slot's bone (position, rotation, scale, alpha and,
// with IsColor, colour), start and completion of animations go to script functions,
// a finished animation freezes the view to save work, and skin attachments can be
// swapped at run time.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/spine/SkeletonGraphic.h"
#include "ui/SlotNodeData.h"

class UISpineView : public Engine::Component {
public:
    using Callback = std::function<void(const std::string&)>;
    // Whether two callbacks are the same function (the script binding installs the
    // test for script functions); without it no callback is found for removal.
    inline static std::function<bool(const Callback&, const Callback&)> SameCallback;

    static constexpr const char* START = "SpineAnimationStart";
    static constexpr const char* COMPLETE = "SpineAnimationComplete";

    Engine::Ref<Engine::Spine::SkeletonGraphic> m_SkeletonGraphic; // none: the graphic on this object
    std::string m_InitAnimation;
    std::shared_ptr<Engine::Material> sourceMaterial;
    std::vector<SlotNodeData> Slots_List;
    std::map<std::string, std::vector<Callback>> callback_Dict;
    bool IsFollow = true;
    bool IsColor = false;
    bool IsFreeze = false;
    bool repack = true;
    std::string baseSkinName = "default";
    bool checkAnimation = false;
    int freezeIndex = 0;
    std::shared_ptr<Engine::Spine::Skin> customSkin;
    std::string runtimeAtlas; // the repacked atlas's name; empty until a repack
    std::shared_ptr<Engine::Material> runtimeMaterial;

    void AddCallBack(const std::string& clickType, Callback luaFunction);
    void RemoveCallBack(const std::string& clickType, const Callback& luaFunction);
    void RemoveAllCallBack(const std::string& clickType);
    // A track index outside 0..MAX_TRACK is logged and starts nothing.
    static constexpr int MAX_TRACK = 63;
    void ChangeState(const std::string& animationName, bool isLoop, float delayTime, int trackIndex);
    void FreezeAnimation(bool freezeSpine, bool freezeUpdate);
    void UpdateAnimation();
    void ChangeSkin(const std::string& skinName);
    // Shows sprite in place of the attachment (slot, key) of the base skin; false
    // (logged) when the slot or the attachment does not exist.
    bool ChangeMixSkin(const std::string& slot, const std::string& key, const std::string& sprite);
    void UpdateAllBones();

    Engine::Spine::SkeletonGraphic* graphic() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Invoke(const std::string& type, const std::string& animation);
    void CheckFreeze();
    std::vector<std::pair<Engine::Event<>*, Engine::Event<>::Token>> boneTokens_;
    Engine::Event<const Engine::Spine::TrackEntry&>::Token startToken_ = 0, completeToken_ = 0;
    Engine::Ref<Engine::Spine::SkeletonGraphic> subscribed_;
};
