#pragma once
// A Hindi or Tamil replacement table, ready to rewrite text. Each rule's replacement is built
// once, when the rule is added, and a rule that could not be applied (a code that names no
// character) is dropped there and reported, so rewriting itself cannot fail.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "localization/character_attributes.h"

/// Receives a rule's problems: the field at fault ("CharacterHexValue2", "CharacterCombinations[1]")
/// and what is wrong with it.
using RuleProblem = std::function<void(const std::string& field, const std::string& problem)>;

class IndicReplacementTable {
public:
    /// False when the rule is dropped (reported); an empty sequence is dropped on its own.
    bool AddHindiRule(const CharacterAttributesHindi& rule, const RuleProblem& problem);
    bool AddTamilRule(const CharacterAttributes& rule, const RuleProblem& problem);

    /// The text after every rule in table order: for each of a rule's sequences, every occurrence
    /// (left to right, not overlapping) is replaced, and later rules see the result.
    std::string Fix(std::string text) const;

    /// Replacements held: one per sequence of every rule kept.
    std::size_t size() const { return replacements_.size(); }
    bool empty() const { return replacements_.empty(); }

private:
    // Which code points (by their low byte) a text may hold: a rule whose letters are not all
    // there cannot match, and is skipped without searching.
    using Letters = std::array<std::uint64_t, 4>;
    static Letters LettersOf(const std::string& text);

    struct Replacement {
        std::string from, to;
        std::string note;  // logged when it applies (the special orderings' "dot" line)
        Letters needs{}, adds{};
    };
    void AddSequences(const std::vector<std::string>& sequences, const std::string& to,
                      const std::string& note, const RuleProblem& problem);

    std::vector<Replacement> replacements_;
};
