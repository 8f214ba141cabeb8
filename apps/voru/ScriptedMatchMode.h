#pragma once

// The main job's --match mode: the registry and the script host started from the
// installed content as start-up starts them, then a match against the computer
// (PlayerAI, eight-ball) on the match scene, played by the shipped scripts on the
// engine's virtual clock at 60 frames a second: a line per shot, then the winner. The
// same seed prints the same lines.

#include <string>
#include <vector>

namespace Voru::App {

// args: what the engine's app paths left, "--match" among them. Exit 0 with a winner,
// 1 when the scripts fail or the match passes its frame cap, 2 on bad usage.
int RunScriptedMatch(const std::vector<std::string>& args);
std::string ScriptedMatchUsage();

} // namespace Voru::App
