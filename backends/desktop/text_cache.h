#pragma once
// A small cache keyed by a line of text at a pixel size, for what is costly to work out per line
// (its shaped width, its texture). Every slot, with room for a usual line's key, is made at the
// first entry and kept when entries are replaced or cleared, so texts that change every frame (a
// score) are cached without heap allocation.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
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
        for (Slot& s : slots()) {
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
        if (slots_.empty()) {
            slots_.resize(std::max<std::size_t>(capacity_, 1));
            for (Slot& s : slots_) s.text.reserve(kTextRoom);
        }
        Slot* slot = nullptr;
        for (Slot& s : slots()) {
            if (!s.filled) {
                slot = &s;
                break;
            }
            if (!slot || s.lastUsed < slot->lastUsed) slot = &s;
        }
        if (!slot || (slot->filled && used_ < slots_.size())) slot = &slots_[used_++];
        slot->hash = Hash(size, text);
        slot->size = size;
        slot->text.assign(text);
        slot->lastUsed = ++tick_;
        slot->filled = true;
        return *slot;
    }

    /// The clock of the last use, for callers that drop entries unused for a while.
    std::uint64_t now() const { return tick_; }
    /// The slots that have held an entry (filled or emptied by the caller since).
    std::span<Slot> slots() { return {slots_.data(), used_}; }
    /// Forgets every entry; the slots and their room stay.
    void Clear() {
        for (Slot& s : slots()) {
            s.text.clear();
            s.value = Value{};
            s.filled = false;
        }
        used_ = 0;
    }

private:
    static std::size_t Hash(int size, std::string_view text) {
        return std::hash<std::string_view>{}(text)*31u + static_cast<std::size_t>(size);
    }

    static constexpr std::size_t kTextRoom = 64;
    std::size_t capacity_;
    std::vector<Slot> slots_;  // all of them, made at the first entry
    std::size_t used_ = 0;     // slots [0, used_) have held an entry
    std::uint64_t tick_ = 0;
};

}  // namespace engine::desktop
