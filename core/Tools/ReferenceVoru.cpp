/*
 * Keeps idle objects in queues keyed by their concrete type. Take creates the queue for a type
 * even when it has nothing to give, and that is what later lets Collect accept objects of that
 * type.
 */
#include "core/Tools/ReferenceVoru.h"

#include <deque>
#include <unordered_map>

namespace {
using Pools = std::unordered_map<std::type_index, std::deque<std::unique_ptr<IReference>>>;
// Allocated once and never destroyed, so the pools stay usable during static destruction.
Pools& GetPools() {
    static auto* p = new Pools();
    return *p;
}
} // namespace

std::unique_ptr<IReference> ReferenceVoru::Take(std::type_index type) {
    auto& queue = GetPools()[type];
    if (queue.empty())
        return nullptr;
    std::unique_ptr<IReference> obj = std::move(queue.front());
    queue.pop_front();
    return obj;
}

bool ReferenceVoru::Collect(std::unique_ptr<IReference> obj) {
    if (!obj)
        return false;
    const IReference& object = *obj; // typeid of a plain reference, not of a call
    auto it = GetPools().find(std::type_index(typeid(object)));
    if (it == GetPools().end())
        return false;
    obj->OnCollect();
    it->second.push_back(std::move(obj));
    return true;
}

int ReferenceVoru::IdleCount(std::type_index type) {
    auto it = GetPools().find(type);
    return it == GetPools().end() ? 0 : static_cast<int>(it->second.size());
}

// Drops the queues as well, so Collect refuses a type until it is acquired again.
void ReferenceVoru::ClearAll() {
    GetPools().clear();
}
