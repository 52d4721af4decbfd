// `content check`: runs every content loader of the game over the content folder, as the game
// would at start, and prints every problem (file, field, problem). Exits non-zero when anything is
// wrong. A new kind of content file gets its row in `kContentLoaders`.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "audio/sound_table.h"
#include "economy/rewards/all_reward_types.h"
#include "flow/screens/ui_manager_in_game_screen.h"
#include "foundation/content_reader.h"
#include "levels/environment/world_looks_check.h"
#include "levels/level_content.h"
#include "levels/level_content_check.h"
#include "localization/localization_check.h"
#include "localization/popup/ui_language_changer_screen.h"
#include "localization/replacement_table_reader.h"
#include "outfits/outfit_content.h"
#include "pets/companion/companion_content.h"
#include "pets/gallery/pet_screen_views.h"
#include "pets/gallery/pet_screens_content.h"
#include "pets/pet_content.h"
#include "platform/content.h"
#include "platform/log.h"
#include "programs/tool/commands.h"
#include "progression/progression_content_check.h"
#include "progression/progression_views.h"
#include "run_objects/obstacles/obstacle_set_piece_content.h"
#include "run_objects/pick_ups/pick_up_content.h"
#include "runner/camera/camera_content.h"
#include "runner/runner_content.h"
#include "services/ads_script_file.h"
#include "services/link_opener.h"
#include "ui/view_template.h"

