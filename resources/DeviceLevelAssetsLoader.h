#pragma once

// Puts the device tier's version of an asset under its scene object: when created with
// a group id, the tier's asset of that group is copied asynchronously from the asset
// containers (cached, group lookup on); once it arrives an object shown before (_obj) is
// destroyed at once, the copy is placed under this object at local position zero and
// kept in _obj, and this component removes itself. A copy arriving after the object
// was destroyed is destroyed too. Main thread.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Velmo::Resources {

class DeviceLevelAssetsLoader : public Engine::Component {
public:
    explicit DeviceLevelAssetsLoader(std::string assetGroupId = {}, Engine::GameObject* obj = nullptr)
        : _assetGroupId(std::move(assetGroupId)), _obj(obj) {}
    DeviceLevelAssetsLoader(const DeviceLevelAssetsLoader&) = default;

    std::string _assetGroupId;
    Engine::Ref<Engine::GameObject> _obj;

protected:
    void Awake() override;

private:
    void Place(Engine::GameObject* loaded);
};

} // namespace Velmo::Resources
