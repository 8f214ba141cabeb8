#pragma once

class MemorryControl {
public:
    // Releases the assets no longer in use and collects garbage, then once more.
    static void clean();
    static void Collect();
};
