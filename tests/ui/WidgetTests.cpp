/*
 * Tests small widget components by setting their public fields, running frames of a chosen length
 * and comparing the state of neighboring components: renderers, shadows, images, input fields and
 * scroll rects. Most expected values follow from frame time or from numbers set up in the test, so
 * changing one means working out the other again. The fixture resets the shared runtime around
 * each test.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/CanvasRenderer.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Shadow.h"
#include "platform/engine/ui/Text.h"
#include "ui/widgets/CustomCaret.h"
#include "ui/widgets/CustomScrollRect.h"
#include "ui/widgets/FrameAnimation.h"
#include "ui/widgets/GfxLayerTool.h"
#include "ui/widgets/ImageAnim.h"
#include "ui/widgets/InputRestrictEmoji.h"
#include "ui/widgets/VelmoCanvasGroup.h"

using namespace Engine;

namespace {

class SmallWidgets : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

// The group pushes its alpha to the renderers below it when the value changes, and scales each
// shadow from the alpha it had when collected, here 0.8.
TEST_F(SmallWidgets, AGroupAlphaSetsRenderersAndFadesShadowsFaster) {
    GameObject* root = GameObject::Create("Panel");
    auto* r = GameObject::Create("Label", &root->transform())->AddComponent<CanvasRenderer>();
    auto* shadow = r->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectColor({0.0f, 0.0f, 0.0f, 0.8f});
    GameObject* off = GameObject::Create("Off", &root->transform());
    auto* hidden = off->AddComponent<CanvasRenderer>();
    off->SetActive(false);
    auto* group = root->AddComponent<VelmoCanvasGroup>();
    group->alpha = 0.5f;
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(r->GetAlpha(), 0.5f);
    // At alpha 0.5 the factor is 0.0625, which is 0.5 to the fourth power, so the shadow drops to
    // 0.05 while the renderer is still at 0.5.
    EXPECT_FLOAT_EQ(shadow->effectColor().a, 0.0625f * 0.8f);
    EXPECT_EQ(hidden->GetAlpha(), 1.0f) << "inactive children only with includeInactive";

    // With the curve on, alpha 0.25 gives 0.1875 - 0.03125 = 0.15625, and times 0.8 that makes
    // 0.125.
    group->UseShadowCurve = true;
    group->alpha = 0.25f;
    Runtime::RunFrame(0.02f);
    // The ease-in-out curve at 0.25: 3t² - 2t³.
    EXPECT_NEAR(shadow->effectColor().a, (3 * 0.0625f - 2 * 0.015625f) * 0.8f, 1e-5f);
    // 0.9 is a marker set behind the group's back: if the group applied its alpha again, it would
    // be overwritten with 0.25.
    r->SetAlpha(0.9f);
    group->alpha = 0.25f + 1e-9f;
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(r->GetAlpha(), 0.9f) << "an approximately equal alpha is not applied";

    // The shadow must be back at its full 0.8 before it is collected anew. Collecting it while
    // faded would make 0.125 the new base and leave it too faint from then on.
    group->RefreshAllComponents();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(r->GetAlpha(), 1.0f);
    EXPECT_NEAR(shadow->effectColor().a, 0.8f, 1e-6f);
    EXPECT_NEAR(group->shadows()[0].alpha, 0.8f, 1e-6f) << "collected anew at full alpha";
}

// The frame index follows from elapsed time divided by frameTime, modulo count, and the name is
// the prefix plus the index padded to two digits.
TEST_F(SmallWidgets, FrameAnimationStepsThroughTwoDigitFrameNames) {
    GameObject* go = GameObject::Create("Anim");
    auto* anim = go->AddComponent<FrameAnimation>();
    anim->prefix = "coin_";
    anim->count = 12;
    anim->frameTime = 0.1f;
    EXPECT_EQ(anim->FrameName(9), "coin_09");
    EXPECT_EQ(anim->FrameName(10), "coin_10");
    std::vector<std::string> shown;
    // Steps of 0.04 s are shorter than the 0.1 s a picture lasts, so no picture is skipped;
    // repeats are dropped and shown lists each change once. At 1.04 s the index is 10.
    for (int i = 0; i < 25; ++i) {
        Runtime::RunFrame(0.04f);
        if (shown.empty() || shown.back() != anim->currentFrame())
            shown.push_back(anim->currentFrame());
    }
    // countTime starts at 0.04 and reaches 1.04 after 25 frames.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], "coin_09");
    EXPECT_EQ(shown.back(), "coin_10");
    // Six more steps bring the time to 1.28 s, which is index 12, and 12 modulo 12 is 0.
    for (int i = 0; i < 6; ++i)
        Runtime::RunFrame(0.04f);
    EXPECT_EQ(anim->currentFrame(), "coin_00") << "wraps after 12 frames";
    // Zero count and zero frame time would both be divisors; the widget has to keep the current
    // name instead.
    anim->count = 0;
    anim->frameTime = 0.0f;
    Runtime::RunFrame(0.04f);
    EXPECT_EQ(anim->currentFrame(), "coin_00");
}

// Each call adds to the shift already in place: 3 + 5 + 5 = 13 and -1 + 5 + 5 = 9. Reset returns
// to the orders the renderers began with.
TEST_F(SmallWidgets, LayerShiftsAddUpAndResetRestores) {
    GameObject* root = GameObject::Create("Fx");
    auto* a = GameObject::Create("A", &root->transform())->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B", &root->transform())->AddComponent<TrailRenderer>();
    a->sortingOrder = 3;
    b->sortingOrder = -1;
    auto* tool = root->AddComponent<GfxLayerTool>();
    tool->SetGfxLayer(5);
    tool->SetGfxLayer(5);
    EXPECT_EQ(a->sortingOrder, 13);
    EXPECT_EQ(b->sortingOrder, 9);
    // The tool collected this renderer earlier, so the reset has to pass over a destroyed entry
    // and still restore the other.
    Object::DestroyImmediate(b->gameObject());
    tool->ResetToDefaultLayer();
    EXPECT_EQ(a->sortingOrder, 3);
    // Starting from 3, even the first call exceeds the int range; the result must stick at the
    // maximum, as signed overflow is undefined in C++.
    tool->SetGfxLayer(std::numeric_limits<int>::max());
    tool->SetGfxLayer(std::numeric_limits<int>::max());
    EXPECT_EQ(a->sortingOrder, std::numeric_limits<int>::max()) << "no overflow from script values";
}

// A vertical outer list holding a horizontal inner one.
TEST_F(SmallWidgets, ADragAcrossTheInnerListScrollsTheOuterOne) {
    GameObject* outerGo = GameObject::Create("Outer");
    auto* outer = outerGo->AddComponent<CustomScrollRect>();
    outer->horizontal = false;
    outer->vertical = true;
    outer->content = GameObject::Create("OuterContent", &outerGo->transform())->AddComponent<RectTransform>();
    GameObject* innerGo = GameObject::Create("Inner", &outer->content->transform());
    auto* inner = innerGo->AddComponent<CustomScrollRect>();
    inner->content = GameObject::Create("InnerContent", &innerGo->transform())->AddComponent<RectTransform>();
    // The parent is found even though OuterContent lies between the two lists; the outer list has
    // none above it.
    EXPECT_EQ(inner->m_Parent(), outer);
    EXPECT_EQ(outer->m_Parent(), nullptr);

    PointerEventData d;
    // Mostly vertical, 10 against 2, so the inner list hands the drag to its parent. The choice is
    // made at Begin and holds for the Drag and End that follow, which is why all three phases are
    // sent to innerGo.
    d.delta = {2.0f, 10.0f};
    ScrollRect::ExecuteDrag(innerGo, ScrollRect::DragPhase::Begin, d);
    ScrollRect::ExecuteDrag(innerGo, ScrollRect::DragPhase::Drag, d);
    EXPECT_EQ(outer->content->transform().localPosition().y, 10.0f);
    EXPECT_EQ(inner->content->transform().localPosition(), (float3{}));
    EXPECT_TRUE(outer->dragging());
    // End has to be forwarded as well, or the outer list would stay in its dragging state.
    ScrollRect::ExecuteDrag(innerGo, ScrollRect::DragPhase::End, d);
    EXPECT_FALSE(outer->dragging());

    // Now mostly horizontal: a new Begin decides afresh, and the inner list keeps the drag.
    d.delta = {10.0f, 2.0f};
    ScrollRect::ExecuteDrag(innerGo, ScrollRect::DragPhase::Begin, d);
    ScrollRect::ExecuteDrag(innerGo, ScrollRect::DragPhase::Drag, d);
    EXPECT_EQ(inner->content->transform().localPosition().x, 10.0f) << "along its own direction: its own";
    EXPECT_FALSE(outer->dragging());
}

TEST_F(SmallWidgets, EmojiAreTakenOutOfTheInput) {
    // Four-byte UTF-8 sequences are characters that need a surrogate pair in UTF-16, and those are
    // removed; the three-byte character stays. The literal is split before "c" because c is a hex
    // digit and would otherwise be read as part of the \x80 escape.
    EXPECT_EQ(InputRestrictEmoji::RemoveSurrogates("ab\xF0\x9F\x98\x80"
                                                   "c\xE4\xB8\xAD"),
              "abc\xE4\xB8\xAD");
    EXPECT_EQ(InputRestrictEmoji::RemoveSurrogates(""), "");
    // 0xFF never occurs in valid UTF-8. Bad input gives nullopt, which keeps it apart from a valid
    // text that is or becomes empty.
    EXPECT_EQ(InputRestrictEmoji::RemoveSurrogates("\xFF"), std::nullopt);

    GameObject* go = GameObject::Create("Name");
    auto* field = go->AddComponent<InputField>();
    go->AddComponent<InputRestrictEmoji>();
    field->SetText("hi\xF0\x9F\x8E\xB1");
    EXPECT_EQ(field->text(), "hi");
    Debug::Capture capture;
    // 0xC3 opens a two-byte sequence that never ends. The field is emptied altogether, valid "x"
    // included, and an error is logged.
    field->SetText("x\xC3");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(capture.Contains("输入异常文字，出错"));
}

// Each frame the listed properties are copied from the renderer's property block to the image: a
// Color entry goes to the image's color, Range and Vector entries go to its material. Entries
// marked false are left out, and the Texture entry, for which the block holds nothing, causes no
// trouble.
TEST_F(SmallWidgets, ImageAnimCopiesEnabledBlockValuesToTheImage) {
    GameObject* go = GameObject::Create("Glow");
    auto* image = go->AddComponent<Image>();
    auto shared = std::make_shared<Material>("ui");
    image->material = shared;
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* anim = go->AddComponent<ImageAnim>();
    anim->Property = {{"_Tint", "Color", true},
                      {"_Glow", "Range", true},
                      {"_Off", "Vector", true},
                      {"_Skip", "Float", false},
                      {"_Other", "Texture", true}};
    // The copy is already made when the component is added, before any frame. Writing to the
    // shared material would change every other image that uses it.
    EXPECT_NE(image->material, shared) << "its own copy";
    MaterialPropertyBlock block;
    block.SetColor("_Tint", {1.0f, 0.5f, 0.0f, 1.0f});
    block.SetFloat("_Glow", 2.5f);
    block.SetVector("_Off", {1.0f, 2.0f, 3.0f, 4.0f});
    block.SetFloat("_Skip", 9.0f);
    renderer->SetPropertyBlock(block);
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(image->color(), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(image->material->GetFloat("_Glow"), 2.5f);
    EXPECT_EQ(image->material->GetVector("_Off"), (float4{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_FALSE(image->material->HasFloat("_Skip"));
    EXPECT_FALSE(shared->HasFloat("_Glow"));
}

// The cursor follows the text's width and blinks while the field has focus.
TEST_F(SmallWidgets, TheCaretSitsAfterTheTextAndBlinksWhileFocused) {
    GameObject* go = GameObject::Create("Input");
    auto* field = go->AddComponent<InputField>();
    auto* label = GameObject::Create("Text", &go->transform())->AddComponent<Text>();
    label->font = std::make_shared<Font>();
    label->fontSize = 20;
    GameObject* cursor = GameObject::Create("Cursor", &go->transform());
    // Inactive until the references are assigned, so that the caret finds label, cursor and field
    // in place when it wakes.
    go->SetActive(false);
    auto* caret = go->AddComponent<CustomCaret>();
    caret->TextObject = label;
    caret->Cursor = cursor;
    caret->InputMessage = field;
    caret->CursorOffset = {1.0f, 2.0f, 0.0f};
    go->SetActive(true);
    EXPECT_FALSE(cursor->activeSelf()) << "not blinking until focused";
    field->SetText("ab");
    const float advance =
        static_cast<float>(Font::Advance(U'a', 20, FontStyle::Normal) + Font::Advance(U'b', 20, FontStyle::Normal));
    // Half of the text's advance, as for centered text that grows equally to both sides, plus the
    // offset of 1,2. No frame has run since SetText, so the move happens with the text change
    // itself.
    EXPECT_EQ(cursor->transform().localPosition(), (float3{advance * 0.5f + 1.0f, 2.0f, 0.0f}));

    // 0.125 is exact in binary, so the summed times do not drift. The cursor shows on the first
    // focused frame; two frames make 0.25 s and three make 0.375 s, so it flips on every third
    // frame, the first one counted.
    field->isFocused = true;
    Runtime::RunFrame(0.125f);
    EXPECT_TRUE(cursor->activeSelf());
    std::vector<bool> seen;
    for (int i = 0; i < 8; ++i) {
        Runtime::RunFrame(0.125f);
        seen.push_back(cursor->activeSelf());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false, true, true, true, false}))
        << "flips once more than 0.3 s have passed";
    // Ending the edit hides the cursor at once, without waiting for a frame.
    field->EndEdit();
    EXPECT_FALSE(cursor->activeSelf());
}

} // namespace
