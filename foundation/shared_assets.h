#pragma once
// The game's shared assets: event channels and shared variables that scenes hand to their
// components. Each exists once for the life of the process, like an authored asset, and is named
// in the one table of shared names (foundation/shared_names.h), which also holds each variable's
// authored value.
#include <string_view>

#include "foundation/game_event.h"
#include "foundation/shared_names.h"
#include "foundation/shared_variables.h"

class SharedAssets {
public:
    static GameEvent& Event(const EventName& entry);
    static FloatVariable& Float(const FloatName& entry);
    static BoolVariable& Bool(const BoolName& entry);
    static IntVariable& Int(const IntName& entry);
    static VectorVariable& Vector(const VectorName& entry);

    /// By a name given as text (content, a name built from a kind): through the table of shared
    /// names; nullptr when the game has no asset of that name and kind.
    static GameEvent* FindEvent(std::string_view name);
    static FloatVariable* FindFloat(std::string_view name);
    static BoolVariable* FindBool(std::string_view name);

    /// Reload every variable from its authored value (what an asset reload does; tests use it).
    static void ResetVariables();
};
