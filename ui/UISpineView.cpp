/*
 * Makes UI nodes follow the slots of a Spine skeleton and reports animation starts and ends to
 * registered callbacks. Awake pairs the slots with nodes of the same name and subscribes to the
 * animation state; OnEnable then hooks the graphic's update events, so that UpdateAllBones copies
 * bone poses and slot colours to the nodes. When a non-looping animation completes, CheckFreeze
 * begins to look for idle tracks and stops the graphic and the view; ChangeState wakes them.
 * ChangeMixSkin replaces single attachments through a custom skin that grows from call to call.
 */
#include "ui/UISpineView.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

using Engine::Spine::BlendMode;
using Engine::Spine::SkeletonGraphic;

constexpr const char* DEFAULT_UI_MATERIAL = "Default UI Material";
constexpr const char* CUSTOM_SKIN = "custom skin";
constexpr const char* REPACKED_SKIN = "repacked skin";

// Walks depth first, starting with t itself, and goes on below a match, so several nodes of one
// name are all collected.
void CollectNamed(Engine::Transform& t, const std::string& name, std::vector<Engine::GameObject*>& out) {
    if (t.gameObject()->name() == name)
        out.push_back(t.gameObject());
    for (int i = 0; i < t.childCount(); ++i)
        CollectNamed(*t.GetChild(i), name, out);
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

SkeletonGraphic* UISpineView::graphic() const {
    // GetComponent serves only while no reference has been set; a set one is used even when it no
    // longer resolves.
    return m_SkeletonGraphic.InstanceID() != 0 ? m_SkeletonGraphic.Get() : GetComponent<SkeletonGraphic>();
}

void UISpineView::Awake() {
    SkeletonGraphic* g = graphic();
    if (!g)
        return;
    m_SkeletonGraphic = g;
    const auto& data = g->skeletonData;
    std::shared_ptr<Engine::Spine::BlendModeMaterials> materials;
    // The first blend-mode set among the modifiers is taken; materials stays null without one.
    if (data)
        for (const auto& m : data->modifiers)
            if (auto b = std::dynamic_pointer_cast<Engine::Spine::BlendModeMaterials>(m)) {
                materials = b;
                break;
            }
    for (size_t i = 0; i < g->skeleton.slots.size(); ++i) {
        const Engine::Spine::SlotData& slot = *g->skeleton.slots[i].data;
        std::vector<Engine::GameObject*> nodes;
        CollectNamed(transform(), slot.name, nodes);
        for (Engine::GameObject* node : nodes) {
            // Normal slots need no material set. For other blend modes without one, the node is
            // left out of Slots_List and so does not follow its bone.
            if (slot.blendMode != BlendMode::Normal && !materials) {
                Engine::Debug::LogError("UISpineView: the blend-mode material set is missing for the slot " +
                                        slot.name);
                continue;
            }
            SlotNodeData d;
            d.slot = static_cast<int>(i);
            d.slotTrans = node->GetComponent<Engine::RectTransform>();
            d.canvasGroup = node->GetComponent<Engine::CanvasGroup>();
            Engine::Graphic* shown = node->GetComponent<Engine::Image>();
            // An Image wins over a Text on the same node; with neither, the node still follows the
            // pose.
            if (!shown)
                shown = node->GetComponent<Engine::Text>();
            d.graphic = shown;
            d.isButton = StartsWith(slot.name, "Btn_") || StartsWith(slot.name, "Obj_");
            // Every node gets its own copy of the template, since UpdateAllBones writes the slot's
            // colour into the material and a shared one would tint other nodes too.
            if (materials && shown)
                if (const auto& t = materials->Template(slot.blendMode))
                    shown->material = std::make_shared<Engine::Material>(*t);
            Slots_List.push_back(d);
        }
    }
    startToken_ =
        g->AnimationState.Start.Subscribe([this](const Engine::Spine::TrackEntry& e) { Invoke(START, e.animation); });
    completeToken_ = g->AnimationState.Complete.Subscribe([this](const Engine::Spine::TrackEntry& e) {
        // A looping entry completes at the end of each pass, which is not an end worth reporting
        // or freezing on.
        if (e.loop)
            return;
        checkAnimation = true;
        Invoke(COMPLETE, e.animation);
    });
    // Remembers whose events hold the tokens; OnEnable, OnDisable and OnDestroy go by this
    // reference, and do nothing to a graphic that is gone.
    subscribed_ = g;
    m_InitAnimation = g->startingAnimation;
    if (data && !data->atlasMaterials.empty())
        sourceMaterial = data->atlasMaterials.front();
}

void UISpineView::OnEnable() {
    SkeletonGraphic* g = subscribed_.Get();
    if (!g)
        return;
    for (Engine::Event<>* e : {&g->OnRebuild, &g->UpdateLocal, &g->UpdateWorld, &g->UpdateComplete})
        boneTokens_.emplace_back(e, e->Subscribe([this] { UpdateAllBones(); }));
    // Places the nodes at once instead of waiting for the graphic's next event.
    UpdateAllBones();
}

void UISpineView::OnDisable() {
    // The stored event pointers point into the graphic, so they may be followed only while it is
    // alive; the tokens are dropped either way.
    if (subscribed_.Get())
        for (auto& [event, token] : boneTokens_)
            event->Unsubscribe(token);
    boneTokens_.clear();
}

void UISpineView::OnDestroy() {
    if (SkeletonGraphic* g = subscribed_.Get()) {
        g->AnimationState.Start.Unsubscribe(startToken_);
        g->AnimationState.Complete.Unsubscribe(completeToken_);
    }
}

void UISpineView::AddCallBack(const std::string& clickType, Callback luaFunction) {
    // Empty functions are refused here because Invoke calls the entries without a check.
    if (luaFunction)
        callback_Dict[clickType].push_back(std::move(luaFunction));
}

// Functions cannot be compared directly, so SameCallback decides, and without it nothing is
// removed. One call takes out the first match only: a callback added twice remains once.
void UISpineView::RemoveCallBack(const std::string& clickType, const Callback& luaFunction) {
    auto it = callback_Dict.find(clickType);
    if (it == callback_Dict.end() || !SameCallback)
        return;
    auto& list = it->second;
    auto hit = std::find_if(list.begin(), list.end(), [&](const Callback& c) { return SameCallback(c, luaFunction); });
    if (hit != list.end())
        list.erase(hit);
}

void UISpineView::RemoveAllCallBack(const std::string& clickType) {
    callback_Dict.erase(clickType);
}

void UISpineView::Invoke(const std::string& type, const std::string& animation) {
    auto it = callback_Dict.find(type);
    if (it == callback_Dict.end())
        return;
    // A copy: a callback may add or remove callbacks.
    const std::vector<Callback> list = it->second;
    for (const Callback& c : list)
        c(animation);
}

void UISpineView::ChangeState(const std::string& animationName, bool isLoop, float delayTime, int trackIndex) {
    // Disarms the idle check, so a completion of the previous animation does not freeze the new
    // one.
    checkAnimation = false;
    SkeletonGraphic* g = graphic();
    if (!g)
        return;
    g->freeze = false;
    SetEnabled(true);
    // The graphic and the view are awake by now, so an empty or unknown name merely resumes them.
    // FindAnimation gives a negative value for an unknown name.
    if (animationName.empty() || g->skeletonData == nullptr || g->skeletonData->FindAnimation(animationName) < 0.0f)
        return;
    if (trackIndex < 0 || trackIndex > MAX_TRACK) {
        Engine::Debug::LogError("UISpineView.ChangeState: no track " + std::to_string(trackIndex));
        return;
    }
    // A positive delay queues the animation on the track; otherwise it replaces the current one
    // immediately.
    if (delayTime > 0.0f)
        g->AnimationState.AddAnimation(trackIndex, animationName, isLoop, delayTime);
    else
        g->AnimationState.SetAnimation(trackIndex, animationName, isLoop);
}

// freezeUpdate alone disables this view while the graphic plays on; freezeSpine stops both, and
// two false values resume both.
void UISpineView::FreezeAnimation(bool freezeSpine, bool freezeUpdate) {
    if (SkeletonGraphic* g = graphic())
        g->freeze = freezeSpine;
    SetEnabled(!freezeSpine && !freezeUpdate);
}

// Empties the tracks and stops the graphic and the view; a later ChangeState sets them going
// again.
void UISpineView::UpdateAnimation() {
    if (SkeletonGraphic* g = graphic()) {
        g->AnimationState.ClearTracks();
        g->freeze = true;
    }
    SetEnabled(false);
}

void UISpineView::ChangeSkin(const std::string& skinName) {
    if (SkeletonGraphic* g = graphic()) {
        g->initialSkinName = skinName;
        g->skeleton.SetSkin(skinName);
    }
}

bool UISpineView::ChangeMixSkin(const std::string& slot, const std::string& key, const std::string& sprite) {
    SkeletonGraphic* g = graphic();
    if (!g || !g->skeletonData)
        return false;
    const Engine::Spine::SkeletonData& data = *g->skeletonData;
    const int slotIndex = data.FindSlot(slot);
    const Engine::Spine::Skin* base = data.FindSkin(baseSkinName);
    // The attachment to clone comes from the skin baseSkinName, not from the skin now shown, so
    // earlier changes do not affect the lookup.
    const Engine::Spine::Attachment* original = base && slotIndex >= 0 ? base->GetAttachment(slotIndex, key) : nullptr;
    if (!original) {
        Engine::Debug::LogError("UISpineView.ChangeMixSkin: no attachment " + key + " of the slot " + slot +
                                " in the skin " + baseSkinName);
        return false;
    }
    // Kept between calls, so changes add up: after one call for a hat and one for a sword, both
    // are in the skin.
    if (!customSkin)
        customSkin = std::make_shared<Engine::Spine::Skin>(CUSTOM_SKIN);
    customSkin->SetAttachment(slotIndex, key, original->GetRemappedClone(sprite, sourceMaterial));
    std::shared_ptr<Engine::Spine::Skin> shown = customSkin;
    if (repack) {
        auto repacked = std::make_shared<Engine::Spine::Skin>(REPACKED_SKIN);
        if (const Engine::Spine::Skin* d = data.DefaultSkin())
            repacked->AddSkin(*d);
        // Added after the default skin, so that the custom attachments win where both fill the
        // same slot and key.
        repacked->AddSkin(*customSkin);
        // One runtime atlas of at most 1024 pixels, 2 pixels padding, 32-bit RGBA, no mipmaps.
        runtimeAtlas = std::string(REPACKED_SKIN) + " atlas (1024, 2, RGBA32, no mipmaps)";
        runtimeMaterial = std::make_shared<Engine::Material>(sourceMaterial ? *sourceMaterial : Engine::Material{});
        runtimeMaterial->name = REPACKED_SKIN;
        for (auto& [k, a] : repacked->attachments)
            a.material = runtimeMaterial;
        shown = repacked;
    }
    g->skeleton.SetSkin(shown);
    // The setup pose makes the slots take their attachments from the new skin; the step of zero
    // seconds then applies the running animation again without advancing it.
    g->skeleton.SetToSetupPose();
    g->Step(0.0f);
    if (repack)
        g->overrideTexture = runtimeAtlas;
    Engine::Resources::UnloadUnusedAssets();
    return true;
}

void UISpineView::UpdateAllBones() {
    SkeletonGraphic* g = graphic();
    if (!g || !IsFollow || Slots_List.empty())
        return;
    for (const SlotNodeData& d : Slots_List) {
        if (d.slot < 0 || d.slot >= static_cast<int>(g->skeleton.slots.size()))
            continue;
        const Engine::Spine::Slot& slot = g->skeleton.slots[static_cast<size_t>(d.slot)];
        const Engine::Spine::Bone& bone = g->skeleton.BoneOf(slot);
        if (Engine::RectTransform* rect = d.slotTrans.Get()) {
            const Engine::float3 p = rect->anchoredPosition();
            // One skeleton unit is 100 UI units: a bone at (1.5, -0.2) puts the node at (150,
            // -20). The node's own z is kept.
            rect->SetAnchoredPosition({bone.x * 100.0f, bone.y * 100.0f, p.z});
            rect->transform().SetLocalEulerAngles({0.0f, 0.0f, bone.rotation});
            rect->transform().SetLocalScale({bone.scaleX, bone.scaleY, 1.0f});
        }
        Engine::CanvasGroup* group = d.canvasGroup.Get();
        if (group)
            group->alpha = slot.a;
        Engine::Graphic* shown = d.graphic.Get();
        if (IsColor && shown) {
            // A material of the node's own takes the slot colour with its alpha. With the default
            // material the graphic is tinted at alpha 1, and the fading is left to the canvas
            // group set above.
            if (shown->material && shown->material->name != DEFAULT_UI_MATERIAL)
                shown->material->SetColor("_Color", {slot.r, slot.g, slot.b, slot.a});
            else
                shown->SetColor({slot.r, slot.g, slot.b, 1.0f});
        }
        // A button stops catching the pointer only at an alpha of exactly 0; at 0.01 it still
        // does.
        if (d.isButton && group)
            group->blocksRaycasts = slot.a != 0.0f;
        // A callback above may have destroyed this view.
        if (!g->gameObject())
            return;
    }
    if (checkAnimation)
        CheckFreeze();
}

void UISpineView::CheckFreeze() {
    SkeletonGraphic* g = graphic();
    if (!g)
        return;
    bool busy = false;
    // A track counts as busy while its entry loops, has not completed or has another queued behind
    // it.
    for (const auto& e : g->AnimationState.tracks)
        if (e && (e->loop || !e->IsComplete() || e->next))
            busy = true;
    if (busy) {
        freezeIndex = 0;
        return;
    }
    // Freezing takes two idle checks in a row: the first makes the count 1, the second 2, and a
    // busy one in between starts it again from 0. It counts calls, not frames, as several events
    // lead here.
    if (++freezeIndex >= 2) {
        freezeIndex = 0;
        g->freeze = true;
        SetEnabled(false);
    }
}
