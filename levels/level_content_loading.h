#pragma once
// The steps of loading the level content, in the order LoadLevelContent runs them. Each step
// reads its files through the content reader and notes what is wrong; what is usable is kept.
#include <map>
#include <string>

#include "foundation/content_reader.h"
#include "levels/level_content.h"

namespace level_content_loading {

/// Models by name, as a file declares them in its "models" map.
using ModelTable = std::map<std::string, const ModelAsset*>;

void LoadKinds(LevelContent& content, ContentProblems& problems);
void LoadWorldTypes(LevelContent& content, ContentProblems& problems);
ModelTable LoadModels(LevelContent& content, ContentObject& file);
void LoadBlocks(LevelContent& content, ContentProblems& problems);
/// The shared pick-up and portal models, then every world catalogue the table names.
void LoadWorlds(LevelContent& content, ContentProblems& problems);
void LoadGenerator(LevelContent& content, ContentProblems& problems);

// The level tables.
void LoadTierBuckets(LevelContent& content, ContentProblems& problems);
void LoadSpeedUp(LevelContent& content, ContentProblems& problems);
void LoadGemTiers(LevelContent& content, ContentProblems& problems);
void LoadWorldUnlocks(LevelContent& content, ContentProblems& problems);
void LoadTutorial(LevelContent& content, ContentProblems& problems);
void LoadBespokeUXs(LevelContent& content, ContentProblems& problems);

/// Finders of the content's kind tokens by name, for `ContentObject::Token`.
struct Find {
    const LevelContent& c;
    auto Size() const {
        return [&content = c](const std::string& n) { return content.FindSize(n); };
    }
    auto Side() const {
        return [&content = c](const std::string& n) { return content.FindSide(n); };
    }
    auto PickUp() const {
        return [&content = c](const std::string& n) { return content.FindPickUp(n); };
    }
    auto Tier() const {
        return [&content = c](const std::string& n) { return content.FindTier(n); };
    }
    auto Chance() const {
        return [&content = c](const std::string& n) { return content.FindChance(n); };
    }
    auto PortalElement() const {
        return [&content = c](const std::string& n) { return content.FindPortalElement(n); };
    }
    auto World() const {
        return [&content = c](const std::string& n) { return content.FindWorldType(n); };
    }
    auto Block() const {
        return [&content = c](const std::string& n) { return content.FindBlock(n); };
    }
};

}  // namespace level_content_loading
