#pragma once

// A table keyed by row id that keeps insertion order: the loaders' dictionaries. The
// order is observable (GetAllList's stable order, the writer's row order), so entries
// live in a vector and a hash index maps keys to their place. Replacing a key keeps
// its place, as a dictionary's indexer does.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Velmo::Csv {

template <typename K, typename V>
class CsvTable {
public:
    using Entry = std::pair<K, V>;

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool ContainsKey(const K& key) const { return index_.find(key) != index_.end(); }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // Adds the entry unless the key is present; false when it was.
    bool TryAdd(const K& key, V value) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added)
            entries_.emplace_back(key, std::move(value));
        return added;
    }

    // Adds the entry, or replaces the value of a present key in its place.
    void Set(const K& key, V value) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added)
            entries_.emplace_back(key, std::move(value));
        else
            entries_[it->second].second = std::move(value);
    }

    void Reserve(std::size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    const std::vector<Entry>& Entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};

} // namespace Velmo::Csv
