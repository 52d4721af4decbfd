/*
 * Reads the themed scenery of the title and the track into maps from theme to primitive parts.
 * Load and Read both end in ReadFile, which hands over a result only when no problem was noted.
 */
#include "levels/environment/themed_scenery_content.h"

namespace {
constexpr ContentRange kOffset = Between(-400, 400);
constexpr ContentRange kSize = Positive(400);

ThemedSceneryParts ReadPlace(ContentObject& root, const char* key) {
    ThemedSceneryParts out;
    for (auto& [themeName, list] : root.Entries(key, Presence::Required)) {
        const auto theme = ThemedTypeFromName(themeName);
        if (!theme) {
            // The entry is skipped but reading goes on, so mistakes in later themes are noted in
            // the same pass.
            list.Problem("unknown theme '" + themeName + "' (expected Normal, Halloween or Christmas)");
            continue;
        }
        auto& parts = out[*theme];
        for (const ContentValue& part : list.List()) parts.push_back(ReadModelPart(part, kSize, kOffset));
    }
    return out;
}
}  // namespace

bool ThemedScenery::Load(ContentProblems& problems) {
    ContentFile file(kPath, problems);
    return ReadFile(file);
}

bool ThemedScenery::Read(const engine::Json& document, ContentProblems& problems) {
    ContentFile file(kPath, document, problems);
    return ReadFile(file);
}

bool ThemedScenery::ReadFile(ContentFile& file) {
    if (!file.Opened()) return false;
    // Filled apart from this object, so a refused file leaves the scenery held before untouched.
    ThemedScenery read;
    {
        ContentObject root = file.Root();
        read.title = ReadPlace(root, "title");
        read.track = ReadPlace(root, "track");
    }
    if (file.ProblemCount() != 0) return false;
    *this = std::move(read);
    return true;
}

const ThemedScenery& ThemedScenery::Shared() {
    // Built on the first call and never deleted, so the returned reference stays valid until the
    // process ends. After a failed load both maps are empty.
    static const ThemedScenery* scenery = [] {
        auto* s = new ThemedScenery();
        ContentProblems problems;
        s->Load(problems);
        LogContentProblems("Themed scenery not loaded", problems);
        return s;
    }();
    return *scenery;
}
