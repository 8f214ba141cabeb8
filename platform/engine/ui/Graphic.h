#pragma once

// A UI element that draws a mesh: a quad over its rectangle in its colour, handed
// to every mesh modifier on the object (IMeshModifier, in component order) when it
// is rebuilt. Changing what it shows queues a rebuild (CanvasUpdateRegistry).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Material.h"
#include "platform/engine/ui/Color32.h"
#include "platform/engine/ui/ICanvasElement.h"
#include "platform/engine/ui/VertexHelper.h"

namespace Engine {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public Component, public ICanvasElement {
public:
    Graphic() = default;
    Graphic(const Graphic& other) : Component(other), material(other.material), color_(other.color_) {}
    ~Graphic() override;

    Color color() const { return color_; }
    void SetColor(Color c);
    void SetVerticesDirty();
    // Told each time the mesh is marked for rebuilding.
    Event<>::Token RegisterDirtyVerticesCallback(std::function<void()> callback) {
        return onVerticesDirty_.Subscribe(std::move(callback));
    }
    void UnregisterDirtyVerticesCallback(Event<>::Token token) { onVerticesDirty_.Unsubscribe(token); }

    // The material it draws with, shared with copies; none: the toolkit's default one.
    std::shared_ptr<Material> material;

    // The mesh as last rebuilt.
    const std::vector<UIVertex>& vertices() const { return vertices_; }

    Transform* ElementTransform() override { return &transform(); }
    bool IsDestroyed() const override { return destroyed_; }
    std::string CanvasName() const override;
    void Rebuild() override;

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDestroy() override;
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    Event<> onVerticesDirty_;
    Color color_ = Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<UIVertex> vertices_;
    bool destroyed_ = false;
};

} // namespace Engine
