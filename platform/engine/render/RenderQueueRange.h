#pragma once

// A range of render queues, both ends included.

namespace Engine {

struct RenderQueueRange {
    int lowerBound = 0;
    int upperBound = 5000;

    static RenderQueueRange all() { return {0, 5000}; }
    static RenderQueueRange opaque() { return {0, 2500}; }
    static RenderQueueRange transparent() { return {2501, 5000}; }
    bool Contains(int queue) const { return queue >= lowerBound && queue <= upperBound; }
    bool operator==(const RenderQueueRange&) const = default;
};

} // namespace Engine
