#pragma once

// Installs ScriptCallback's call into the scripts and its readiness check: the dotted
// path's function of the game's script host, called with the values in order.
namespace ScriptCallbackCalls {
void Install();
}
