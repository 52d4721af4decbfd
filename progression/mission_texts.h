#pragma once
// The English texts of the missions, the mission popup and the booster popup, by localization
// key: content/missions/texts_en.json, the one place where every key these screens use is named.
// Placeholders {0}, {1}, ... take the arguments in order.
#include <map>
#include <string>
#include <vector>

#include "foundation/content_reader.h"

class MissionTexts {
public:
    static constexpr const char* kPath = "missions/texts_en.json";
    std::map<std::string, std::string> texts;

    bool Load(ContentProblems& problems);
    bool Read(const engine::Json& document, ContentProblems& problems);
    /// The key's text with its arguments; the key itself when there is none.
    std::string Text(const std::string& key, const std::vector<std::string>& arguments = {}) const;

private:
    void ReadFile(ContentFile& file);
};

/// The game's mission texts, loaded on first use (problems logged).
const MissionTexts& StaticMissionTexts();
