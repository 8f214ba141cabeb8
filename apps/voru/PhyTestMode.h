#pragma once

// The main job's --phy-test mode: the physics check scene on a freshly racked match
// scene. The check plays its fixed shot and the job prints the check's log lines.

#include <string>
#include <vector>

namespace Voru::App {

// args: what the engine's app paths left, "--phy-test" among them. Exit 0 when the
// check ran, 1 when it could not, 2 on bad usage.
int RunPhyTest(const std::vector<std::string>& args);
std::string PhyTestUsage();

} // namespace Voru::App
