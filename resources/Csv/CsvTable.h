#pragma once

// A table keyed by row id that keeps insertion order: the loaders' dictionaries. The
// order is observable (GetAllList's stable order, the writer's row order), so values
// live in a vector in that order and a hash index maps keys to their place; each key
// is stored once, in the index's node (nodes never move), and the vector points to it.
// Replacing a key keeps its place, as a dictionary's indexer does. Iteration yields
// (key, value) pairs of references.

#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Velmo::Csv {

template <typename K, typename V>
class CsvTable {
    struct Slot {
        const K* key;
        V value;
    };

public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const K&, const V&>;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(typename std::vector<Slot>::const_iterator at) : at_(at) {}
        value_type operator*() const { return {*at_->key, at_->value}; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        typename std::vector<Slot>::const_iterator at_;
    };

    CsvTable() = default;
    CsvTable(const CsvTable& other) { *this = other; }
    CsvTable(CsvTable&&) noexcept = default;
    CsvTable& operator=(CsvTable&&) noexcept = default;
    CsvTable& operator=(const CsvTable& other) {
        if (this == &other)
            return *this;
        Clear();
        Reserve(other.Count());
        for (const Slot& s : other.slots_)
            TryAdd(*s.key, s.value);
        return *this;
    }

    std::size_t Count() const { return slots_.size(); }
    bool Empty() const { return slots_.empty(); }
    bool ContainsKey(const K& key) const { return index_.find(key) != index_.end(); }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].value;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].value;
    }

    // Adds the entry unless the key is present; false when it was.
    bool TryAdd(const K& key, V value) {
        auto [it, added] = index_.try_emplace(key, slots_.size());
        if (added)
            slots_.push_back({&it->first, std::move(value)});
        return added;
    }

    // Adds the entry, or replaces the value of a present key in its place.
    void Set(const K& key, V value) {
        auto [it, added] = index_.try_emplace(key, slots_.size());
        if (added)
            slots_.push_back({&it->first, std::move(value)});
        else
            slots_[it->second].value = std::move(value);
    }

    void Reserve(std::size_t n) {
        slots_.reserve(n);
        index_.reserve(n);
    }
    void Clear() {
        slots_.clear();
        index_.clear();
    }

    Iterator begin() const { return Iterator(slots_.begin()); }
    Iterator end() const { return Iterator(slots_.end()); }

private:
    std::vector<Slot> slots_;
    std::unordered_map<K, std::size_t> index_;
};

} // namespace Velmo::Csv
