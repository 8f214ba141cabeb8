#pragma once

// Pools of reusable plain objects, one FIFO queue per type, shared by the whole
// process (main thread). A pool exists once its type has been acquired.

#include <memory>
#include <typeindex>

#include "core/Tools/IReference.h"

class ReferenceVoru {
public:
    // The oldest collected T (after its OnReuse), or a new T when the pool is empty.
    template <typename T>
    static std::unique_ptr<T> Acquire() {
        static_assert(std::is_base_of_v<IReference, T>, "ReferenceVoru pools IReference types");
        std::unique_ptr<IReference> reused = Take(typeid(T));
        if (reused) {
            reused->OnReuse();
            return std::unique_ptr<T>(static_cast<T*>(reused.release()));
        }
        return std::make_unique<T>();
    }

    // Pools obj (after its OnCollect); false, and obj is dropped, for none or when no
    // pool exists for its type.
    static bool Collect(std::unique_ptr<IReference> obj);

    // Idle objects of a type.
    template <typename T>
    static int IdleCount() {
        return IdleCount(typeid(T));
    }
    static void ClearAll();

private:
    static std::unique_ptr<IReference> Take(std::type_index type);
    static int IdleCount(std::type_index type);
};
