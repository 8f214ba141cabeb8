/*
 * Shows a texture fitted into a panel, then scales it by the frame's zoom input and closes it on a
 * tap. SetImage stores the fitted size and the panel's size, and Update uses them as lower limits
 * for the image area and the scroll content. GetOffset and IsNotSlide keep finger or pointer
 * positions from one frame to the next, so both depend on Update calling them frame after frame
 * while the viewer is open.
 */
#include "services/ShowImageManager.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/native/Device.h"

namespace Zendesk::UI {

namespace {
bool InEditor() {
    return Native::Device::Facts().isEditor;
}
float Distance(Engine::float2 a, Engine::float2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
float Distance(Engine::float3 a, Engine::float3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

void ShowImageManager::Awake() {
    Instance = this;
}

void ShowImageManager::OnDestroy() {
    // Another viewer's Awake may have taken Instance since; this one must then leave it alone.
    if (Instance == this)
        Instance = nullptr;
}

void ShowImageManager::SetImage(Engine::Ref<Engine::Texture2D> texture) {
    Engine::RectTransform* panel = ShowImagePanel.Get();
    Engine::Texture2D* tex = texture.Get();
    // A size of zero would divide by zero in the fit below.
    if (!panel || !tex || tex->width() <= 0 || tex->height() <= 0)
        return;
    // GetOffset needs two touches to be reported for a pinch; in the editor it reads the wheel
    // instead.
    if (!InEditor())
        Engine::Input::SetMultiTouchEnabled(true);
    ShowIndex = 2;
    canvasWidth = panel->sizeDelta.x;
    canvasHeight = panel->sizeDelta.y;
    panel->gameObject()->SetActive(true);

    const auto w = static_cast<float>(tex->width());
    const auto h = static_cast<float>(tex->height());
    if (Engine::RawImage* image = RawImage.Get()) {
        image->texture = texture;
        image->SetVerticesDirty();
        if (auto* rect = image->gameObject()->GetComponent<Engine::RectTransform>())
            rect->sizeDelta = {w, h};
    }
    // The smaller ratio decides, so the whole image fits and keeps its proportions. A 2000x1000
    // texture in a 1000x800 panel has ratios 0.5 and 0.8, which gives 1000x500.
    startSize = canvasWidth / w < canvasHeight / h ? Engine::float2{canvasWidth, canvasWidth / w * h}
                                                   : Engine::float2{canvasHeight / h * w, canvasHeight};
    if (Engine::RectTransform* area = RawImagePanel.Get())
        area->sizeDelta = startSize;
    if (Engine::RectTransform* content = ContentPanel.Get())
        content->sizeDelta = {canvasWidth, canvasHeight};
}

// ShowIndex stays as it is here: Update already stops at the inactive panel, and SetImage sets the
// index again on the next opening.
void ShowImageManager::Hide() {
    if (Engine::RectTransform* panel = ShowImagePanel.Get())
        panel->gameObject()->SetActive(false);
}

void ShowImageManager::Update() {
    Engine::RectTransform* panel = ShowImagePanel.Get();
    if (!panel || !panel->gameObject()->activeSelf() || ShowIndex == 0)
        return;
    const float offset = GetOffset();
    Engine::RectTransform* area = RawImagePanel.Get();
    if (offset != 0.0f && area) {
        // Both sides grow by the same factor, so checking the width is enough. From a startSize of
        // 1000x500, a step of 0.2 gives 1200x600; a step of -0.2 from there gives 960x480, which
        // is too small, so startSize is put back.
        const Engine::float2 size = area->sizeDelta * (1.0f + offset);
        area->sizeDelta = size.x >= startSize.x ? size : startSize;
        if (Engine::RectTransform* content = ContentPanel.Get())
            content->sizeDelta = {std::fmax(size.x, canvasWidth), std::fmax(size.y, canvasHeight)};
    }
    // The tap is read every frame, so that its start is seen even in the opening frame.
    if (IsNotSlide() && ShowIndex == 1) {
        ShowIndex = 0;
        Hide();
        return;
    }
    // Turns the 2 of the opening frame into 1, so a tap can close the viewer only from the next
    // frame on.
    ShowIndex = 1;
}

float ShowImageManager::GetOffset() {
    using Engine::Input;
    if (InEditor()) {
        const float wheel = Input::mouseScrollDelta().y;
        if (wheel == 0.0f)
            return 0.0f;
        // Only the wheel's direction counts, not how far it turned.
        return wheel >= 0.0f ? 0.2f : -0.2f;
    }
    if (Input::touchCount() < 2)
        return 0.0f;
    const Engine::Touch first = Input::GetTouch(0);
    const Engine::Touch second = Input::GetTouch(1);
    float offset = 0.0f;
    // In the frame the second finger lands, the old positions belong to an earlier pinch, so they
    // are only replaced, not compared.
    if (second.phase != Engine::TouchPhase::Began)
        offset = Distance(first.position, second.position) > Distance(oldPos1, oldPos2) ? 0.02f : -0.02f;
    oldPos1 = first.position;
    oldPos2 = second.position;
    return offset;
}

bool ShowImageManager::IsNotSlide() {
    using Engine::Input;
    if (InEditor()) {
        if (Input::GetMouseButtonDown(0)) {
            startPosition = Input::mousePosition();
            return false;
        }
        if (Input::GetMouseButtonUp(0)) {
            endPosition = Input::mousePosition();
            return Distance(startPosition, endPosition) < 0.2f;
        }
        return false;
    }
    if (Input::touchCount() != 1)
        return false;
    const Engine::Touch touch = Input::GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began) {
        // Both ends of a touch get z = 0, so the three-dimensional Distance measures plain screen
        // distance.
        startPosition = {touch.position.x, touch.position.y, 0.0f};
        return false;
    }
    if (touch.phase == Engine::TouchPhase::Ended) {
        endPosition = {touch.position.x, touch.position.y, 0.0f};
        return Distance(startPosition, endPosition) < 2.0f;
    }
    return false;
}

} // namespace Zendesk::UI
