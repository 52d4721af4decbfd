/*
 * Builds a flat, ordered list of replacements from Hindi and Tamil rules and runs it over a text.
 * Adding a rule resolves its codes into the finished replacement string, and AddSequences then
 * stores one entry per source sequence, with letter masks for both sides. Fix applies the entries
 * in the order they were added, each to the result of the earlier ones, so the order of adding
 * rules affects the outcome. The masks let Fix pass over entries that cannot match.
 */
#include "localization/indic_replacement_table.h"

#include <array>
#include <optional>
#include <string_view>

#include "foundation/logger.h"  // the special orderings' "dot" line
#include "localization/character_code.h"
#include "localization/utf8.h"

namespace {

// Rule names whose AppendFirst replacement places the CharRetain2 glyph as well.
constexpr std::array<std::string_view, 9> kDotRules = {"ndh",  "ravo",  "ravi",  "rathi", "shki",
                                                       "kriy", "iksii", "dhrii", "sthree"};

bool IsDotRule(const std::string& name) {
    for (std::string_view n : kDotRules)
        if (name == n) return true;
    return false;
}

// Replace-all as an ordinal string replace: left to right, the replacement is not searched again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to, std::size_t first) {
    // `first` is the match the caller has already found, so that search is not repeated. `from`
    // must not be empty, or `at` would stop advancing and the loop would not end.
    std::string out;
    out.reserve(text.size() + to.size());
    std::size_t at = 0;
    for (std::size_t found = first; found != std::string::npos; found = text.find(from, at)) {
        out.append(text, at, found - at);
        out += to;
        at = found + from.size();
    }
    out.append(text, at, std::string::npos);
    text.swap(out);
}

std::string Dropped(const std::string& code, const std::string& name) {
    return "\"" + code + "\" is not a character code: the rule" + (name.empty() ? "" : " \"" + name + "\"") +
           " is dropped";
}

}  // namespace

bool IndicReplacementTable::AddHindiRule(const CharacterAttributesHindi& rule, const RuleProblem& problem) {
    bool bad = false;
    // Reports only the first bad code of a rule. A bad code yields an empty string, so the
    // branches below can finish building before the rule is dropped.
    auto code = [&](const char* field, const std::string& value) {
        std::optional<std::string> c = CharacterOfCode(value);
        if (!c && !bad) {
            problem(field, Dropped(value, rule.Character));
            bad = true;
        }
        return c.value_or(std::string());
    };

    std::string to, note;
    if (!rule.CharacterHexValue.empty()) {
        to = code("CharacterHexValue", rule.CharacterHexValue);  // a plain substitution: flags unread
    } else if (rule.Append) {
        to = rule.CharName + code("CharacterHexValue2", rule.CharacterHexValue2);
    } else if (rule.AppendBefore) {
        to = code("CharacterHexValue2", rule.CharacterHexValue2) + rule.CharName;
    } else if (rule.AppendFirst) {
        const std::string h2 = code("CharacterHexValue2", rule.CharacterHexValue2);
        // This exact value is compared as text, not decoded, and its letter goes after the second
        // code's character; the other rules of this branch put the CharName character first.
        if (rule.CharName == "006B") {
            to = h2 + "k";
        } else {
            const std::string n = code("CharName", rule.CharName);
            if (!IsDotRule(rule.Character)) {
                to = n + h2 + rule.CharRetain;
            } else {
                const std::string d = code("CharRetain2", rule.CharRetain2);
                // For "iksii" the CharRetain2 character comes last; the other dot rules place it
                // before CharRetain.
                to = rule.Character == "iksii" ? n + h2 + rule.CharRetain + d : n + h2 + d + rule.CharRetain;
                note = "dot " + d;
            }
        }
    } else if (rule.AppendStart) {
        const std::string n = code("CharName", rule.CharName);
        to = n + rule.CharRetain + code("CharacterHexValue2", rule.CharacterHexValue2);
    } else {
        to = rule.CharName;
    }
    // Tested before AddSequences, so that no sequence of a dropped rule reaches the table.
    if (bad) return false;
    AddSequences(rule.CharacterCombinations, to, note, problem);
    return true;
}

bool IndicReplacementTable::AddTamilRule(const CharacterAttributes& rule, const RuleProblem& problem) {
    std::string to = rule.CharName;
    // A code takes precedence over CharName, and a bad code drops the rule instead of falling back
    // to the name.
    if (!rule.CharacterHexValue.empty()) {
        std::optional<std::string> c = CharacterOfCode(rule.CharacterHexValue);
        if (!c) {
            problem("CharacterHexValue", Dropped(rule.CharacterHexValue, rule.Character));
            return false;
        }
        to = *c;
    }
    AddSequences(rule.CharacterCombinations, to, {}, problem);
    return true;
}

void IndicReplacementTable::AddSequences(const std::vector<std::string>& sequences, const std::string& to,
                                         const std::string& note, const RuleProblem& problem) {
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        if (sequences[i].empty()) {  // it would match everywhere, forever
            problem("CharacterCombinations[" + std::to_string(i) + "]", "an empty sequence, dropped");
            continue;
        }
        replacements_.push_back({sequences[i], to, note, LettersOf(sequences[i]), LettersOf(to)});
    }
}

IndicReplacementTable::Letters IndicReplacementTable::LettersOf(const std::string& text) {
    Letters letters{};
    for (std::size_t i = 0; i < text.size();) {
        // The low byte picks one of 256 bits: U+0915 gives 0x15, which is bit 21 of word 0. Code
        // points sharing a low byte share a bit, which can cause a needless search but not a
        // missed match.
        const auto low = static_cast<unsigned>(utf8::Next(text, i) & 0xFF);
        letters[low >> 6] |= std::uint64_t{1} << (low & 63);
    }
    return letters;
}

std::string IndicReplacementTable::Fix(std::string text) const {
    if (replacements_.empty()) return text;
    Letters present = LettersOf(text);  // only ever grows: a rule is skipped only when it cannot match
    for (const Replacement& r : replacements_) {
        bool possible = true;
        for (std::size_t k = 0; k < present.size(); ++k) possible &= (r.needs[k] & ~present[k]) == 0;
        if (!possible) continue;
        // The masks only rule entries out: the letters may all be present yet not stand together,
        // so the search decides.
        const std::size_t first = text.find(r.from);
        if (first == std::string::npos) continue;
        if (!r.note.empty()) Logger::Log(r.note);
        ReplaceAll(text, r.from, r.to, first);
        // Letters brought in by this replacement can make a later entry match; without this step
        // that entry would be skipped wrongly.
        for (std::size_t k = 0; k < present.size(); ++k) present[k] |= r.adds[k];
    }
    return text;
}
