#pragma once
// The seasonal look: remote configuration's "VisualThemeID" names one of the themes below; themed
// scenery then hides its everyday objects and shows the theme's. The theme is chosen once, on
// first use, and stays for the life of the process.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/model_asset.h"
#include "platform/scene.h"

enum class ThemedTypes : int32_t { Normal = 0, Halloween = 1, Christmas = 2 };

const char* ThemedTypeName(ThemedTypes theme);
/// The theme of exactly that name ("Christmas"; not "christmas" or " Christmas").
std::optional<ThemedTypes> ThemedTypeFromName(std::string_view name);

class StaticThemedVisualSystem {
public:
    static constexpr const char* themedID = "VisualThemeID";

    /// Answers a remote configuration string lookup: the value, or nothing when the key is
    /// missing or holds another type. The program sets it at start; without one, every theme is
    /// Normal.
    using RemoteString = std::function<std::optional<std::string>(const std::string& key)>;
    static void SetRemoteLookup(RemoteString lookup);

    /// Does nothing by itself: calling it makes the one-time choice happen now (start-up).
    static void SetThemedData();
    static ThemedTypes theme();
    static bool loaded();
    /// Forget the choice (tests).
    static void ResetForTests();
};

/// On themed scenery: the objects of each theme. Applies the theme when it comes to life.
class ThemedVisualController : public engine::Component {
public:
    std::map<ThemedTypes, std::vector<engine::Ref<engine::GameObject>>> allThemedItems;

    void Awake() override { SetTheme(); }
    /// Normal changes nothing; another theme hides the Normal objects and shows its own.
    void SetTheme();
};

/// The primitives of each theme's objects, as content authors them.
using ThemedSceneryParts = std::map<ThemedTypes, std::vector<ModelPart>>;

/// One object per theme under `parent`, each holding that theme's primitives, with the
/// controller that shows the right ones; only the Normal objects are shown until it decides.
ThemedVisualController* BuildThemedScenery(engine::GameObject* parent, const std::string& name,
                                           const ThemedSceneryParts& parts);
