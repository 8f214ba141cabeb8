/*
 * Sets the canvas match, the render resolution and the safe-area insets for the device's screen.
 * Start fixes the canvas match at once; a coroutine then sets the resolution and, after a second
 * wait, measures the insets. Resuming the app repeats the resolution step. A stored match figure
 * moves a level kept in PlayerPrefs, and a moved level starts the coroutine again so the insets
 * are measured anew.
 */
#include "ui/IphoneXScreenFit.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "ui/UIManager.h"

namespace {

using Engine::PlayerPrefs;

constexpr const char* FRAME_COUNT = "FrameCountForMatch";
constexpr const char* ADJUST_TIMES = "ADJUST_FRAME_TIMES";
constexpr const char* ADJUST_LAST = "ADJUST_FRAME_LAST_VALUE";
constexpr const char* ADJUST_DELTA = "ADJUST_FRAME_LAST_VALUE_DELTA";
constexpr float SETTLE_SECONDS = 0.2f;

} // namespace

void IphoneXScreenFit::Start() {
    const int sw = Engine::Screen::width();
    const int sh = Engine::Screen::height();
    // Compares the aspect ratios by cross-multiplying in 64 bits, which avoids division and
    // overflow: 1080x2400 gives 1598400 < 1728000, so the width is matched.
    matchWidth = static_cast<long long>(sw) * DESIGN_HEIGHT < static_cast<long long>(sh) * DESIGN_WIDTH;
    if (Engine::GameObject* cam = UIManager::Instance().uiCamera.Get())
        uiCamera = cam->GetComponent<Engine::Camera>();
    mainCamera = Engine::Camera::main();
    if (Engine::GameObject* canvas = Engine::GameObject::Find("UISystem/2DCanvas")) {
        uiCanvasScaler = canvas->GetComponent<Engine::CanvasScaler>();
        uiCanvasRect = canvas->GetComponent<Engine::RectTransform>();
    }
    if (matchWidth && uiCanvasScaler)
        uiCanvasScaler->matchWidthOrHeight = 0.0f;
    // The handler captures this, so OnDestroy has to unsubscribe it.
    sceneLoadedToken_ = Engine::SceneManager::sceneLoaded().Subscribe([this](const std::string&) {
        if (isIphoneX)
            mainCamera = Engine::Camera::main();
    });
    StartSettle();
}

