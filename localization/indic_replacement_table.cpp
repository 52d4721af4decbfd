#include "localization/indic_replacement_table.h"

#include <array>
#include <optional>
#include <string_view>

#include "foundation/logger.h"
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

}  // namespace

void IndicReplacementTable::AddHindiRule(const CharacterAttributesHindi& rule, const std::string& where) {
    bool bad = false;
    auto code = [&](const char* field, const std::string& value) {
        std::optional<std::string> c = CharacterOfCode(value);
        if (!c && !bad) {
            Logger::LogWarning(where + " dropped: " + field + " \"" + value + "\" is not a character code");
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
        if (rule.CharName == "006B") {
            to = h2 + "k";
        } else {
            const std::string n = code("CharName", rule.CharName);
            if (!IsDotRule(rule.Character)) {
                to = n + h2 + rule.CharRetain;
            } else {
                const std::string d = code("CharRetain2", rule.CharRetain2);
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
    if (!bad) AddSequences(rule.CharacterCombinations, to, note, where);
}

void IndicReplacementTable::AddTamilRule(const CharacterAttributes& rule, const std::string& where) {
    std::string to = rule.CharName;
    if (!rule.CharacterHexValue.empty()) {
        std::optional<std::string> c = CharacterOfCode(rule.CharacterHexValue);
        if (!c) {
            Logger::LogWarning(where + " dropped: CharacterHexValue \"" + rule.CharacterHexValue +
                               "\" is not a character code");
            return;
        }
        to = *c;
    }
    AddSequences(rule.CharacterCombinations, to, {}, where);
}

void IndicReplacementTable::AddSequences(const std::vector<std::string>& sequences, const std::string& to,
                                         const std::string& note, const std::string& where) {
    for (const std::string& from : sequences) {
        if (from.empty()) {  // it would match everywhere, forever
            Logger::LogWarning(where + ": an empty sequence in CharacterCombinations is dropped");
            continue;
        }
        replacements_.push_back({from, to, note, LettersOf(from), LettersOf(to)});
    }
}

IndicReplacementTable::Letters IndicReplacementTable::LettersOf(const std::string& text) {
    Letters letters{};
    for (std::size_t i = 0; i < text.size();) {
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
        const std::size_t first = text.find(r.from);
        if (first == std::string::npos) continue;
        if (!r.note.empty()) Logger::Log(r.note);
        ReplaceAll(text, r.from, r.to, first);
        for (std::size_t k = 0; k < present.size(); ++k) present[k] |= r.adds[k];
    }
    return text;
}
