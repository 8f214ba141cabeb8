#pragma once

// The main job's default mode: whole eight-ball games between two computer players,
// headless, on the two-computer test match at 1000 frames a second of the engine's
// virtual clock, printing every shot and each result; series between levels with their
// strength table, pairs from a file or the pair server, and the break study. The same
// options print the same lines.

#include <string>
#include <vector>

namespace Voru::App {

// args: what the engine's app paths left. Exit 0 when the series ends, 1 when it
// stops (a pair server that gives up, a game that never ends), 2 on bad usage.
int RunMatch(const std::vector<std::string>& args);
std::string MatchUsage();

} // namespace Voru::App
