#include "localization/placeholders.h"

namespace {

// The number of a placeholder starting at `open` ('{'), written as decimal without leading zeros,
// and where it ends; -1 when there is none there.
int PlaceholderAt(const std::string& text, std::size_t open, std::size_t& close) {
    std::size_t i = open + 1;
    long value = 0;
    const std::size_t first = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 6) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    if (i == first || i >= text.size() || text[i] != '}') return -1;
    if (text[first] == '0' && i - first > 1) return -1;  // "{01}"
    close = i;
    return static_cast<int>(value);
}

}  // namespace

std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& arguments) {
    if (arguments.empty() || pattern.find('{') == std::string::npos) return pattern;
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t at = 0;
    for (std::size_t open = pattern.find('{'); open != std::string::npos;
         open = pattern.find('{', open + 1)) {
        std::size_t close = 0;
        const int n = PlaceholderAt(pattern, open, close);
        if (n < 0 || static_cast<std::size_t>(n) >= arguments.size()) continue;
        out.append(pattern, at, open - at);
        out += arguments[static_cast<std::size_t>(n)];
        at = close + 1;
        open = close;
    }
    out.append(pattern, at, std::string::npos);
    return out;
}

std::set<int> PlaceholdersIn(const std::string& text) {
    std::set<int> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t close = 0;
        if (const int n = PlaceholderAt(text, open, close); n >= 0) found.insert(n);
    }
    return found;
}
