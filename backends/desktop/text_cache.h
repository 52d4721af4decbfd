#pragma once
// A small cache keyed by a line of text at a pixel size, for what is costly to work out per line
// (its shaped width, its texture). The slots and their key strings are kept when entries are
// replaced, so texts that change every few frames (a score) are cached without heap allocation
// once the slots have grown to the number of lines in use.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::desktop {

template <class Value>
class TextCache {
public:
    struct Slot {
        std::size_t hash = 0;
        int size = 0;
        std::string text;
        Value value{};
        std::uint64_t lastUsed = 0;
        bool filled = false;
    };

    /// At most `capacity` entries; past it the least recently used one is replaced.
    explicit TextCache(std::size_t capacity) : capacity_(capacity) {}

    /// The entry for the line, marked as used now; null when there is none.
    Value* Find(int size, std::string_view text) {
        const std::size_t h = Hash(size, text);
        for (Slot& s : slots_) {
            if (s.filled && s.hash == h && s.size == size && s.text == text) {
                s.lastUsed = ++tick_;
                return &s.value;
            }
        }
        return nullptr;
    }

    /// A slot for a line that Find did not have: an empty one, else the least recently used one.
    /// Its `value` still holds what it held before (for the caller to reuse or release), and it is
    /// filled once the caller returns.
    Slot& Claim(int size, std::string_view text) {
        Slot* slot = nullptr;
        for (Slot& s : slots_) {
            if (!s.filled) {
                slot = &s;
                break;
            }
            if (!slot || s.lastUsed < slot->lastUsed) slot = &s;
        }
        if (!slot || (slot->filled && slots_.size() < capacity_)) slot = &slots_.emplace_back();
        slot->hash = Hash(size, text);
        slot->size = size;
        slot->text.assign(text);
        slot->lastUsed = ++tick_;
        slot->filled = true;
        return *slot;
    }

    /// The clock of the last use, for callers that drop entries unused for a while.
    std::uint64_t now() const { return tick_; }
    std::vector<Slot>& slots() { return slots_; }
    void Clear() { slots_.clear(); }

private:
    static std::size_t Hash(int size, std::string_view text) {
        return std::hash<std::string_view>{}(text)*31u + static_cast<std::size_t>(size);
    }

    std::size_t capacity_;
    std::vector<Slot> slots_;
    std::uint64_t tick_ = 0;
};

}  // namespace engine::desktop
