#pragma once

// The table-cloth chooser: a drop-down of the cloth materials that dresses the arena
// table ("Arena_table_ZB"); without that table the chooser hides itself.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ui/Dropdown.h"

class ChangeTableCloth : public Engine::Component {
public:
    Engine::Ref<Engine::Dropdown> dropdown;
    std::vector<Engine::Material> tableClothList;
    Engine::Ref<Engine::MeshRenderer> tableMesh;

    static constexpr const char* ClothPrefix = "mat_Arena_tableZB_";

    // The drop-down's change handler: the cloth named by its caption, as a new copy on
    // the table (the copy it replaces is freed).
    void OnValueChangeToCloth(int value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Event<int>::Token handler_ = 0;
};
