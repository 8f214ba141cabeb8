/*
 * Implements a debug overlay that calls script functions, a probe that logs elements queued for a
 * canvas rebuild, a shared text line and a carousel of cells that snaps into place. In the
 * carousel, Init must come first, since it builds the cells and fixes the view centre. The drag
 * handlers then move the content while adding up distance and time, and the end of the drag turns
 * those sums into a target cell and a tween towards it.
 */
#include <charconv>
#include <cmath>

#include "core/Lua/LuaStateManager.h"
#include "core/devtools/DebugUtilsPanel.h"
#include "core/devtools/FindRebuildTool.h"
#include "core/devtools/Logger.h"
#include "core/devtools/Main.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"

// Debug panel -----------------------------------------------------------------------

bool DebugUtilsPanel::CallScript(const std::string& path) {
    // A missing host and an unknown path both give false; true says only that the function was
    // found and called.
    auto* host = Voru::Game::LuaStateManager::Current();
    auto f = host ? host->GetGameLuaFunction(path) : nullptr;
    if (!f)
        return false;
    f->Call();
    return true;
}

void DebugUtilsPanel::Awake() {
    gameObject()->SetName(OBJECT_NAME);
}

void DebugUtilsPanel::OnClickBtnCheckScene() {
    // The stage number is read and not used.
    if (auto* input = inpStageId.Get())
        (void)input->text();
}

void DebugUtilsPanel::OnBtnShowClicked() {
    // Hiding starts a fresh record, so flags left from an earlier round cannot reach the wrong
    // child.
    if (isShow)
        recordActive.clear();
    isShow = !isShow;
    Engine::Transform& t = transform();
    // Flags are matched to children by order alone: true, false, true is queued while hiding and
    // handed out from the front while showing. The child order must stay the same between the two
    // clicks.
    for (int i = 0; i < t.childCount(); ++i) {
        Engine::GameObject* child = t.GetChild(i)->gameObject();
        if (child->name() == "Btn_Show") {
            // The switch itself stays active, or nothing could bring the panel back. Its label
            // names the next action.
            if (child->transform().childCount() > 0)
                if (auto* label = child->transform().GetChild(0)->gameObject()->GetComponent<Engine::Text>())
                    label->SetText(isShow ? "Hide" : "Show");
            continue;
        }
        if (!isShow) {
            // The flag must be read before the child is switched off, or it would be recorded as
            // inactive.
            recordActive.push_back(child->activeSelf());
            child->SetActive(false);
        } else if (!recordActive.empty()) {
            child->SetActive(recordActive.front());
            recordActive.pop_front();
        }
    }
}

void DebugUtilsPanel::DestroyAllUI() {
    Engine::GameObject* canvas = Engine::GameObject::Find("UISystem/2DCanvas");
    if (!canvas)
        return;
    for (const char* layer :
         {"LayerBottom", "LayerNormal", "LayerMiddle", "LayerTop", "LayerHighest", "LayerCoverAll", "HideNode"}) {
        Engine::Transform* l = canvas->transform().Find(layer);
        if (!l)
            continue;
        // Runs from the last child down, because DestroyImmediate removes a child at once and
        // later ones would shift into its index.
        for (int i = l->childCount() - 1; i >= 0; --i)
            Engine::Object::DestroyImmediate(l->GetChild(i)->gameObject());
    }
}

void DebugUtilsPanel::Log(const std::string& text) {
    if (auto* t = txtLog.Get())
        t->SetText(text);
}

void DebugUtilsPanel::Log(const std::string& text, const Engine::Color& colour) {
    if (auto* t = txtLog.Get()) {
        t->SetText(text);
        t->SetColor(colour);
    }
}

void DebugUtilsPanel::ShowClearLuaButton(bool show) {
    if (auto* b = btnClearLua.Get())
        b->gameObject()->SetActive(show);
}

