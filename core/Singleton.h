#pragma once

// A process-wide instance made once on first use, safe when several threads reach
// it first at the same time; kept for the life of the process.

namespace Velmo::Core {

template <typename T>
class Singleton {
public:
    static T* Instance() {
        static T* instance = new T();
        return instance;
    }

protected:
    Singleton() = default;
};

} // namespace Velmo::Core
