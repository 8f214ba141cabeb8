/*
 * On one exact screen size and platform, shows a background through a mask object on a separate
 * canvas. Awake finds the canvases, the camera and the object's own pictures; OnEnable then shows
 * the stored mask or has AddMask build one, and OnDisable hides it. BGType picks the 2D (0) or 3D
 * (1) set, and masks are filed under the object's name, so that name must stay the same between
 * calls.
 */
#include "resources/IphoneXBGManager.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/native/Device.h"
#include "resources/ResourcesManager.h"

namespace {
Engine::GameObject* ChildOf(Engine::GameObject* parent, const char* name) {
    if (!parent)
        return nullptr;
    Engine::Transform* t = parent->transform().Find(name);
    return t ? t->gameObject() : nullptr;
}
} // namespace

bool IphoneXBGManager::IsIphoneXScreen() {
    // Both sizes must match exactly, so 2436 x 1125, the same screen turned, does not count.
    return Engine::Screen::width() == 1125 && Engine::Screen::height() == 2436 && Native::Device::Facts().platform == 1;
}

// The accepted values 0 and 1 serve as index into the canvas and mask path arrays, so anything
// else is refused before use; index is then left unchanged.
bool IphoneXBGManager::Kind(std::size_t& index) const {
    if (BGType != 0 && BGType != 1) {
        Engine::Debug::LogError("[IphoneXBGManager] " + name() + ": BGType " + std::to_string(BGType) +
                                " is neither 0 (2D) nor 1 (3D)");
        return false;
    }
    index = static_cast<std::size_t>(BGType);
    return true;
}

void IphoneXBGManager::Awake() {
    IsIphoneX = IsIphoneXScreen();
    Engine::GameObject* ui = Engine::GameObject::Find("UISystem");
    // Without a UISystem object ui is null, and ChildOf returns null for all three lookups.
    MyCanvas = {ChildOf(ui, "IphoneX2DCanvas"), ChildOf(ui, "IphoneX3DCanvas")};
    IphoneX3DCamera = ChildOf(ui, "IphoneX3DCamera");
    ImageComponent = GetComponent<Engine::Image>();
    RawImageComponent = GetComponent<Engine::RawImage>();
    // The 3D kind switches off the object's own pictures here, leaving the mask to show them; the
    // 2D kind keeps them as they are.
    if (BGType == 1 && IsIphoneX) {
        if (Engine::Image* image = ImageComponent.Get())
            image->SetEnabled(false);
        if (Engine::RawImage* raw = RawImageComponent.Get())
            raw->SetEnabled(false);
    }
}

void IphoneXBGManager::SetCameraDepth(int depth) const {
    if (Engine::GameObject* go = IphoneX3DCamera.Get())
        if (auto* camera = go->GetComponent<Engine::Camera>())
            camera->depth = static_cast<float>(depth);
}

void IphoneXBGManager::AddMask(bool raw, std::size_t kind) {
    Engine::GameObject* mask =
        ResourcesManager::GetGameObjectByPath(raw ? RawImageMaskPath[kind] : ImageMaskPath[kind]);
    // Nothing is stored on failure, so the next OnEnable tries again.
    if (!mask)
        return;
    Engine::GameObject* canvas = MyCanvas[kind].Get();
    mask->transform().SetParent(canvas ? &canvas->transform() : nullptr, false);
    // OnDisable's fallback search looks for this name among the canvas children.
    mask->SetName(name());
    Engine::GameObject* first =
        mask->transform().childCount() > 0 ? mask->transform().GetChild(0)->gameObject() : nullptr;
    if (first && !raw)
        if (auto* picture = first->GetComponent<Engine::Image>())
            if (Engine::Image* own = ImageComponent.Get()) {
                picture->SetColor(own->color());
                // An empty sprite name keeps the mask's own sprite; a name that yields no sprite
                // clears it.
                if (!own->sprite.empty()) {
                    Engine::Sprite* sprite = ResourcesManager::GetUISprite("atlas_new_common", own->sprite);
                    picture->sprite = sprite ? sprite->name : std::string();
                }
            }
    if (first && raw)
        if (auto* picture = first->GetComponent<Engine::RawImage>())
            if (Engine::RawImage* own = RawImageComponent.Get()) {
                picture->SetColor(own->color());
                if (Engine::Texture2D* texture = own->texture.Get())
                    picture->texture =
                        ResourcesManager::GetTexture("External/Image/Texture/UITexture/" + texture->name);
            }
    BGContainer[name()] = mask;
}

void IphoneXBGManager::OnEnable() {
    std::size_t kind = 0;
    if (!IsIphoneX || !Kind(kind))
        return;
    auto it = BGContainer.find(name());
    // An entry whose object is gone falls through and is replaced by AddMask. With both components
    // present the Image wins.
    if (it != BGContainer.end() && it->second)
        it->second->SetActive(true);
    else if (ImageComponent)
        AddMask(false, kind);
    else if (RawImageComponent)
        AddMask(true, kind);
    if (BGType == 1)
        SetCameraDepth(CameraDepth[1]);
}

void IphoneXBGManager::OnDisable() {
    std::size_t kind = 0;
    if (!IsIphoneX || !Kind(kind))
        return;
    auto it = BGContainer.find(name());
    if (it != BGContainer.end() && it->second) {
        it->second->SetActive(false);
    } else if (Engine::GameObject* canvas = MyCanvas[kind].Get()) {
        // With no usable entry, every canvas child of this name is hidden, as the search does not
        // stop at the first match.
        Engine::Transform& t = canvas->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i)->gameObject()->name() == name())
                t.GetChild(i)->gameObject()->SetActive(false);
    }
    if (BGType == 1)
        SetCameraDepth(CameraDepth[0]);
}
