#pragma once
// content/pets/pet_screens.json: the looks of the pet screens. The gallery's bar of each world (its
// colours, in the order the bars are shown) and the detail stage's backdrop of each world, the
// points the shown pet glances at, and where the stage camera stands.
#include <functional>
#include <string>
#include <vector>

#include "foundation/content_reader.h"
#include "levels/model_asset.h"
#include "platform/math.h"

struct SO_WorldDataTypes;

/// One world on the pet screens.
struct PetScreenWorld {
    const SO_WorldDataTypes* world = nullptr;
    /// The gallery bar's panel and its title strip.
    engine::Color backgroundColor{1, 1, 1, 1};
    engine::Color titleColor{1, 1, 1, 1};
    /// Behind the pet on the detail stage.
    ModelAsset backdrop;
};

class PetScreensContent {
public:
    static constexpr const char* kPath = "pets/pet_screens.json";
    using WorldFinder = std::function<const SO_WorldDataTypes*(const std::string&)>;

    /// In the order the gallery shows its bars.
    std::vector<PetScreenWorld> worlds;
    /// Interface pixels between two world bars.
    int32_t spacingBetweenCategories = 30;
    /// Points about the pet (in the stage's units) it may glance at.
    std::vector<engine::Vec3> lookTargets;
    /// The stage camera, relative to where the pet stands, looking at `cameraAim`.
    engine::Vec3 cameraOffset{0, 1.0f, 3.2f};
    engine::Vec3 cameraAim{0, 0.55f, 0};
    float cameraFieldOfView = 40;

    const PetScreenWorld* Find(const SO_WorldDataTypes* world) const;

    bool Load(ContentProblems& problems, const WorldFinder& worlds);
    bool Read(const engine::Json& document, ContentProblems& problems, const WorldFinder& worlds);

private:
    void ReadAll(ContentFile& file, const WorldFinder& finder);
};

/// The game's pet screen looks, loaded on first use against the level content's worlds (problems
/// logged).
const PetScreensContent& StaticPetScreensContent();
