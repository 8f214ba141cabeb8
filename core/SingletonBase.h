#pragma once

// A process-wide instance made with T's parameterless constructor on first use and
// kept for the life of the process. No lock: first use belongs on the main thread
// (Singleton<T> is the form for first use from any thread).

namespace Velmo::Core {

template <typename T>
class SingletonBase {
public:
    static T* Instance() {
        if (!instance_)
            instance_ = new T();
        return instance_;
    }

protected:
    SingletonBase() = default;

private:
    inline static T* instance_ = nullptr;
};

} // namespace Velmo::Core
