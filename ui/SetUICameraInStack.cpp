/*
 * Looks the UI camera up once, on waking; if either camera is absent at that moment, the stack
 * stays as it is.
 */
#include "ui/SetUICameraInStack.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"

void SetUICameraInStack::Awake() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    Engine::GameObject* uiObject = UIManager::Instance().uiCamera.Get();
    Engine::Camera* ui = uiObject ? uiObject->GetComponent<Engine::Camera>() : nullptr;
    if (camera && ui)
        camera->cameraStack.push_back(ui);
}