void IphoneXScreenFit::OnDestroy() {
    if (sceneLoadedToken_)
        Engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void IphoneXScreenFit::OnApplicationPause(bool paused) {
    ++ApplicationPauseCount;
    // startDesign is set by the first setDesignContentScale, so a resume before that leaves the
    // work to the settle routine.
    if (!paused && startDesign)
        setDesignContentScale();
}

void IphoneXScreenFit::StartSettle() {
    if (gameObject())
        (void)StartCoroutine(Settle());
}

Engine::Routine IphoneXScreenFit::Settle() {
    co_await Engine::WaitForSeconds{SETTLE_SECONDS};
    setDesignContentScale();
    co_await Engine::WaitForSeconds{SETTLE_SECONDS};
    co_await Engine::EndOfFrame{};
    MeasureSafeArea();
}

void IphoneXScreenFit::MeasureSafeArea() {
    const float sw = static_cast<float>(Engine::Screen::width());
    const float sh = static_cast<float>(Engine::Screen::height());
    Engine::Rect safe = Engine::Screen::safeArea();
    // An empty safe area counts as the whole screen, which makes both insets 0.
    if (safe.width <= 0.0f || safe.height <= 0.0f)
        safe = Engine::Rect{0.0f, 0.0f, sw, sh};
    Engine::float2 canvas{sw, sh};
    if (Engine::RectTransform* rect = uiCanvasRect.Get())
        canvas = rect->sizeDelta;
    // The safe area's y counts from the bottom. On a 2000 high screen with y 50 and height 1850,
    // the top inset is 100; on a 1480 high canvas that becomes 74, and the bottom one 37.
    const float top = sh - safe.y - safe.height;
    isIphoneX = top > 0.0f;
    UIManager::IsIphoneX = isIphoneX;
    if (isIphoneX) {
        mainCamera = Engine::Camera::main();
        UIManager::ScreenSafeAreaTop = {0.0f, top / sh * canvas.y};
        UIManager::ScreenSafeAreaBottom = {0.0f, std::max(safe.y, 0.0f) / sh * canvas.y};
    } else {
        UIManager::ScreenSafeAreaTop = {0.0f, 0.0f};
        UIManager::ScreenSafeAreaBottom = {0.0f, 0.0f};
    }
    UIManager::CanvasRectDivScreenWidth = canvas.x / sw;
    UIManager::CanvasRectDivScreenHeight = canvas.y / sh;
}

IphoneXScreenFit::Adjustment IphoneXScreenFit::AdjustFrame() {
    const int frames = PlayerPrefs::GetInt(FRAME_COUNT, 0);
    int times = PlayerPrefs::GetInt(ADJUST_TIMES, 0);
    int level = PlayerPrefs::GetInt(ADJUST_LAST, 0);
    const int delta = PlayerPrefs::GetInt(ADJUST_DELTA, 0);
    bool adjusted = level != 0;
    // A figure of 0 means no match to evaluate. Starting from level 0, a figure of 30 gives step
    // -24; then 50 gives +12 (level -12), and another 30 gives -6 (level -18).
    if (frames != 0 && times <= 9) {
        int step = 0;
        if (frames >= 46 && level < 0)
            step = std::abs(delta) / 2; // frame rate good after lowering: raise back halfway
        else if (frames > 34 || level < -23)
            step = 0;
        else
            step = times == 0 || level == 0 ? -24 : -(std::abs(delta) / 2);
        if (step != 0) {
            level += step;
            StartSettle();
            PlayerPrefs::SetInt(ADJUST_DELTA, step);
            adjusted = true;
        }
        PlayerPrefs::SetInt(ADJUST_TIMES, times + 1);
        PlayerPrefs::SetInt(ADJUST_LAST, level);
    }
    // Clearing the figure marks it as used, so the settle routine started above does not evaluate
    // the same match twice.
    PlayerPrefs::SetInt(FRAME_COUNT, 0);
    PlayerPrefs::Save();
    return {9 * level, 16 * level, adjusted};
}

void IphoneXScreenFit::setDesignContentScale() {
    startDesign = true;
    if ((scaleWidth == 0 && scaleHeight == 0) || PlayerPrefs::GetInt(FRAME_COUNT, 0) != 0) {
        const int screenW = Engine::Screen::width();
        const int screenH = Engine::Screen::height();
        const Adjustment adjust = AdjustFrame();
        int w = DESIGN_WIDTH + adjust.width;
        int h = DESIGN_HEIGHT + adjust.height;
        const float r = static_cast<float>(screenW) / static_cast<float>(screenH);
        const float design = static_cast<float>(w) / static_cast<float>(h);
        // One side is extended to reach the screen's aspect, and neither is cut. At level 0 a
        // 1080x1920 screen has r 0.5625 against 0.486, so w becomes floor(832.5) = 832 and h stays
        // 1480.
        if (design < r)
            w = static_cast<int>(std::floor(r * static_cast<float>(h)));
        else if (design > r)
            h = static_cast<int>(std::floor(static_cast<float>(w) / r));
        if (adjust.adjusted || static_cast<float>(w) / static_cast<float>(screenW) < 1.0f) {
            scaleWidth = w;
            scaleHeight = h;
        }
    }
    if (scaleWidth > 0 && scaleHeight > 0 && scaleWidth != lastScaleWidth && scaleHeight != lastScaleHeight) {
        // The width goes to the other parity before it is applied.
        scaleWidth += scaleWidth % 2 == 0 ? 1 : -1;
        Engine::Screen::SetResolution(scaleWidth, scaleHeight, true);
        // The shifted width is kept in both fields, so a later call without a new size finds them
        // equal and applies nothing.
        lastScaleWidth = scaleWidth;
        lastScaleHeight = scaleHeight;
    }
}
