#pragma once

// A dictionary that remembers insertion order: Keys and Values are parallel lists
// in the order keys were added, and dic maps a key to its index in them. Removing a
// key shifts every later index down by one.

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename K, typename V>
class JDictionary {
public:
    // The value of a present key; a missing key throws std::out_of_range.
    const V& Get(const K& key) const {
        auto it = dic.find(key);
        if (it == dic.end())
            throw std::out_of_range("JDictionary: key not present");
        return Values[static_cast<size_t>(it->second)];
    }
    V& Get(const K& key) { return const_cast<V&>(std::as_const(*this).Get(key)); }

    // Replaces the value of a present key, or appends the key.
    void Set(const K& key, V value) {
        auto it = dic.find(key);
        if (it == dic.end())
            Add(key, std::move(value));
        else
            Values[static_cast<size_t>(it->second)] = std::move(value);
    }

    // Appends a key that is not present; a present key throws std::invalid_argument
    // (Set replaces instead).
    void Add(const K& key, V value) {
        if (dic.count(key))
            throw std::invalid_argument("JDictionary.Add: key already present");
        Keys.push_back(key);
        Values.push_back(std::move(value));
        dic.emplace(key, count);
        ++count;
    }

    bool ContainsKey(const K& key) const { return dic.count(key) > 0; }

    bool TryGetValue(const K& key, V& out) const {
        auto it = dic.find(key);
        if (it == dic.end())
            return false;
        out = Values[static_cast<size_t>(it->second)];
        return true;
    }

    bool Remove(const K& key) {
        auto it = dic.find(key);
        if (it == dic.end())
            return false;
        const int index = it->second;
        Keys.erase(Keys.begin() + index);
        Values.erase(Values.begin() + index);
        for (int i = index; i < static_cast<int>(Keys.size()); ++i)
            dic[Keys[static_cast<size_t>(i)]] = i;
        --count;
        dic.erase(key);
        return true;
    }

    void Clear() {
        Keys.clear();
        Values.clear();
        dic.clear();
        count = 0;
    }

    int Count() const { return count; }

    std::vector<K> Keys;
    std::vector<V> Values;
    std::unordered_map<K, int> dic;
    int count = 0;
};
