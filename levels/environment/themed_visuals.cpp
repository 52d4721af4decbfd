/*
 * Chooses one visual theme and switches themed scenery to it. Decide makes the choice on first
 * demand and stores it in a single shared state, which later calls just read. BuildThemedScenery
 * makes a group of primitives per theme, and its controller swaps the groups when it wakes. The
 * remote lookup has to be set before the first demand, because one set later is not asked unless
 * the choice is reset.
 */
#include "levels/environment/themed_visuals.h"

#include "foundation/logger.h"
#include "foundation/model_part_renderers.h"

namespace {
struct ThemeState {
    StaticThemedVisualSystem::RemoteString lookup;
    ThemedTypes theme = ThemedTypes::Normal;
    bool loaded = false;
};
ThemeState& State() {
    static ThemeState state;
    return state;
}

void Decide() {
    ThemeState& s = State();
    if (s.loaded) return;
    // Marked before the lookup is asked, so every outcome is final: with no lookup, no value or an
    // unknown name, the theme stays Normal and no second attempt is made.
    s.loaded = true;
    s.theme = ThemedTypes::Normal;
    if (!s.lookup) return;
    const std::optional<std::string> value = s.lookup(StaticThemedVisualSystem::themedID);
    if (!value) return;
    if (const auto theme = ThemedTypeFromName(*value)) {
        s.theme = *theme;
        if (*theme != ThemedTypes::Normal)
            Logger::Log(std::string("Visual theme: ") + ThemedTypeName(*theme));
    } else {
        Logger::LogWarning("Visual theme '" + *value + "' is not a theme: the normal look stays");
    }
}
}  // namespace

const char* ThemedTypeName(ThemedTypes theme) {
    switch (theme) {
        case ThemedTypes::Halloween:
            return "Halloween";
        case ThemedTypes::Christmas:
            return "Christmas";
        case ThemedTypes::Normal:
            break;
    }
    return "Normal";
}

std::optional<ThemedTypes> ThemedTypeFromName(std::string_view name) {
    // Comparing against ThemedTypeName keeps both directions in step. A theme added to the enum
    // must join this list too, or its name is not recognised.
    for (ThemedTypes t : {ThemedTypes::Normal, ThemedTypes::Halloween, ThemedTypes::Christmas})
        if (name == ThemedTypeName(t)) return t;
    return std::nullopt;
}

void StaticThemedVisualSystem::SetRemoteLookup(RemoteString lookup) {
    State().lookup = std::move(lookup);
}
void StaticThemedVisualSystem::SetThemedData() {
    Decide();
}
ThemedTypes StaticThemedVisualSystem::theme() {
    Decide();
    return State().theme;
}
bool StaticThemedVisualSystem::loaded() {
    return State().loaded;
}
void StaticThemedVisualSystem::ResetForTests() {
    // The lookup itself is kept, so the next demand asks it again.
    State().loaded = false;
    State().theme = ThemedTypes::Normal;
}

void ThemedVisualController::SetTheme() {
    const ThemedTypes theme = StaticThemedVisualSystem::theme();
    if (theme == ThemedTypes::Normal) return;
    // Themes without an entry and objects that no longer exist are passed over.
    auto show = [this](ThemedTypes t, bool on) {
        auto it = allThemedItems.find(t);
        if (it == allThemedItems.end()) return;
        for (auto& item : it->second)
            if (engine::GameObject* o = item.get()) o->SetActive(on);
    };
    show(ThemedTypes::Normal, false);
    show(theme, true);
}

ThemedVisualController* BuildThemedScenery(engine::GameObject* parent, const std::string& name,
                                           const ThemedSceneryParts& parts) {
    // The controller applies the theme to allThemedItems in Awake, so the batch spans the whole
    // build; woken as soon as it was added, it would find the map empty.
    engine::LifecycleBatch batch;
    engine::GameObject* root = parent->CreateChild(name);
    auto* controller = root->AddComponent<ThemedVisualController>();
    for (const auto& [theme, list] : parts) {
        engine::GameObject* group = root->CreateChild(name + "_" + ThemedTypeName(theme));
        AddPrimitiveParts(group, list);
        group->SetActive(theme == ThemedTypes::Normal);
        controller->allThemedItems[theme].emplace_back(group);
    }
    return controller;
}
