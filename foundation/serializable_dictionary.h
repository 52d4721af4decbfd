#pragma once
// A dictionary authored and stored as an ordered list of key/value records and rebuilt into a
// lookup map after loading. It enumerates in the order the keys were added, so after a load in
// the authored order of each key's first record: several algorithms walk authored tables in
// that order, so no sorted or hashed order may leak out of here.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Trevik::Utils {

template <class K, class V>
struct KeyValue {
    K Key{};
    V Value{};
    bool operator==(const KeyValue& o) const { return Key == o.Key && Value == o.Value; }
};

/// A one-field holder of a list, for places where a list of lists cannot be stored directly.
template <class T>
struct ListWrapper {
    std::vector<T> List;
    bool operator==(const ListWrapper&) const = default;
};

template <class K, class V, class Hash = std::hash<K>>
class SerializableDictionary {
public:
    using Pair = std::pair<K, V>;
    using iterator = typename std::vector<Pair>::const_iterator;

    /// Stored form, in authored order.
    std::vector<KeyValue<K, V>> list;
    bool keyCollision = false;
    bool isReadOnly = false;

    bool IsReadOnly() const { return isReadOnly; }
    size_t Count() const { return entries_.size(); }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }

    bool TryGetValue(const K& key, V& value) const {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        value = entries_[it->second].second;
        return true;
    }
    /// Pointer to the value, or nullptr when absent.
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    /// Indexer get: throws std::out_of_range for a missing key (a lookup failure).
    const V& at(const K& key) const {
        const V* v = Find(key);
        if (!v) throw std::out_of_range("The given key was not present in the dictionary.");
        return *v;
    }
    /// Indexer set: insert or overwrite.
    void Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    V& operator[](const K& key) {
        if (!ContainsKey(key)) Set(key, V{});
        return *Find(key);
    }

    /// Adds to the map only; false (a failure) when the key exists.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        Set(key, std::move(value));
        return true;
    }
    bool Add(const Pair& pair) { return Add(pair.first, pair.second); }

    bool Contains(const Pair& pair) const {
        const V* v = Find(pair.first);
        return v && *v == pair.second;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
        list.clear();
    }

    /// Removes from the map, then the first stored record of the key.
    bool Remove(const K& key) {
        if (!EraseFromMap(key)) return false;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& kv) { return kv.Key == key; });
        if (it != list.end()) list.erase(it);
        return true;
    }
    /// Removes from the map only, when the value matches.
    bool Remove(const Pair& pair) {
        if (!Contains(pair)) return false;
        EraseFromMap(pair.first);
        return true;
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(entries_.size());
        for (auto& e : entries_) out.push_back(e.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(entries_.size());
        for (auto& e : entries_) out.push_back(e.second);
        return out;
    }
    iterator begin() const { return entries_.begin(); }
    iterator end() const { return entries_.end(); }

    /// Copies the pairs into `array` from `index` on. Throws std::invalid_argument /
    /// std::out_of_range with the messages callers expect.
    void CopyTo(std::vector<Pair>* array, long index) const {
        if (!array) throw std::invalid_argument("The array cannot be null.");
        if (index < 0) throw std::out_of_range("The starting array index cannot be negative.");
        if (array->size() < static_cast<size_t>(index) ||
            array->size() - static_cast<size_t>(index) < entries_.size())
            throw std::invalid_argument("The destination array has fewer elements than the collection.");
        std::copy(entries_.begin(), entries_.end(), array->begin() + index);
    }

    /// Before storing: append every map pair not already stored as an equal record.
    void OnBeforeSerialize() {
        for (auto& [k, v] : entries_) {
            KeyValue<K, V> kv{k, v};
            if (std::find(list.begin(), list.end(), kv) == list.end()) list.push_back(kv);
        }
    }
    /// After loading: rebuild the map from the stored list; the first record of a key wins.
    void OnAfterDeserialize() {
        keyCollision = false;
        entries_.clear();
        index_.clear();
        entries_.reserve(list.size());
        for (auto& kv : list) {
            if (ContainsKey(kv.Key)) {
                keyCollision = true;
                continue;
            }
            Set(kv.Key, kv.Value);
        }
    }

private:
    bool EraseFromMap(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const size_t pos = it->second;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        index_.erase(it);
        for (auto& [k, i] : index_)
            if (i > pos) --i;
        return true;
    }

    std::vector<Pair> entries_;
    std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace Trevik::Utils
