#pragma once

// A test component: a horizontal carousel of 8 cells that scales cells by their
// distance to the view's centre and snaps to a cell when a drag ends, further for
// faster drags (one cell per 1,200 units per second).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

class Main : public Engine::Component,
             public Engine::IBeginDragHandler,
             public Engine::IDragHandler,
             public Engine::IEndDragHandler {
public:
    static constexpr int CELL_COUNT = 8;
    static constexpr float SPEED_PER_CELL = 1200.0f;

    Engine::Ref<Engine::ScrollRect> scrollView;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::Ref<Engine::GameObject> item;
    Engine::float3 viewCenter{};
    Engine::Ref<Engine::Image> icon;
    float cellSize = 240.0f;
    float cellSpace = 5.0f;
    std::vector<Engine::Ref<Engine::GameObject>> list;
    float totalTime = 0.0f;
    float dragDis = 0.0f;
    int addIndex = 0;

    void Init();
    void ValueChanged(Engine::float2 position);
    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;
    // A GUI event: the component moves to the world origin over 2 s, ease 24 (OutElastic).
    void OnGUI();
    // The cell nearest to the view's centre.
    int NearestCell() const;

protected:
    void Start() override;
    void Update() override;

private:
    void ScaleCells();
    Engine::Tween snap_;
};

// A test component with no behaviour.
class MainSceneBackground : public Engine::Component {
public:
    std::vector<std::string> sprites;
    Engine::Ref<Engine::GameObject> camera;
    float bgH = 1214.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float c = 1.0f;
    Engine::float3 deltaPosition{};
    float pianjiao = 0.0f;
};
