// libFuzzer harness: what scripts may call on the pager, the skeletal-animation view
// and the curved title (its playback, its final motions and fades with any timings), in
// any order and with any numbers: the input is a run of
// operations of five bytes (an operation byte, then a 32-bit value read little-
// endian, used as an int or as a float's bits). Frames run between them. A crash,
// a hang or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/spine/SkeletonGraphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/BetterOutline.h"
#include "ui/CurveTextAnim.h"
#include "ui/PageView.h"
#include "ui/UISpineView.h"

namespace {

// Raw pointers into the scene Build made for one input. Nothing here frees them, and they must not
// be used after the Runtime::Reset that ends the run.
struct Scene {
    PageView* pager = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    UISpineView* spine = nullptr;
    CurveTextAnim* title = nullptr;
    Engine::Text* text = nullptr;
};

// Fields are wired before the entry point runs the first frame. With pages at 0 the pager gets a
// content box without children.
Scene Build(int pages) {
    Scene s;
    auto* view = Engine::GameObject::Create("view");
    view->AddComponent<Engine::RectTransform>()->sizeDelta = {300.0f, 100.0f};
    s.scroll = view->AddComponent<Engine::ScrollRect>();
    auto* box = Engine::GameObject::Create("content", &view->transform());
    auto* rect = box->AddComponent<Engine::RectTransform>();
    // The content is 900 wide against the view's 300 whatever the page count, so there is an
    // overhang to scroll even with no pages.
    rect->sizeDelta = {900.0f, 100.0f};
    s.scroll->content = rect;
    for (int i = 0; i < pages; ++i)
        Engine::GameObject::Create("p", &box->transform());
    s.pager = view->AddComponent<PageView>();
    s.pager->rect = s.scroll;
    s.pager->content = rect;

    auto* hero = Engine::GameObject::Create("hero");
    auto* g = hero->AddComponent<Engine::Spine::SkeletonGraphic>();
    auto data = std::make_shared<Engine::Spine::SkeletonData>();
    data->bones = {"root"};
    data->slots = {{"Btn_a", 0, Engine::Spine::BlendMode::Normal}};
    // "b" has zero length, so case 10 can also switch to an animation with no time to play.
    data->animations = {{"a", 0.1f}, {"b", 0.0f}};
    Engine::Spine::Skin skin("default");
    skin.SetAttachment(0, "k", {"k", "r", nullptr});
    data->skins.push_back(skin);
    g->Initialize(data);
    // The child bears the slot's name, "Btn_a", and exists before UISpineView is added.
    Engine::GameObject::Create("Btn_a", &hero->transform())->AddComponent<Engine::RectTransform>();
    s.spine = hero->AddComponent<UISpineView>();

    auto* title = Engine::GameObject::Create("title");
    title->AddComponent<Engine::RectTransform>();
    s.text = title->AddComponent<Engine::Text>();
    s.text->font = std::make_shared<Engine::Font>();
    s.text->SetText("ABCDE");
    s.title = title->AddComponent<CurveTextAnim>();
    s.title->targetText = s.text;
    return s;
}

// The operation is op % 27 and the flag is op's top bit, so both flag values reach every case: 0
// gives case 0 with loop false, 135 (5 * 27) gives case 0 with loop true.
void Step(Scene& s, std::uint8_t op, std::int32_t v) {
    float f;
    // Copying the bits avoids an aliasing violation; f may come out as NaN, infinite or denormal.
    std::memcpy(&f, &v, sizeof f);
    const bool loop = (op & 0x80) != 0;
    switch (op % 27) {
    case 0:
        s.pager->isLoop = loop;
        s.pager->UpdatePosition([](int) {}, v, f);
        break;
    case 1:
        s.pager->pageTo(v);
        break;
    case 2:
        s.pager->JumpToNextPage();
        break;
    case 3:
        s.pager->JumpToPrevPage();
        break;
    case 4:
        s.pager->SetPageIndex(v);
        break;
    case 5:
        // The low byte gives 0 to 255 and the rest keeps its sign: v = 0x0203 passes 3 and 2.
        s.pager->SetChildPosition(v & 0xFF, v >> 8);
        break;
    case 6: {
        Engine::PointerEventData data;
        data.delta = {f, 0.0f};
        Engine::ScrollRect::ExecuteDrag(s.pager->gameObject(), Engine::ScrollRect::DragPhase::Begin, data);
        Engine::ScrollRect::ExecuteDrag(s.pager->gameObject(), Engine::ScrollRect::DragPhase::Drag, data);
        Engine::ScrollRect::ExecuteDrag(s.pager->gameObject(), Engine::ScrollRect::DragPhase::End, data);
        break;
    }
    case 7:
        s.pager->smooting = f;
        break;
    case 8:
        s.pager->isAutomaticSliding = loop;
        s.pager->waitTime = f;
        break;
    case 9:
        s.pager->isSkip = loop;
        s.pager->OnLoopMoveFinished();
        s.pager->DrapAnimation();
        break;
    case 10:
        s.spine->ChangeState((v & 1) ? "a" : "b", loop, f, v >> 16);
        break;
    case 11:
        s.spine->FreezeAnimation(loop, (v & 1) != 0);
        break;
    case 12:
        s.spine->UpdateAnimation();
        break;
    case 13:
        s.spine->repack = loop;
        // "x" names no slot of the skeleton and "" no attachment, so known and unknown names mix.
        s.spine->ChangeMixSkin((v & 1) ? "Btn_a" : "x", (v & 2) ? "k" : "", "sprite");
        break;
    case 14:
        // The handler calls ChangeState on the view that is reporting the completion, so it
        // re-enters it. It stays registered until case 15 runs.
        s.spine->AddCallBack(UISpineView::COMPLETE,
                             [spine = s.spine](const std::string&) { spine->ChangeState("a", false, 0.0f, 0); });
        break;
    case 15:
        s.spine->RemoveAllCallBack(UISpineView::COMPLETE);
        s.spine->UpdateAllBones();
        break;
    case 16:
        s.title->startDelay = v;
        s.title->ResetAnim(loop);
        break;
    case 17:
        s.title->radius = f;
        s.title->curType = loop ? CurveTextAnim::CurveType::Ellipse : CurveTextAnim::CurveType::Circle;
        s.title->longAxis = f;
        s.title->ResetAnim(false);
        break;
    case 18:
        s.title->ClearChilds();
        break;
    case 19:
        // The unsigned cast keeps the size within 0 to 7 for negative v too: -1 becomes 255,
        // giving 7. The list can thus be shorter or longer than the text.
        s.title->startMove.resize(static_cast<std::uint8_t>(v) % 8);
        s.title->StartAnim();
        break;
    case 20:
        // The first character is any byte, NUL included, followed by 0 to 11 "x": v = 0x0541 gives
        // "A" and five of them.
        s.text->SetText(std::string(1, static_cast<char>(v)) +
                        std::string(static_cast<std::uint8_t>(v >> 8) % 12, 'x'));
        break;
    case 21:
        s.scroll->SetHorizontalNormalizedPosition(f);
        break;
    case 22:
        s.title->lastMoveType = static_cast<CurveTextAnim::LastYMoveType>(1 + (v & 3));
        s.title->moveYTime = f;
        s.title->fixedMoveKeys = {f, -f, f * 0.5f, 1.0f};
        // Gives 5 to 7 entries, enough for the five starting letters, though case 20 can set a
        // longer text.
        s.title->startMove.assign(5 + (static_cast<std::uint8_t>(v) % 3), f);
        break;
    case 23: {
        Engine::Sequence seq = loop ? s.title->curSeq : Engine::Sequence::Create();
        // The remainder keeps v's sign, so this argument runs from -0.99 to 0.99.
        s.title->ChildFadeAnim(seq, f, static_cast<float>(v % 100) * 0.01f, 0.0f);
        break;
    }
    case 24:
        // Get() may return null for a child destroyed by case 25; the second test prevents a
        // duplicate outline.
        for (const auto& c : s.title->GetChilds())
            if (Engine::GameObject* go = c.Get(); go && !go->GetComponent<BetterOutline>())
                go->AddComponent<BetterOutline>();
        break;
    case 25:
        // The empty test prevents a remainder by zero, and the unsigned cast keeps the index in
        // range for negative v.
        if (!s.title->GetChilds().empty())
            if (Engine::GameObject* go =
                    s.title->GetChilds()[static_cast<std::uint32_t>(v) % s.title->GetChilds().size()].Get())
                Engine::Object::DestroyImmediate(go);
        break;
    default:
        // Reached only by remainder 26; the frame lasts 0.02 to 0.2.
        Engine::Runtime::RunFrame((static_cast<std::uint8_t>(v) % 10 + 1) * 0.02f);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    Engine::Runtime::Reset();
    Scene s = Build(data[0] % 5);
    Engine::Runtime::RunFrame(0.02f);
    // At most 200 operations run, and a tail shorter than five bytes is ignored: with size 12,
    // operations start at 1 and 6 and the last byte is unused.
    for (std::size_t i = 1; i + 5 <= size && i < 1 + 5 * 200; i += 5) {
        std::int32_t v = 0;
        // Widening to unsigned before the shift keeps a high top byte from overflowing int. Bytes
        // 01 02 00 00 give 513.
        for (int b = 0; b < 4; ++b)
            v |= static_cast<std::int32_t>(static_cast<std::uint32_t>(data[i + 1 + static_cast<std::size_t>(b)])
                                           << (8 * b));
        Step(s, data[i], v);
        Engine::Runtime::RunFrame(0.02f);
    }
    Engine::Runtime::Reset();
    return 0;
}
