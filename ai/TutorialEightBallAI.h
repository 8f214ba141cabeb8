#pragma once

#include "ai/EightBallAI.h"

namespace Voru::Core::AI {

// The tutorial's assistant: an eight-ball player whose one pocket the tutorial
// chooses; the choice stays for every search.
class TutorialEightBallAI : public EightBallAI {
public:
    using EightBallAI::EightBallAI;

    // The table's pocket at that index becomes the only one (none for an index off
    // the table).
    void SetTargetPockets(int pocketId) override;
    void RefreshTargetPockets() override {}
};

} // namespace Voru::Core::AI