void DebugUtilsPanel::ShowLogText(bool show) {
    if (auto* t = txtLog.Get())
        t->gameObject()->SetActive(show);
}

// Rebuild finder ----------------------------------------------------------------------

void FindRebuildTool::Awake() {
    auto& registry = Engine::CanvasUpdateRegistry::instance();
    // Points at the registry's own queues rather than copies, so Update sees their current
    // content.
    m_LayoutRebuildQueue = &registry.m_LayoutRebuildQueue();
    m_GraphicRebuildQueue = &registry.m_GraphicRebuildQueue();
}

void FindRebuildTool::Update() {
    for (const auto* queue : {m_LayoutRebuildQueue, m_GraphicRebuildQueue}) {
        if (!queue)
            continue;
        for (Engine::ICanvasElement* e : *queue) {
            // A destroyed element can still be queued, so it is skipped before its transform and
            // name are asked for.
            if (e->IsDestroyed())
                continue;
            std::string m = MESSAGE;
            m.replace(m.find("{0}"), 3, e->ElementTransform()->gameObject()->name());
            m.replace(m.find("{1}"), 3, e->CanvasName());
            Engine::Debug::Log(m);
        }
    }
}

// Logger ------------------------------------------------------------------------------

void Logger::Awake() {
    // Registering the instance lets SetText reach the text while the object is hidden; SetText
    // does not show it again.
    instance = this;
    gameObject()->SetActive(false);
}

void Logger::SetText(const std::string& text) {
    if (Logger* l = instance.Get())
        if (auto* t = l->textDisplay.Get())
            t->SetText(text);
}

// Carousel ----------------------------------------------------------------------------

void Main::Start() {
    // Parsed with the invariant culture and not used.
    float a = 0.0f, b = 0.0f;
    const char one[] = "1.01", two[] = "1.02";
    std::from_chars(one, one + 4, a);
    std::from_chars(two, two + 4, b);
    (void)a;
    (void)b;
}

void Main::Init() {
    if (auto* image = GetComponent<Engine::Image>())
        image->SetFillAmount(0.0f);
    cellSize = 240.0f;
    cellSpace = 10.0f;
    Engine::RectTransform* vp = viewport.Get();
    Engine::RectTransform* ct = content.Get();
    if (!vp || !ct)
        return;
    // The margin lets the first and last cells reach the middle. A viewport 1000 wide gives 380,
    // and a content width of 760 + 1920 + 70 = 2750.
    const float margin = (vp->rect().width - 240.0f) / 2.0f;
    ct->sizeDelta = {2.0f * margin + 8.0f * 240.0f + 7.0f * 10.0f, 400.0f};
    Engine::float3 corners[4];
    vp->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre. It is kept in world
    // space and computed only here, so moving the viewport later calls for another Init.
    viewCenter = {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f,
                  (corners[0].z + corners[2].z) / 2.0f};
    list.clear();
    if (!item)
        return;
    for (int i = 0; i < CELL_COUNT; ++i) {
        Engine::GameObject* cell = Engine::GameObject::Instantiate(*item.Get(), &ct->transform());
        cell->SetActive(true);
        // 120 is half a cell and 250 a cell plus its gap: with a margin of 380 the cells sit at
        // 500, 750, 1000 and so on.
        cell->transform().SetLocalPosition({margin + 120.0f + 250.0f * static_cast<float>(i), 0.0f, 0.0f});
        list.emplace_back(cell);
    }
}

void Main::ScaleCells() {
    Engine::RectTransform* ct = content.Get();
    if (!ct)
        return;
    // Brings the fixed world centre into the content's space, where the cell positions are
    // measured, so it shifts as the content is dragged.
    const Engine::float3 centre = ct->transform().InverseTransformPoint(viewCenter);
    for (auto& ref : list) {
        Engine::GameObject* cell = ref.Get();
        if (!cell)
            continue;
        Engine::float3 p = cell->transform().localPosition();
        const float dx = p.x - centre.x, dy = p.y - centre.y, dz = p.z - centre.z;
        // With a pitch of 250, a cell at the centre gets scale 1, one 125 away gets 0.85, and the
        // clamp holds those at 250 or more at 0.7.
        float t = std::sqrt(dx * dx + dy * dy + dz * dz) / (cellSize + cellSpace);
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float s = 1.0f - 0.3f * t;
        cell->transform().SetLocalScale({s, s, 0.0f});
    }
}

