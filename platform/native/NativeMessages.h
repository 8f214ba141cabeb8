#pragma once

// Messages the phone side sends to a scene object by name and method name, the
// way the app's native code answers the game: Send may be called from any thread;
// the message is delivered on the main thread at the start of the next frame
// (Engine::Workers), to every component of the first active object of that name
// that implements IMessageReceiver. A message nobody takes is logged as a warning.

#include <string>

namespace Native {

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    // True when the component has a method of that name.
    virtual bool ReceiveMessage(const std::string& method, const std::string& argument) = 0;
};

class NativeMessages {
public:
    static void Send(std::string objectName, std::string method, std::string argument);
    // Delivers at once on the main thread (what the runtime does for a queued message).
    static bool Deliver(const std::string& objectName, const std::string& method, const std::string& argument);
};

} // namespace Native
