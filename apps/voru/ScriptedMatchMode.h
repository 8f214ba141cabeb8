#pragma once

// The main job's --match and --replay modes: the registry and the script host started
// from the installed content as start-up starts them, then a match (PlayerAI) of the
// rule type on the match scene, played by the shipped scripts on the engine's virtual
// clock at 60 frames a second: a line per shot, then the winner or the challenge's end.
// The same seed prints the same lines. With --log every shot is logged as fired; --replay
// restores a logged shot on a fresh table of the rule type and plays it.

#include <string>
#include <vector>

namespace Voru::App {

// args: what the engine's app paths left, "--match" or "--replay" among them. Exit 0
// with a result, 1 when the scripts fail, the match passes its frame cap or the logged
// shot is not found, 2 on bad usage.
int RunScriptedMatch(const std::vector<std::string>& args);
std::string ScriptedMatchUsage();

} // namespace Voru::App
