#pragma once

// Short text reports of a built table and of ball states, for the app's output.

#include <ostream>

#include "physics/BallListener.h"
#include "physics/TableData.h"
#include "physics/TableDataController.h"

namespace Voru::App {

void PrintTable(std::ostream& out, const Core::Physics::TableData& data, const Core::Physics::TableDataController& t);
void PrintStateHeader(std::ostream& out);
void PrintState(std::ostream& out, int step, float time, const Core::Physics::BallListener& ball);

} // namespace Voru::App
