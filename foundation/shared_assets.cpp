#include "foundation/shared_assets.h"

#include <map>
#include <memory>

namespace {
template <class T>
using Table = std::map<std::string, std::unique_ptr<T>>;
struct Assets {
    Table<GameEvent> events;
    Table<FloatVariable> floats;
    Table<BoolVariable> bools;
    Table<IntVariable> ints;
    Table<VectorVariable> vectors;
};
Assets& A() {
    static Assets a;
    return a;
}
}  // namespace

GameEvent& SharedAssets::Event(const std::string& name) {
    auto& slot = A().events[name];
    if (!slot) slot = std::make_unique<GameEvent>(name);
    return *slot;
}

FloatVariable& SharedAssets::Float(const std::string& name, float authoredValue) {
    auto& slot = A().floats[name];
    if (!slot) slot = std::make_unique<FloatVariable>(authoredValue, name);
    return *slot;
}

BoolVariable& SharedAssets::Bool(const std::string& name, bool authoredValue) {
    auto& slot = A().bools[name];
    if (!slot) slot = std::make_unique<BoolVariable>(authoredValue, name);
    return *slot;
}

IntVariable& SharedAssets::Int(const std::string& name, int authoredValue) {
    auto& slot = A().ints[name];
    if (!slot) slot = std::make_unique<IntVariable>(authoredValue, name);
    return *slot;
}

VectorVariable& SharedAssets::Vector(const std::string& name, engine::Vec3 authoredValue) {
    auto& slot = A().vectors[name];
    if (!slot) slot = std::make_unique<VectorVariable>(authoredValue, name);
    return *slot;
}

void SharedAssets::ResetVariables() {
    for (auto& [n, v] : A().floats) v->OnAfterLoad();
    for (auto& [n, v] : A().bools) v->OnAfterLoad();
    for (auto& [n, v] : A().vectors) v->OnAfterLoad();
}