namespace {
/// One loader: `check` notes its problems and may return a summary of what it read.
struct ContentLoader {
    const char* what;
    std::string (*check)(ContentProblems& problems);
};

std::string CheckRunner(ContentProblems& problems) {
    RunnerContent::Load(problems);
    return "";
}

std::string CheckPickUps(ContentProblems& problems) {
    LevelContent levels;
    ContentProblems levelProblems;  // reported by the levels' own row
    LoadLevelContent(levels, levelProblems);
    PickUpContent kinds;
    if (kinds.Load(problems)) {
        // Level blocks place pick-ups by these names; one the tables don't know is never collectable.
        for (const auto& placed : levels.pickUpTypes)
            if (!kinds.Find(placed.name))
                problems.push_back({"levels/kinds.json", "pickUpTypes",
                                    "'" + placed.name + "' is not a kind of " + PickUpContent::kPath});
    } else {
        // The power-ups are still checked, against the kinds the level blocks place.
        for (const auto& placed : levels.pickUpTypes)
            kinds.kinds.push_back(std::make_unique<PickUpType>(placed));
    }
    PowerUpContent powerUps;
    powerUps.Load(kinds, problems);
    return "";
}

std::string CheckCameraStates(ContentProblems& problems) {
    CameraContent cameras;
    cameras.Load(problems);
    return "";
}

std::string CheckSetPieces(ContentProblems& problems) {
    ObstacleSetPieceContent setPieces;
    setPieces.Load(problems);
    return std::to_string(setPieces.setPieces.size()) + " set pieces";
}

// The levels (their problems reported by their own row) and the pets over their worlds, with the
// pets' problems put in `petProblems`.
void LoadPetsOverLevels(LevelContent& levels, PetContent& pets, ContentProblems& petProblems) {
    ContentProblems levelProblems;
    LoadLevelContent(levels, levelProblems);
    pets.Load(petProblems, [&levels](const std::string& name) { return levels.FindWorldType(name); });
}

std::string CheckPets(ContentProblems& problems) {
    LevelContent levels;
    PetContent pets;
    LoadPetsOverLevels(levels, pets, problems);
    return std::to_string(pets.pets.allPetDataVariations().size()) + " pets";
}

std::string CheckCompanion(ContentProblems& problems) {
    LevelContent levels;
    ContentProblems otherProblems;  // reported by their own rows
    PetContent pets;
    LoadPetsOverLevels(levels, pets, otherProblems);
    CompanionContent companion;
    companion.Load(problems, &pets.pets);
    // The companion mirrors the runner's actions by their names.
    const auto runner = RunnerContent::Load(otherProblems);
    for (const auto& [action, state] : companion.actionToCharacterState)
        if (!runner || !runner->FindAction(action))
            problems.push_back({CompanionContent::kPath, "actionToCharacterState." + action,
                                "'" + action + "' is not an action of the runner"});
    return std::to_string(companion.rigs.size()) + " pet rigs";
}

std::string CheckPetScreens(ContentProblems& problems) {
    LevelContent levels;
    ContentProblems otherProblems;  // reported by their own rows
    PetContent pets;
    LoadPetsOverLevels(levels, pets, otherProblems);
    PetScreensContent looks;
    looks.Load(problems, [&levels](const std::string& name) { return levels.FindWorldType(name); });
    // A world's pets show in the gallery and on the stage only under that world's looks.
    for (const PetDataVariations& pet : pets.pets.allPetDataVariations())
        if (pet.CameFrom && !looks.Find(pet.CameFrom))
            problems.push_back(
                {PetScreensContent::kPath, "worlds",
                 "no entry for '" + pet.CameFrom->name + "', the world of pet " + std::to_string(pet.petID)});
    return std::to_string(looks.worlds.size()) + " worlds";
}

std::string CheckOutfits(ContentProblems& problems) {
    OutfitContent outfits;
    outfits.Load(problems);
    // Outfits boost pick-up kinds by name; a name the pick-up table lacks boosts nothing.
    PickUpContent kinds;
    ContentProblems kindProblems;  // reported by the pick-ups' own row
    if (kinds.Load(kindProblems))
        for (const auto& named : outfits.namedPickUpKinds)
            if (!kinds.Find(named.kind))
                problems.push_back({named.file, named.field,
                                    "'" + named.kind + "' is not a kind of " + PickUpContent::kPath});
    return std::to_string(outfits.catalogue.allOutfitDataTypes.size()) + " outfits";
}

std::string CheckRewards(ContentProblems& problems) {
    RewardContent rewards;
    rewards.Load(problems);
    return "";
}

std::string CheckSounds(ContentProblems& problems) {
    SoundTable::Load(problems);
    size_t clips = 0;
    const auto effects = SoundTable::AllEffects();
    for (const SoundEffect* e : effects) clips += e->clips.size();
    return std::to_string(effects.size()) + " sounds, " + std::to_string(clips) + " clips";
}

std::string CheckServices(ContentProblems& problems) {
    std::string problem;
    Trevik::Ads::ReadAdScript("", problem);
    if (!problem.empty()) problems.push_back({Trevik::Ads::kAdScriptFile, "", problem});
    Trevik::Links::Load(problems);
    const Trevik::Links::LinkSettings& settings = Trevik::Links::Settings();
    if (!settings.storePage.empty() && !Trevik::Links::WhyNot(settings.storePage, settings).empty())
        problems.push_back(
            {Trevik::Links::kLinksFile, "storePage",
             "the store page would not open: " + Trevik::Links::WhyNot(settings.storePage, settings)});
    return "";
}

std::string CheckViews(ContentProblems& problems) {
    RegisterRunScreenViews();
    RegisterLanguagePopupView();
    RegisterProgressionViews();
    RegisterPetScreenViews();
    Trevik::UI::CheckViewTemplates(problems);
    return "";
}

constexpr ContentLoader kContentLoaders[] = {
    {"levels and worlds", CheckLevelContent},
    {"runner", CheckRunner},
    {"pick-ups and power-ups", CheckPickUps},
    {"obstacle set pieces", CheckSetPieces},
    {"world looks and themed scenery", CheckWorldLooks},
    {"portal passage and slide", CheckPortalPassage},
    {"camera states", CheckCameraStates},
    {"Hindi and Tamil replacement tables", CheckReplacementTables},
    {"pets", CheckPets},
    {"pet companion", CheckCompanion},
    {"pet screens", CheckPetScreens},
    {"outfits", CheckOutfits},
    {"rewards", CheckRewards},
    {"interface views", CheckViews},
    {"languages", CheckLanguageTables},
    {"outfit bonuses and boosters", CheckOutfitBonusContent},
    {"daily missions", CheckMissionContent},
    {"sounds", CheckSounds},
    {"ads script and links", CheckServices},
};

void CheckContent() {
    // The loaders log what they refuse; here every problem is printed once, below.
    engine::Log::SetConsole(false);
    size_t total = 0;
    for (const ContentLoader& loader : kContentLoaders) {
        ContentProblems problems;
        const std::string summary = loader.check(problems);
        for (const auto& problem : problems) std::cerr << problem.Text() << '\n';
        if (problems.empty())
            std::cout << "ok: " << loader.what << (summary.empty() ? "" : " (" + summary + ")") << '\n';
        else
            std::cerr << "content check failed (" << loader.what << "): " << problems.size() << " problem"
                      << (problems.size() == 1 ? "" : "s") << '\n';
        total += problems.size();
    }
    if (total != 0) throw CLI::RuntimeError(1);
    std::cout << "content check passed (" << engine::Content::Root() << ")\n";
}
}  // namespace

void AddContentCommands(CLI::App& app, std::string&) {
    auto* content = app.add_subcommand("content", "Authored content");
    content->require_subcommand(1);
    auto* check = content->add_subcommand("check", "Validate every content file");
    check->callback(CheckContent);
}
