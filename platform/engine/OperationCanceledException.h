#pragma once

// Thrown where an awaited operation ends because its cancellation was requested;
// a task that ends with it reads as cancelled, not failed.

#include <stdexcept>

namespace Engine {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

} // namespace Engine
