/*
 * Reads a text script of timed actions and plays it back as input events. ParseInputScript checks
 * every line before anything runs; the player's Feed then expands the actions that are due into
 * queued events and hands over those whose frame has come. Controls and nodes are looked up only
 * at delivery, because their place on screen is not known earlier. Expansion parses the argument
 * text a second time and relies on the checks made by the parser.
 */
#include "programs/game/input_script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "foundation/local_date_time.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace {
// Parser and player share this table, so a key name that passed the check is also found by at() in
// Expand.
const std::map<std::string, engine::Key>& KeyNames() {
    static const std::map<std::string, engine::Key> k = {
        {"back", engine::Key::Back}, {"left", engine::Key::Left}, {"right", engine::Key::Right},
        {"up", engine::Key::Up},     {"down", engine::Key::Down}, {"space", engine::Key::Space},
        {"h", engine::Key::H},       {"p", engine::Key::P},       {"a", engine::Key::A},
        {"d", engine::Key::D},       {"w", engine::Key::W},       {"s", engine::Key::S},
    };
    return k;
}

// A coordinate: a finite number (no "nan" or "inf" reaches the touch handling).
bool ParseFloat(const std::string& s, float& v) {
    try {
        size_t used = 0;
        v = std::stof(s, &used);
        // stof stops at the first character it cannot use, so the length check is what refuses
        // "12px". Text without a number, or out of range, throws and ends as false.
        return used == s.size() && std::isfinite(v);
    } catch (...) {
        return false;
    }
}

// A clock value may be written in double quotes.
std::string Unquote(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' && s.back() == '"' ? s.substr(1, s.size() - 2) : s;
}

// A reward value: a whole number that fits 32 bits.
bool ParseInt32(const std::string& s, int32_t& v) {
    try {
        size_t used = 0;
        const long long n = std::stoll(s, &used);
        // Read as 64 bits first, so 3000000000 is seen to be too large and refused instead of
        // being wrapped by the cast.
        if (used != s.size() || n < INT32_MIN || n > INT32_MAX) return false;
        v = static_cast<int32_t>(n);
        return true;
    } catch (...) {
        return false;
    }
}

// Frames far beyond any run would overflow the few frames a swipe spreads over.
constexpr int64_t kLastFrame = int64_t{1} << 40;

// Where a scripted swipe starts and how far it goes (interface pixels), spread over frames so
// the swipe detector sees a real drag.
constexpr engine::Vec2 kSwipeStart{540, 1100};
// With y growing downwards, a swipe up runs from (540, 1100) to (540, 740).
constexpr float kSwipeLength = 360;
}  // namespace

// Keeps control bytes of a script out of the terminal: printable ASCII stays, quotes and
// backslashes get a backslash, and other bytes become hex, so byte 27 prints as \x1b. The limit
// counts input bytes, so the escaped text can be longer than that.
std::string QuoteForTerminal(const std::string& text) {
    constexpr size_t kShown = 120;
    static const char* kHex = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Unsigned, since a negative char from a non-ASCII byte would give a negative index into
        // the hex digits.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += '"';
    if (text.size() > kShown) out += " (cut after " + std::to_string(kShown) + " bytes)";
    return out;
}

