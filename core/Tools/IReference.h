#pragma once

// A plain object that ReferenceVoru can pool.
class IReference {
public:
    virtual ~IReference() = default;
    // Taken from the pool again.
    virtual void OnReuse() = 0;
    // Handed back to the pool.
    virtual void OnCollect() = 0;
};
