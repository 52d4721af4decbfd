/*
 * Loads the English mission texts by key and fills their numbered placeholders. Load and Read
 * share ReadFile, and Text only reads the finished map, so the shared copy is loaded once and then
 * left alone.
 */
#include "progression/mission_texts.h"

bool MissionTexts::Load(ContentProblems& problems) {
    const size_t before = problems.size();
    ContentFile file(kPath, problems);
    ReadFile(file);
    return problems.size() == before;
}

bool MissionTexts::Read(const engine::Json& document, ContentProblems& problems) {
    const size_t before = problems.size();
    ContentFile file(kPath, document, problems);
    ReadFile(file);
    return problems.size() == before;
}

void MissionTexts::ReadFile(ContentFile& file) {
    ContentObject root = file.Root();
    for (auto& [key, value] : root.Entries("texts", Presence::Required)) {
        const std::string text = value.Name();
        // An empty text is not stored, so Text falls back to showing the key.
        if (!text.empty()) texts[key] = text;
    }
}

std::string MissionTexts::Text(const std::string& key, const std::vector<std::string>& arguments) const {
    const auto it = texts.find(key);
    if (it == texts.end()) return key;
    const std::string& pattern = it->second;
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            // Accepts one or two characters between the braces: {0} and {12} can be placeholders,
            // while {} and {123} are copied as they stand.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                // Only digits reach std::stoul, which would throw on other text.
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t n = std::stoul(digits);
                    // A number without an argument leaves the placeholder visible: {1} with a
                    // single argument is copied unchanged.
                    if (n < arguments.size()) {
                        out += arguments[n];
                        // Moves to the closing brace, and the loop's own step then passes it. The
                        // inserted argument is not searched for placeholders.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

const MissionTexts& StaticMissionTexts() {
    static const MissionTexts& texts = []() -> const MissionTexts& {
        static MissionTexts loaded;
        ContentProblems problems;
        if (!loaded.Load(problems)) LogContentProblems("Mission texts", problems);
        return loaded;
    }();
    return texts;
}