// Stops at the first bad line with its reason in error. Actions from the lines before it have been
// added to out by then, so out is complete only when the result is true.
bool ParseInputScript(const std::string& text, const std::string& fileName, std::vector<ScriptAction>& out,
                      std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Files with CRLF line ends leave a carriage return here, which would show up as \x0d in
        // the quoted line of an error.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::vector<std::string> words;
        for (std::string w; ls >> w;) words.push_back(w);
        // A # starts a comment only as the first character of the first word. In "5 key left # go"
        // the extra words count as arguments and the line is refused.
        if (words.empty() || words[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why + " in " + QuoteForTerminal(line);
            return false;
        };
        ScriptAction a;
        a.line = lineNo;
        try {
            size_t used = 0;
            a.frame = std::stoll(words[0], &used);
            if (used != words[0].size() || a.frame < 1 || a.frame > kLastFrame)
                return fail("the frame must be a number from 1 on");
        } catch (...) {
            return fail("the frame must be a number from 1 on");
        }
        // Must come before the arguments are copied, as words.begin() + 2 is valid only with two
        // words or more.
        if (words.size() < 2) return fail("missing verb");
        a.verb = words[1];
        a.args.assign(words.begin() + 2, words.end());
        if (a.verb == "touch-down" || a.verb == "touch-move" || a.verb == "touch-up") {
            float x, y;
            const bool node = a.args.size() == 1 && a.args[0].rfind(kNodePrefix, 0) == 0 &&
                              a.args[0].size() > std::strlen(kNodePrefix);
            // x and y serve only the check; the action keeps the text. The prefix with no name
            // after it is not a node and fails here as well.
            if (!node && (a.args.size() != 2 || !ParseFloat(a.args[0], x) || !ParseFloat(a.args[1], y)))
                return fail(a.verb + " takes X Y or node:NAME");
        } else if (a.verb == "swipe") {
            static const char* dirs[] = {"left", "right", "up", "down"};
            if (a.args.size() != 1 ||
                std::find(std::begin(dirs), std::end(dirs), a.args[0]) == std::end(dirs))
                return fail("swipe takes left, right, up or down");
        } else if (a.verb == "key") {
            if (a.args.size() != 1 || !KeyNames().count(a.args[0])) return fail("unknown key");
        } else if (a.verb == "press") {
            if (a.args.size() != 1) return fail("press takes a control id");
        } else if (a.verb == "clock") {
            // The unquoted text is stored back because Expand parses the same argument again.
            // Words were split at spaces before this, so a quoted value with a space in it arrives
            // as two arguments and is refused.
            if (a.args.size() == 1) a.args[0] = Unquote(a.args[0]);
            std::string why;
            if (a.args.size() != 1 || !Trevik::Utils::ParseDateTime(a.args[0], &why))
                return fail("clock takes \"YYYY-MM-DDTHH:MM:SS\"" +
                            (why.empty() ? std::string() : " (" + why + ")"));
        } else if (a.verb == "reward-reset") {
            for (const std::string& flag : a.args)
                if (flag != "select-outfit" && flag != "pet-gems")
                    return fail("reward-reset takes select-outfit and pet-gems");
        } else if (a.verb == "reward") {
            static const char* kinds[] = {"gem", "pet", "outfit", "token"};
            if (a.args.size() < 2 ||
                std::find(std::begin(kinds), std::end(kinds), a.args[0]) == std::end(kinds))
                return fail("reward takes gem, pet, outfit or token and at least one value");
            for (size_t i = 1; i < a.args.size(); ++i)
                if (int32_t v; !ParseInt32(a.args[i], v)) return fail("reward values are whole numbers");
        } else {
            return fail("unknown verb " + QuoteForTerminal(a.verb));
        }
        // Equal frames are allowed and keep their file order. Feed stops at the first action that
        // is not yet due, so a later line with an earlier frame would be held up behind it.
        if (a.frame < lastFrame) return fail("frames must not go backwards");
        lastFrame = a.frame;
        out.push_back(std::move(a));
    }
    return true;
}

