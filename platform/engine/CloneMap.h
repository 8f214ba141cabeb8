#pragma once

// What Instantiate copied: each object and component of the template tree and its
// copy. A copied component that keeps references to objects of its own tree turns
// them into references to the copies in Component::RemapReferences; references to
// objects outside the tree stay as they are.

#include <unordered_map>

#include "platform/engine/Object.h"

namespace Engine {

class CloneMap {
public:
    // The copy of original when Instantiate copied it, else original itself.
    template <typename T>
    T* Map(T* original) const {
        if (!original)
            return nullptr;
        auto it = copies_.find(static_cast<const Object*>(original));
        return it == copies_.end() ? original : static_cast<T*>(it->second);
    }
    template <typename T>
    Ref<T> Map(Ref<T> original) const {
        return Ref<T>(Map(original.Get()));
    }

    void Add(const Object* original, Object* copy) { copies_[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

} // namespace Engine
