/*
 * Finds interface texts by key in a table read from a JSON file at the first lookup and kept in a
 * function-local static. A lookup goes through Texts, which fills the optional behind Table when
 * it is empty, and the pattern found then goes through FillPlaceholders. A reload only empties
 * that optional, so the file is read again at the next lookup.
 */
#include "ui/english_texts.h"

#include <map>
#include <optional>
#include <set>

#include "foundation/content_reader.h"
#include "foundation/logger.h"

namespace Trevik::UI {
namespace {

constexpr const char* kFile = "ui/texts_en.json";

std::optional<std::map<std::string, std::string>>& Table() {
    static std::optional<std::map<std::string, std::string>> table;
    return table;
}

const std::map<std::string, std::string>& Texts() {
    auto& table = Table();
    if (!table) {
        // Made before the file is read, so a file that gives no entries leaves an empty table and
        // is not read again at every lookup.
        table.emplace();
        ContentProblems problems;
        ContentFile file(kFile, problems);
        ContentObject root = file.Root();
        for (auto& [key, value] : root.Entries("texts", Presence::Required)) {
            const std::string text = value.Name();
            // An empty text is left out, so its lookup ends in the missing-key path and shows the
            // key.
            if (!text.empty()) (*table)[key] = text;
        }
        LogContentProblems("Interface texts", problems);
    }
    return *table;
}

}  // namespace

std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                // Fewer than four digits keeps stoul within range, and the check on close has
                // already ruled out "{}".
                if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 4) {
                    const size_t n = std::stoul(digits);
                    if (n < arguments.size()) {
                        out += arguments[n];
                        // Goes on after the closing brace, so braces inside an argument are not
                        // expanded in turn.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

std::string EnglishText(const std::string& key, const std::vector<std::string>& arguments) {
    const auto& texts = Texts();
    auto it = texts.find(key);
    if (it == texts.end()) {
        static std::set<std::string> reported;
        // The set outlives a reload, so a key already reported stays quiet afterwards.
        if (reported.insert(key).second) Logger::LogWarning("No text for the key " + key);
        return key;
    }
    return FillPlaceholders(it->second, arguments);
}

void ReloadEnglishTexts() {
    Table().reset();
}

}  // namespace Trevik::UI
