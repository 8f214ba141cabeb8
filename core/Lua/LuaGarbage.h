#pragma once

// A full garbage collection of the running script state (nothing before the script
// host is up): what the game calls "collect garbage".

struct LuaGarbage {
    static void Collect();
    // Collections run so far (tests).
    static int Count();
};
