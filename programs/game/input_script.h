#pragma once
// Scripted input: one action a line, "<frame> <verb> [args]". Verbs: touch-down X Y,
// touch-move X Y, touch-up X Y (each also as node:NAME, the screen point of that node of the pet
// shown on the pet screen, or node:food, the food offered there), swipe left|right|up|down, key NAME (back,
// left, right, up, down, space, h, p), press CONTROL-ID, clock "YYYY-MM-DDTHH:MM:SS" (sets the local wall
// clock), and the game verbs reward-reset [select-outfit] [pet-gems] and reward gem|pet|outfit|token V1 [V2
// ...] (handed to the game when due). Blank lines and lines starting with # are skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"

/// A touch at a node of the shown pet: "node:head", "node:food".
inline constexpr const char* kNodePrefix = "node:";

struct ScriptAction {
    int64_t frame = 0;
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

/// Parse the script text; false with `error` naming the line on the first malformed one (quoted
/// with QuoteForTerminal).
bool ParseInputScript(const std::string& text, const std::string& fileName, std::vector<ScriptAction>& out,
                      std::string& error);

/// `text` in double quotes, safe to print on a terminal: printable ASCII as it is, '"' and '\\'
/// escaped, every other byte as \xNN; long text is cut.
std::string QuoteForTerminal(const std::string& text);

/// Turns the actions into the events of each frame (an engine event source).
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}
    void Feed(int64_t frame, std::vector<engine::InputEvent>& events);
    /// Told of each game verb (reward-reset, reward) at its frame.
    std::function<void(const ScriptAction&)> onGameVerb;
    /// Finds a touch's node:NAME on screen when it is due; false (logged, the touch dropped) when
    /// there is no such node.
    std::function<bool(const std::string& node, engine::Vec2& at)> resolveNode;

private:
    void Expand(const ScriptAction& a);
    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    struct Timed {
        int64_t frame;
        engine::InputEvent event;
        std::string pressId;   // resolved to the control's centre when due
        std::string nodeName;  // resolved through resolveNode when due
    };
    std::vector<Timed> queued_;
};
