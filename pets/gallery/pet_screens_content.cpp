/*
 * Reads the pet screens' settings from JSON into one object. Load opens the file at kPath and Read
 * takes a document already parsed; both pass through ReadAll, so the same checks apply to each.
 * World names are turned into pointers by the caller's finder, and Find then looks entries up by
 * that pointer. StaticPetScreensContent keeps the shared copy.
 */
#include "pets/gallery/pet_screens_content.h"

#include <utility>

#include "levels/level_content.h"
#include "pets/pet_content.h"

const PetScreenWorld* PetScreensContent::Find(const SO_WorldDataTypes* world) const {
    for (const PetScreenWorld& w : worlds)
        if (w.world == world) return &w;
    return nullptr;
}

bool PetScreensContent::Load(ContentProblems& problems, const WorldFinder& finder) {
    // The caller's list may already hold problems, so success means that this read added none.
    const size_t before = problems.size();
    ContentFile file(kPath, problems);
    ReadAll(file, finder);
    return problems.size() == before;
}

bool PetScreensContent::Read(const engine::Json& document, ContentProblems& problems,
                             const WorldFinder& finder) {
    const size_t before = problems.size();
    ContentFile file(kPath, document, problems);
    ReadAll(file, finder);
    return problems.size() == before;
}

void PetScreensContent::ReadAll(ContentFile& file, const WorldFinder& finder) {
    ContentObject root = file.Root();
    spacingBetweenCategories =
        root.Int("spacingBetweenCategories", spacingBetweenCategories, Between(0, 400));
    for (const ContentValue& value : root.List("worlds", Presence::Required)) {
        ContentObject w = value.Object();
        PetScreenWorld entry;
        const std::string name = w.Name("world");
        // An entry with a missing or unknown world still has its remaining fields read, so their
        // problems are reported in the same pass.
        entry.world = name.empty() ? nullptr : finder(name);
        if (!name.empty() && !entry.world) w.Problem("world", "'" + name + "' is not a world");
        if (entry.world && Find(entry.world)) w.Problem("world", "a second entry for '" + name + "'");
        entry.backgroundColor = w.Color("backgroundColor", entry.backgroundColor);
        entry.titleColor = w.Color("titleColor", entry.titleColor);
        entry.backdrop =
            ReadPetModel(w.Object("backdrop", Presence::Required), file.path() + "#" + name + "/backdrop");
        // Only entries with a known world are kept, and of two for the same world the first wins.
        if (entry.world && !Find(entry.world)) worlds.push_back(std::move(entry));
    }
    {
        ContentObject stage = root.Object("stage", Presence::Required);
        for (const ContentValue& point : stage.List("lookTargets", Presence::Required))
            lookTargets.push_back(point.Vec3({0, 0, 0}, Between(-20, 20)));
        cameraOffset = stage.Vec3("cameraOffset", cameraOffset, Between(-20, 20));
        cameraAim = stage.Vec3("cameraAim", cameraAim, Between(-20, 20));
        cameraFieldOfView = stage.Float("cameraFieldOfView", cameraFieldOfView, Between(10, 120));
    }
}

const PetScreensContent& StaticPetScreensContent() {
    // The lambda runs once, on the first call. The object is returned even when loading reported
    // problems, with whatever was read and the defaults for the rest.
    static const PetScreensContent& content = []() -> const PetScreensContent& {
        static PetScreensContent loaded;
        ContentProblems problems;
        const LevelContent& levels = StaticLevelContent();
        if (!loaded.Load(problems, [&levels](const std::string& name) { return levels.FindWorldType(name); }))
            LogContentProblems("pet screens", problems);
        return loaded;
    }();
    return content;
}
