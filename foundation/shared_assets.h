#pragma once
// The game's shared assets by name: event channels and shared variables that scenes hand to
// their components. Each exists once for the life of the process, like an authored asset; the
// name is the asset's name (the trace reports event raises by it).
#include <string>

#include "foundation/game_event.h"
#include "foundation/shared_variables.h"

class SharedAssets {
public:
    static GameEvent& Event(const std::string& name);
    static FloatVariable& Float(const std::string& name, float authoredValue = 0);
    static BoolVariable& Bool(const std::string& name, bool authoredValue = false);
    static IntVariable& Int(const std::string& name, int authoredValue = 0);
    static VectorVariable& Vector(const std::string& name, engine::Vec3 authoredValue = engine::Vec3(0.0f));
    /// Reload every variable from its authored value (what an asset reload does; tests use it).
    static void ResetVariables();
};
