#pragma once
// The records of the Hindi and Tamil replacement tables ("HindiReplacement", "TamilReplacement"),
// as they are stored: a JSON array of these records with the field names as keys. Strings may be
// empty; codes are hexadecimal ("0915", "E04E", "1F600").
#include <string>
#include <vector>

/// One Hindi rule. With `CharacterHexValue` set it is a plain substitution; otherwise the first
/// of the mode flags that is set (Append, AppendBefore, AppendFirst, AppendStart) says how the
/// replacement is built, and with none set the replacement is `CharName`.
struct CharacterAttributesHindi {
    std::string Character;  // rule name; a few names choose a special order in AppendFirst
    bool Append = false;
    bool AppendBefore = false;
    bool AppendFirst = false;
    bool AppendStart = false;
    std::vector<std::string> CharacterCombinations;  // source sequences, tried in order
    std::string CharacterHexValue;
    std::string CharacterHexValue2;
    std::string CharRetain;
    std::string CharRetain2;
    std::string CharName;
};

/// One Tamil rule: the coded character of `CharacterHexValue`, or `CharName` when that is empty.
struct CharacterAttributes {
    std::string Character;
    std::vector<std::string> CharacterCombinations;
    std::string CharacterHexValue;
    std::string CharName;
};
