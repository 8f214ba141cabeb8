#pragma once

// The UI module manager driven by the scripts. Only the teardown the scene switch
// and the restarts need is here so far: script modules are not kept yet, so
// destroyAllUI has no module to tell; it still ends in a garbage collection one
// frame later, as the full manager's teardown does.

#include <functional>

class UIManager {
public:
    static UIManager& Instance();

    // Tells every script UI module "OnDestroy", forgets them, then collects garbage
    // on the next frame and calls callback (when given).
    void destroyAllUI(std::function<void()> callback);

    int destroyAllCount = 0;
};
