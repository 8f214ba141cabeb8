/*
 * Lets scripts hand the table layout text to TableDataController by assigning one static property,
 * whose getter throws instead of returning a value.
 */
#include "physics/lua/TableDataControllerBinding.h"

#include <stdexcept>
#include <string>

#include "physics/table/TableDataController.h"
#include "platform/lua/LuaClass.h"

namespace Voru::Core::Physics {

void TableDataControllerBinding::Bind(Lua::LuaState& state) {
    // The getter names its return type because a body that only throws would deduce void.
    Lua::LuaClass<TableDataController>(state, "Voru.Core.Physics.TableDataController")
        .StaticProperty(
            "TableConfigStr",
            []() -> std::string { throw std::runtime_error("TableDataController.TableConfigStr is write-only"); },
            [](std::string text) { TableDataController::TableConfigStr(text); });
}

} // namespace Voru::Core::Physics
