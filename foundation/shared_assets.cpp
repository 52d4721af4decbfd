/*
 * Creates shared events and variables on demand and hands out references to them. A typed entry
 * goes straight to Slot, which builds the asset the first time its name is asked for in that
 * kind's table; a name given as text must first be found through SharedNames. Nothing here erases
 * a table entry, so later callers get the same object.
 */
#include "foundation/shared_assets.h"

#include <map>
#include <memory>
#include <string>

namespace {
template <class T>
using Table = std::map<std::string, std::unique_ptr<T>, std::less<>>;
struct Assets {
    Table<GameEvent> events;
    Table<FloatVariable> floats;
    Table<BoolVariable> bools;
    Table<IntVariable> ints;
    Table<VectorVariable> vectors;
};
// Built on the first call, so static initializers elsewhere can ask for assets whatever their
// order.
Assets& A() {
    static Assets a;
    return a;
}

// The authored values count only when the name is new; for an existing asset they are ignored and
// its current state is kept.
template <class T, class... Authored>
T& Slot(Table<T>& table, const char* name, Authored... authored) {
    auto it = table.find(std::string_view(name));
    if (it == table.end())
        it = table.emplace(name, std::make_unique<T>(authored..., std::string(name))).first;
    return *it->second;
}
}  // namespace

GameEvent& SharedAssets::Event(const EventName& entry) {
    return Slot(A().events, entry.name);
}

FloatVariable& SharedAssets::Float(const FloatName& entry) {
    return Slot(A().floats, entry.name, entry.authored);
}

BoolVariable& SharedAssets::Bool(const BoolName& entry) {
    return Slot(A().bools, entry.name, entry.authored);
}

IntVariable& SharedAssets::Int(const IntName& entry) {
    return Slot(A().ints, entry.name, entry.authored);
}

VectorVariable& SharedAssets::Vector(const VectorName& entry) {
    return Slot(A().vectors, entry.name, engine::Vec3(entry.x, entry.y, entry.z));
}

GameEvent* SharedAssets::FindEvent(std::string_view name) {
    const EventName* entry = SharedNames::FindEvent(name);
    return entry ? &Event(*entry) : nullptr;
}

FloatVariable* SharedAssets::FindFloat(std::string_view name) {
    const FloatName* entry = SharedNames::FindFloat(name);
    return entry ? &Float(*entry) : nullptr;
}

BoolVariable* SharedAssets::FindBool(std::string_view name) {
    const BoolName* entry = SharedNames::FindBool(name);
    return entry ? &Bool(*entry) : nullptr;
}

// A variable not asked for yet is absent from these tables and needs no reset: Slot will build it
// from its authored value.
void SharedAssets::ResetVariables() {
    for (auto& [n, v] : A().floats) v->OnAfterLoad();
    for (auto& [n, v] : A().bools) v->OnAfterLoad();
    for (auto& [n, v] : A().vectors) v->OnAfterLoad();
}
