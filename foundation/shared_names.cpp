/*
 * Turns the X-lists of the header into one constant table and answers name lookups from it. The
 * typed finders and the action helpers all end in Find, a case-sensitive scan, and return pointers
 * to the header's constants, so results stay valid and nothing is allocated for them.
 */
#include "foundation/shared_names.h"

#include <string>

namespace SharedNames {
namespace {

#define TW_EVENT_ROW(id) Entry{#id, SharedKind::Event, &id},
#define TW_FLOAT_ROW(id, ...) Entry{#id, SharedKind::Float, &id},
#define TW_BOOL_ROW(id, ...) Entry{#id, SharedKind::Bool, &id},
#define TW_INT_ROW(id, ...) Entry{#id, SharedKind::Int, &id},
#define TW_VECTOR_ROW(id, ...) Entry{#id, SharedKind::Vector, &id},
// The lists are joined kind by kind, and All() shows this order; an empty list adds no rows.
constexpr Entry kAll[] = {TW_SHARED_EVENTS(TW_EVENT_ROW) TW_SHARED_FLOATS(TW_FLOAT_ROW) TW_SHARED_BOOLS(
    TW_BOOL_ROW) TW_SHARED_INTS(TW_INT_ROW) TW_SHARED_VECTORS(TW_VECTOR_ROW)};
#undef TW_EVENT_ROW
#undef TW_FLOAT_ROW
#undef TW_BOOL_ROW
#undef TW_INT_ROW
#undef TW_VECTOR_ROW

// The kind test must come before the cast, because entry is an untyped pointer: "PortalHit" asked
// for as a float finds an Event row and gives nullptr.
template <class T>
const T* FindOf(std::string_view name, SharedKind kind) {
    const Entry* e = Find(name);
    return e && e->kind == kind ? static_cast<const T*>(e->entry) : nullptr;
}

}  // namespace

std::span<const Entry> All() {
    return kAll;
}

const Entry* Find(std::string_view name) {
    for (const Entry& e : kAll)
        if (e.name == name) return &e;
    return nullptr;
}

const EventName* FindEvent(std::string_view name) {
    return FindOf<EventName>(name, SharedKind::Event);
}
const FloatName* FindFloat(std::string_view name) {
    return FindOf<FloatName>(name, SharedKind::Float);
}
const BoolName* FindBool(std::string_view name) {
    return FindOf<BoolName>(name, SharedKind::Bool);
}
const IntName* FindInt(std::string_view name) {
    return FindOf<IntName>(name, SharedKind::Int);
}
const VectorName* FindVector(std::string_view name) {
    return FindOf<VectorName>(name, SharedKind::Vector);
}

// "Jump" becomes "OnActionStarted_Jump", which has a row; "jump" matches none and gives nullptr.
// The joined string is needed only during the call, as the result points into the constants.
const EventName* ActionStarted(std::string_view action) {
    return FindEvent(std::string("OnActionStarted_").append(action));
}
const EventName* ActionEnded(std::string_view action) {
    return FindEvent(std::string("OnActionEnded_").append(action));
}

const char* KindName(SharedKind kind) {
    switch (kind) {
        case SharedKind::Event:
            return "event";
        case SharedKind::Float:
            return "float";
        case SharedKind::Bool:
            return "bool";
        case SharedKind::Int:
            return "int";
        case SharedKind::Vector:
            return "vector";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace SharedNames
