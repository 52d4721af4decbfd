#pragma once
// View templates: the authored layout of a screen or popup (content/ui/*.json), read once and
// built into interface elements each time the view opens. A template names the view kind that
// drives it; the kind says which controls and elements it expects (ui/view_types.h).
//
//   { "view": "UIGamePausedScreen",
//     "closeButton": "", "openSound": "", "closeSound": "",
//     "root": { "name": "...", "rect": [x, y, w, h], "color": [r, g, b, a], "corner": 40,
//               "shape": "rect", "fill": 1, "thickness": 16, "scale": [1, 1], "alpha": 1,
//               "text": "", "textSize": 48, "textColor": [1, 1, 1, 1], "align": "center",
//               "label": false, "control": "", "icon": -1, "active": true, "order": 0,
//               "transitions": [ { "kind": "alpha", "out": false, "duration": 0.3, ... } ],
//               "children": [ ... ] } }
#include <memory>
#include <string>
#include <vector>

#include "foundation/content_reader.h"
#include "platform/content.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace Trevik::UI {

enum class TransitionKind { Alpha, Color, Move, Rotation, Scale };

/// One transition of an element. `from` and `to` hold as many numbers as the kind needs: an
/// alpha (1), a colour (4), an anchored position (2), Euler angles (3) or a scale (2).
struct TransitionLayout {
    TransitionKind kind = TransitionKind::Alpha;
    bool outTransition = false;
    float duration = 0.3f;
    float delay = 0;
    engine::Ease easeType = engine::Ease::Linear;
    float overShoot = 1;
    bool unscaledUpdate = true;
    bool transitionOnStart = false;
    bool dontReset = false;
    engine::Vec4 from{0.0f};
    engine::Vec4 to{0.0f};
};

struct ElementLayout {
    std::string name;
    engine::UiRect rect;
    engine::Color color{0, 0, 0, 0};
    float corner = 0;
    engine::UiShape shape = engine::UiShape::Rect;
    float fill = 1;
    float thickness = 16;
    engine::Vec2 scale{1, 1};
    float alpha = 1;
    std::string text;
    float textSize = 48;
    engine::Color textColor = engine::Color::White();
    engine::TextAlign align = engine::TextAlign::Center;
    /// A text field the view writes (it gets a label even while its text is empty).
    bool label = false;
    std::string control;
    /// A built-in icon drawn in the element's rect (ui/ui_icons.h); -1 for none.
    int icon = -1;
    bool active = true;
    /// Drawn above the elements of the same view with a lower order.
    int order = 0;
    std::vector<TransitionLayout> transitions;
    std::vector<ElementLayout> children;
};

struct ViewTemplate {
    /// The content path it was read from: a template's identity.
    std::string path;
    /// The view kind that drives it (empty for plain element trees such as the modal blocker).
    std::string view;
    std::string closeButton;
    std::string openSound;
    std::string closeSound;
    ElementLayout root;

    bool HasTransitions() const;

    /// For resource references: the template of a content file, or nullptr (its problems logged
    /// as errors) when the file is not a valid template.
    static std::shared_ptr<const ViewTemplate> FromContent(const engine::ContentAsset& asset);
};

/// Reads a template from its parsed file, noting every problem (file, field, problem): unknown or
/// missing fields, values out of range, unknown view kinds and controls, duplicate control ids,
/// elements the view kind needs but the template lacks.
std::shared_ptr<ViewTemplate> ReadViewTemplate(ContentFile& file);

/// Checks every template under content/ui/views/ (content check).
void CheckViewTemplates(ContentProblems& problems);

}  // namespace Trevik::UI
