#pragma once

// The main job's --boot mode: the app boots headless as on the phone, on the
// real-time loop at 60 frames a second, printing one line per start-up step.

#include <string>
#include <vector>

namespace Voru::App {

// args: what the engine's app paths left, "--boot" among them. Exit 0 once the
// scripts have taken --steps logic steps, 1 when start-up stops, 2 on bad usage.
int RunBoot(const std::vector<std::string>& args);
std::string BootUsage();

} // namespace Voru::App
