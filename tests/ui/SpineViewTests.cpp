/*
 * Drives skeleton animations through two components: UISpineView, which makes child UI objects
 * follow the slots of a skeleton, relays animation events and swaps skin attachments, and
 * BoxAnimationControll, which lets sibling boxes play in turn. Data builds a small skeleton in
 * memory and Make assembles a graphic, its slot children and the view. Tests then change bones,
 * slots or animation state and advance the runtime by fixed steps. Since the view gathers its
 * slots when it is added, graphic and children have to be ready before it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/spine/SkeletonGraphic.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/BoxAnimationControll.h"
#include "ui/UISpineView.h"

namespace {

using Engine::GameObject;
using Engine::Spine::BlendMode;
using Engine::Spine::SkeletonGraphic;

// Bones root and arm; slots "Btn_play" and "Glow" (additive) on the arm, "Body" on
// the root; animations "hit" (0.5 s) and "idle" (1 s); a base skin with the
// attachment "play" of "Btn_play".
std::shared_ptr<Engine::Spine::SkeletonData> Data(bool withMaterials) {
    auto d = std::make_shared<Engine::Spine::SkeletonData>();
    d->bones = {"root", "arm"};
    // The number after a slot's name is an index into bones, so 1 hangs it on the arm and 0 on the
    // root.
    d->slots = {{"Btn_play", 1, BlendMode::Normal}, {"Glow", 1, BlendMode::Additive}, {"Body", 0, BlendMode::Normal}};
    d->animations = {{"hit", 0.5f}, {"idle", 1.0f}};
    Engine::Spine::Skin base("default");
    // The first argument is the slot's index in the list above, which is how a skin finds the
    // attachment again: 0 is "Btn_play", 2 is "Body".
    base.SetAttachment(0, "play", {"play", "atlas/play", nullptr});
    base.SetAttachment(2, "body", {"body", "atlas/body", nullptr});
    d->skins.push_back(base);
    d->atlasMaterials.push_back(std::make_shared<Engine::Material>("atlas"));
    // Without this set an additive slot has no template to take its material from, which is the
    // case the warning test needs.
    if (withMaterials) {
        auto set = std::make_shared<Engine::Spine::BlendModeMaterials>();
        set->additiveMaterialTemplate = std::make_shared<Engine::Material>("additive");
        d->modifiers.push_back(set);
    }
    return d;
}

class SpineView : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override {
        // The comparison is static and outlives the view; left in place it would change the
        // removal test's first step, which relies on none being installed.
        UISpineView::SameCallback = nullptr;
        Engine::Runtime::Reset();
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            Engine::Runtime::RunFrame(dt);
    }
    // "Body" gets no child on purpose, so it does not appear in Slots_List in either variant.
    UISpineView* Make(bool withMaterials) {
        root = GameObject::Create("spine");
        spine = root->AddComponent<SkeletonGraphic>();
        spine->Initialize(Data(withMaterials));
        for (const char* name : {"Btn_play", "Glow"}) {
            GameObject* child = GameObject::Create(name, &root->transform());
            child->AddComponent<Engine::RectTransform>();
            child->AddComponent<Engine::CanvasGroup>();
            child->AddComponent<Engine::Image>();
        }
        return root->AddComponent<UISpineView>();
    }
    GameObject* Child(const char* name) const { return root->transform().Find(name)->gameObject(); }

    // Being a member, it already listens while Make adds the view, which is when the missing
    // material set is reported.
    Engine::Debug::Capture capture;
    GameObject* root = nullptr;
    SkeletonGraphic* spine = nullptr;
};

TEST_F(SpineView, ChildrenFollowTheirSlots) {
    UISpineView* view = Make(false);
    EXPECT_TRUE(capture.Contains("the blend-mode material set is missing for the slot Glow"));
    // "Glow" is left out because its material is missing, so just the button remains.
    ASSERT_EQ(view->Slots_List.size(), 1u);
    EXPECT_TRUE(view->Slots_List[0].isButton);
    EXPECT_EQ(view->sourceMaterial->name, "atlas");

    // The values are x, y, rotation and the two scales. Positions are multiplied by 100 on the way
    // to the UI: 1.5 becomes 150 and -0.5 becomes -50.
    spine->skeleton.bones[1] = {1.5f, -0.5f, 30.0f, 2.0f, 0.5f};
    spine->skeleton.slots[0].a = 0.0f;
    Frames(1);
    auto* rect = Child("Btn_play")->GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 150.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -50.0f);
    EXPECT_NEAR(rect->transform().localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(rect->transform().localScale().y, 0.5f);
    auto* group = Child("Btn_play")->GetComponent<Engine::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts) << "an invisible button lets touches through";
    // The slot hangs on the same moved bone, yet its child stays put because it was not taken into
    // the list.
    EXPECT_EQ(Child("Glow")->GetComponent<Engine::RectTransform>()->anchoredPosition().x, 0.0f);

    // The last four values are red, green, blue and alpha. An alpha above 0 also makes the button
    // take touches again.
    spine->skeleton.slots[0] = {spine->skeleton.slots[0].data, 1, 0.2f, 0.4f, 0.6f, 1.0f};
    view->IsColor = true;
    view->UpdateAllBones();
    EXPECT_TRUE(group->blocksRaycasts);
    auto* image = Child("Btn_play")->GetComponent<Engine::Image>();
    EXPECT_EQ(image->color().g, 0.4f) << "default UI material: the graphic colour";
    image->material = std::make_shared<Engine::Material>("tinted");
    spine->skeleton.slots[0].a = 0.5f;
    view->UpdateAllBones();
    // With a material of its own the image gets the slot colour through _Color, and the graphic's
    // alpha stays at 1 instead of carrying the 0.5 as well.
    EXPECT_EQ(image->material->GetColor("_Color").w, 0.5f);
    EXPECT_EQ(image->color().a, 1.0f);
}

TEST_F(SpineView, BlendModeSlotsGetTheirTemplateMaterial) {
    UISpineView* view = Make(true);
    ASSERT_EQ(view->Slots_List.size(), 2u);
    auto* image = Child("Glow")->GetComponent<Engine::Image>();
    ASSERT_TRUE(image->material);
    EXPECT_EQ(image->material->name, "additive");
    // A slot with normal blending keeps a null material, which stands for the default UI material.
    EXPECT_EQ(Child("Btn_play")->GetComponent<Engine::Image>()->material, nullptr);
}

TEST_F(SpineView, EventsReachTheCallbacksAndAFinishedAnimationFreezes) {
    UISpineView* view = Make(false);
    std::vector<std::string> log;
    view->AddCallBack(UISpineView::START, [&](const std::string& a) { log.push_back("start " + a); });
    view->AddCallBack(UISpineView::COMPLETE, [&](const std::string& a) { log.push_back("done " + a); });
    view->ChangeState("hit", false, 0.0f, 0);
    // "hit" lasts 0.5 s and a frame 0.1 s: after four frames it is still running, and the fifth
    // ends it.
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"start hit"}));
    EXPECT_TRUE(view->enabled());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start hit", "done hit"}));
    EXPECT_TRUE(spine->freeze) << "two idle follow steps after the end";
    EXPECT_FALSE(view->enabled());

    // A new state has to undo both effects of the finish, the freeze and the disabled view;
    // otherwise nothing would move again.
    view->ChangeState("idle", true, 0.0f, 0);
    EXPECT_FALSE(spine->freeze);
    EXPECT_TRUE(view->enabled());
    // 2.5 s takes the 1 s animation past two loop ends.
    Frames(25);
    EXPECT_FALSE(spine->freeze) << "a looping animation never freezes";
    EXPECT_EQ(log.back(), "start idle") << "loops are not reported as complete";

    log.clear();
    // Neither the largest int nor a negative number may reach the track list, which keeps its
    // single entry.
    view->ChangeState("hit", false, 0.0f, 2147483647);
    view->ChangeState("hit", false, 0.0f, -1);
    EXPECT_TRUE(capture.Contains("UISpineView.ChangeState: no track -1"));
    EXPECT_EQ(spine->AnimationState.tracks.size(), 1u);
    view->ChangeState("nope", false, 0.0f, 0);
    view->ChangeState("", false, 0.0f, 0);
    view->ChangeState("hit", false, 0.5f, 0); // after the running loop's first half second
    Frames(4);
    // The refused calls raised no event, and after 0.4 s the delayed "hit" is still waiting; it
    // must have started by 0.7 s.
    EXPECT_TRUE(log.empty());
    Frames(3);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "start hit");
}

TEST_F(SpineView, CallbacksAreRemovedByIdentity) {
    UISpineView* view = Make(false);
    int calls = 0;
    auto counting = [&](const std::string&) { ++calls; };
    view->AddCallBack(UISpineView::START, counting);
    view->AddCallBack(UISpineView::START, counting);
    // Lambdas have no equality operator, so a removal depends on the static SameCallback to
    // recognise a callback.
    view->RemoveCallBack(UISpineView::START, counting); // no identity test installed: nothing found
    EXPECT_EQ(view->callback_Dict[UISpineView::START].size(), 2u);
    // This comparison calls any two callbacks equal, so what is tested is how many entries one
    // removal takes: one out of two.
    UISpineView::SameCallback = [](const UISpineView::Callback&, const UISpineView::Callback&) { return true; };
    view->RemoveCallBack(UISpineView::START, counting);
    EXPECT_EQ(view->callback_Dict[UISpineView::START].size(), 1u) << "the first occurrence only";
    view->RemoveAllCallBack(UISpineView::START);
    view->ChangeState("hit", false, 0.0f, 0);
    Frames(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(SpineView, FreezeUpdateAndSkins) {
    UISpineView* view = Make(false);
    view->FreezeAnimation(true, false);
    EXPECT_TRUE(spine->freeze);
    EXPECT_FALSE(view->enabled());
    view->FreezeAnimation(false, false);
    EXPECT_TRUE(view->enabled());
    view->ChangeState("idle", true, 0.0f, 0);
    view->UpdateAnimation();
    // UpdateAnimation leaves the view stopped: the looping "idle" is gone from the tracks and the
    // graphic is frozen.
    EXPECT_TRUE(spine->AnimationState.tracks.empty());
    EXPECT_TRUE(spine->freeze);

    view->ChangeSkin("default");
    EXPECT_EQ(spine->initialSkinName, "default");

    // An unknown attachment is refused with a log entry and a false result.
    EXPECT_FALSE(view->ChangeMixSkin("Btn_play", "missing", "coin"));
    EXPECT_TRUE(capture.Contains("no attachment missing of the slot Btn_play"));
    ASSERT_TRUE(view->ChangeMixSkin("Btn_play", "play", "coin"));
    EXPECT_EQ(view->customSkin->name, "custom skin");
    EXPECT_EQ(spine->skeleton.skin->name, "repacked skin");
    const auto* a = spine->skeleton.skin->GetAttachment(0, "play");
    ASSERT_TRUE(a);
    // The attachment stays under its old key "play"; what changes is the region it shows.
    EXPECT_EQ(a->region, "coin");
    EXPECT_EQ(a->material, view->runtimeMaterial);
    EXPECT_EQ(spine->skeleton.skin->GetAttachment(2, "body")->region, "atlas/body") << "the default skin is kept";
    EXPECT_EQ(spine->overrideTexture, view->runtimeAtlas);
    // One reset to the setup pose in the whole test up to here.
    EXPECT_EQ(spine->skeleton.setupPoseCount, 1);

    // Without repacking the mixed skin is used directly, so its attachment keeps the source
    // material instead of the runtime one.
    view->repack = false;
    ASSERT_TRUE(view->ChangeMixSkin("Btn_play", "play", "gem"));
    EXPECT_EQ(spine->skeleton.skin, view->customSkin);
    EXPECT_EQ(spine->skeleton.skin->GetAttachment(0, "play")->material, view->sourceMaterial);
}

TEST_F(SpineView, BoxesPlayIdleInTurn) {
    // The waiting time is drawn at random; a fixed seed makes the run repeatable.
    Engine::Random::InitState(7);
    GameObject* row = GameObject::Create("row");
    std::vector<SkeletonGraphic*> boxes;
    std::vector<BoxAnimationControll*> controls;
    for (int i = 0; i < 3; ++i) {
        GameObject* box = GameObject::Create("box", &row->transform());
        auto* g = box->AddComponent<SkeletonGraphic>();
        g->Initialize(Data(false));
        boxes.push_back(g);
        controls.push_back(box->AddComponent<BoxAnimationControll>());
        controls.back()->AnimationCount = 2;
    }
    // A sibling without a box, which must not enter the driver's list.
    GameObject::Create("other", &row->transform());
    Engine::Runtime::RunFrame(0.01f);
    BoxAnimationControll* driver = nullptr;
    for (auto* c : controls)
        if (c->enabled())
            driver = c;
    ASSERT_EQ(driver, controls[2]) << "the last box drives: every other is disabled";
    ASSERT_EQ(driver->Trans.size(), 3u);
    // The list runs from the last sibling to the first, so with a count of 2 it is boxes[2] and
    // boxes[1] that take turns, and boxes[0] stays idle.
    EXPECT_EQ(driver->Trans[0].Get(), boxes[2]->gameObject());
    const float wait = driver->CONSTTIME;
    EXPECT_GE(wait, 2.0f);
    EXPECT_LT(wait, 3.0f);

    auto playing = [](SkeletonGraphic* g) { return g->AnimationName(); };
    int frames = 0;
    // 400 frames are 4 s, above the longest wait of 3 s, so a box that does not start ends the
    // loop instead of hanging the test.
    while (playing(boxes[2]) != "idle" && frames < 400) {
        Engine::Runtime::RunFrame(0.01f);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.01f, wait, 0.03f);
    EXPECT_EQ(playing(boxes[1]), "");
    frames = 0;
    while (playing(boxes[1]) != "idle" && frames < 400) {
        Engine::Runtime::RunFrame(0.01f);
        ++frames;
    }
    // Between two boxes a quarter of the wait passes; the tolerance of 0.03 s allows three frames.
    EXPECT_NEAR(frames * 0.01f, wait / 4.0f, 0.03f);
    EXPECT_EQ(driver->Index, 0) << "wraps after two boxes";
    EXPECT_EQ(playing(boxes[0]), "") << "beyond the count";
    Engine::Object::DestroyImmediate(boxes[1]->gameObject());
    // Runs for longer than the longest wait, so the driver gets to its list again and drops the
    // destroyed box.
    for (int i = 0; i < 400; ++i)
        Engine::Runtime::RunFrame(0.01f);
    EXPECT_EQ(driver->Trans.size(), 2u) << "a box gone is dropped";
}

} // namespace
