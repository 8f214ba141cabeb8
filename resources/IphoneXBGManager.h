#pragma once

// On the one tall phone screen (1125 × 2436 pixels on the iPhone player), shows a
// background mask behind an interface picture: enabling the component shows the mask
// (made once per object name, kept in BGContainer for every instance), disabling hides
// it; for world pictures (BGType 1) the pictures themselves are hidden and the 3D mask
// camera is brought forward while shown. On any other screen it does nothing.

#include <array>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"

class IphoneXBGManager : public Engine::Component {
public:
    IphoneXBGManager() = default;
    IphoneXBGManager(const IphoneXBGManager& other) : Component(other), BGType(other.BGType) {}

    int BGType = 0; // 0: 2D interface, 1: 3D world (set in the scene)
    bool IsIphoneX = false;
    std::array<Engine::Ref<Engine::GameObject>, 2> MyCanvas; // "IphoneX2DCanvas", "IphoneX3DCanvas"
    Engine::Ref<Engine::Image> ImageComponent;
    Engine::Ref<Engine::RawImage> RawImageComponent;
    std::array<std::string, 2> ImageMaskPath{"External/Prefabs/Prefab_UI/IphoneXBG/ImageMask",
                                             "External/Prefabs/Prefab_UI/IphoneXBG/WorldImageBG"};
    std::array<std::string, 2> RawImageMaskPath{"External/Prefabs/Prefab_UI/IphoneXBG/RawImageMask",
                                                "External/Prefabs/Prefab_UI/IphoneXBG/WorldRawImageBG"};
    std::array<int, 2> CameraDepth{-10, 0};
    // Mask objects by the name of the object they stand behind.
    static inline std::map<std::string, Engine::Ref<Engine::GameObject>> BGContainer;
    Engine::Ref<Engine::GameObject> IphoneX3DCamera;

    // True on the 1125 × 2436 iPhone screen.
    static bool IsIphoneXScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // BGType as an index; false (with an error in the log) for a value that is neither 0 nor 1.
    bool Kind(std::size_t& index) const;
    void AddMask(bool raw, std::size_t kind);
    void SetCameraDepth(int depth) const;
};