// Turns one due action into queued events, or carries it out on the spot: clock and reward verbs
// act here, before Feed hands over any event of the frame, even events from earlier lines. The
// arguments must have passed ParseInputScript, since stof and at() throw on bad text and the
// parsed date is dereferenced unchecked.
void InputScriptPlayer::Expand(const ScriptAction& a) {
    using K = engine::InputEvent::Kind;
    auto at = [&](int64_t f, K kind, engine::Vec2 p = {}, engine::Key key = engine::Key::None) {
        queued_.push_back({f, engine::InputEvent{kind, p, key}, ""});
    };
    if (a.verb == "touch-down" || a.verb == "touch-move" || a.verb == "touch-up") {
        const K kind = a.verb == "touch-down"   ? K::TouchDown
                       : a.verb == "touch-move" ? K::TouchMove
                                                : K::TouchUp;
        // One argument can only be the node form, as coordinates come in twos. The name is queued
        // without its prefix and the position stays unset until Feed resolves it.
        if (a.args.size() == 1) {
            // node:NAME is found where it is on screen when it is due.
            queued_.push_back(
                {a.frame, engine::InputEvent{kind}, "", a.args[0].substr(std::strlen(kNodePrefix))});
        } else {
            at(a.frame, kind, {std::stof(a.args[0]), std::stof(a.args[1])});
        }
    } else if (a.verb == "swipe") {
        engine::Vec2 dir{0, 0};
        if (a.args[0] == "left") dir = {-1, 0};
        if (a.args[0] == "right") dir = {1, 0};
        if (a.args[0] == "up") dir = {0, -1};
        if (a.args[0] == "down") dir = {0, 1};
        // A swipe at frame 10 goes down at 10, has moved 180 pixels at 11 and 360 at 12, and is
        // released at 13 where it stopped.
        at(a.frame, K::TouchDown, kSwipeStart);
        at(a.frame + 1, K::TouchMove, kSwipeStart + dir * (kSwipeLength * 0.5f));
        at(a.frame + 2, K::TouchMove, kSwipeStart + dir * kSwipeLength);
        at(a.frame + 3, K::TouchUp, kSwipeStart + dir * kSwipeLength);
    } else if (a.verb == "key") {
        const engine::Key k = KeyNames().at(a.args[0]);
        at(a.frame, K::KeyDown, {}, k);
        at(a.frame + 1, K::KeyUp, {}, k);
    } else if (a.verb == "clock") {
        // The wall clock moves at once, before the frame's input is handled.
        engine::Time::setWallClock(*Trevik::Utils::ParseDateTime(a.args[0]));
    } else if (a.verb == "press") {
        // Both halves fall on the same frame and carry the control id in place of a position. Down
        // is queued first, and the stable sort in Feed keeps it first.
        queued_.push_back({a.frame, engine::InputEvent{K::TouchDown}, a.args[0]});
        queued_.push_back({a.frame, engine::InputEvent{K::TouchUp}, a.args[0]});
    } else if (a.verb == "reward-reset" || a.verb == "reward") {
        // Without a handler the verb is dropped silently.
        if (onGameVerb) onGameVerb(a);
    }
}

// Call with rising frame numbers. Everything due at or before the frame is delivered, so a skipped
// number delays input but does not lose it. Events are appended to those already in the list.
void InputScriptPlayer::Feed(int64_t frame, std::vector<engine::InputEvent>& events) {
    while (next_ < actions_.size() && actions_[next_].frame <= frame) Expand(actions_[next_++]);
    // Needed because a swipe queues ahead: after one at frame 10, entries for 11 to 13 are waiting
    // when a key of frame 11 is added behind them. Being stable, the sort leaves events of one
    // frame in the order they were queued.
    std::stable_sort(queued_.begin(), queued_.end(),
                     [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
    size_t i = 0;
    for (; i < queued_.size() && queued_[i].frame <= frame; ++i) {
        Timed& t = queued_[i];
        if (!t.nodeName.empty()) {
            // Resolved anew for each event, so a down and a later move on the same node follow it
            // if it has moved. When the lookup fails the event is dropped, not tried again next
            // frame.
            if (!resolveNode || !resolveNode(t.nodeName, t.event.position)) {
                engine::Log::Warning("touch: no node " + QuoteForTerminal(t.nodeName) +
                                     " of a shown pet at frame " + std::to_string(frame));
                continue;
            }
        }
        if (!t.pressId.empty()) {
            auto* control = engine::UiSystem::FindControl(t.pressId);
            if (!control) {
                // One press is a down and an up: say it once.
                if (t.event.kind == engine::InputEvent::Kind::TouchDown)
                    engine::Log::Warning("press: no control " + QuoteForTerminal(t.pressId) +
                                         " on screen at frame " + std::to_string(frame));
                continue;
            }
            // The centre in screen space, with parents' offsets applied: a control shown at (100,
            // 200) and sized 80 by 40 is touched at (140, 220).
            t.event.position = control->screenRect().center();
        }
        events.push_back(t.event);
    }
    // i also counts the events skipped above, so those leave the queue together with the delivered
    // ones; later frames stay queued.
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(i));
}
