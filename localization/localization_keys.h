#pragma once
// Every localization key the game's code asks for, with the number of arguments it passes. The
// tables must hold each of them with exactly those placeholders; content check holds every table
// to this list and to the keys the content names (world, pet and outfit names).
#include <span>
#include <string>
#include <vector>

struct LocalizationKeyUse {
    const char* key;
    int arguments;  // the text holds "{0}" .. "{arguments-1}", each at least once
};

std::span<const LocalizationKeyUse> AllLocalizationKeys();
/// The key list's entry, null for a key the code does not use.
const LocalizationKeyUse* FindLocalizationKey(const std::string& key);

/// Keys the content names, each with where it was found ("worlds/in_candy.json: _worldDisplayName").
struct ContentKey {
    std::string key;
    std::string where;
};
/// Walks every content file outside localization/ for the fields that hold localization keys.
std::vector<ContentKey> ContentLocalizationKeys();