void Main::Update() {
    ScaleCells();
}

void Main::ValueChanged(Engine::float2) {
    ScaleCells();
}

void Main::OnBeginDrag(const Engine::PointerEventData&) {
    // Both sums restart so that the speed covers this drag alone.
    totalTime = 0.0f;
    dragDis = 0.0f;
}

void Main::OnDrag(const Engine::PointerEventData& data) {
    totalTime += Engine::Time::deltaTime();
    dragDis += data.delta.x;
    if (Engine::RectTransform* ct = content.Get()) {
        Engine::float3 p = ct->transform().localPosition();
        p.x += data.delta.x;
        ct->transform().SetLocalPosition(p);
    }
}

int Main::NearestCell() const {
    Engine::RectTransform* ct = content.Get();
    if (!ct)
        return 0;
    const Engine::float3 centre = ct->transform().InverseTransformPoint(viewCenter);
    int best = 0;
    float bestDistance = INFINITY;
    for (size_t i = 0; i < list.size(); ++i) {
        Engine::GameObject* cell = list[i].Get();
        if (!cell)
            continue;
        float d = std::fabs(cell->transform().localPosition().x - centre.x);
        // The strict test gives a tie to the lower index. Missing content or an empty list also
        // yields 0.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void Main::OnEndDrag(const Engine::PointerEventData&) {
    // A drag that took no time has no speed (the division would give infinity or NaN).
    addIndex = totalTime > 0.0f ? static_cast<int>(std::floor(std::fabs(dragDis / totalTime) / SPEED_PER_CELL)) : 0;
    const int c = NearestCell();
    // A drag to the left goes on to higher cells, one to the right back to lower ones, held within
    // the ends: from cell 3 with addIndex 2, a right drag aims at 1, and from cell 1 at 0.
    const int target = dragDis < 0.0f ? std::min(c + addIndex, CELL_COUNT - 1) : std::max(c - addIndex, 0);
    Engine::RectTransform* ct = content.Get();
    if (!ct)
        return;
    // The previous snap is stopped first, or two tweens would both write x.
    snap_.Kill();
    // The tween outlives this call, so it holds a Ref and looks the content up again at each step.
    Engine::Ref<Engine::RectTransform> ref(ct);
    const float from = ct->transform().localPosition().x;
    // Target 2 ends at x = -500, two pitches from cell 0. The time grows with addIndex, from 0.2
    // seconds at 0 to 0.6 at 2, even when the clamp shortens the way.
    snap_ = Engine::Tweens::To(
        [ref](float x) {
            if (Engine::RectTransform* r = ref.Get()) {
                Engine::float3 p = r->transform().localPosition();
                p.x = x;
                r->transform().SetLocalPosition(p);
            }
        },
        from, -(cellSize + cellSpace) * static_cast<float>(target), static_cast<float>(addIndex + 1) * 0.2f);
}

void Main::OnGUI() {
    Engine::Ref<Engine::GameObject> self(gameObject());
    const Engine::float3 from = transform().position();
    Engine::Tweens::To(
        [self, from](float t) {
            // Scales the starting position by 1 - t, so t = 1 lands on the world origin; the
            // elastic ease carries t past 1, which swings the object beyond it before it settles.
            if (Engine::GameObject* go = self.Get())
                go->transform().SetPosition({from.x * (1.0f - t), from.y * (1.0f - t), from.z * (1.0f - t)});
        },
        0.0f, 1.0f, 2.0f)
        .SetEase(Engine::Ease::OutElastic);
}
