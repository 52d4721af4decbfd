/*
 * Parses view template files into layout trees and validates them. Reading runs in two stages: a
 * recursive pass fills the element tree and collects its names and control ids, then these are
 * compared with what the view kind declares. Problems are gathered in a list rather than stopping
 * the read, so one pass can report several. Loading for use refuses a template with any problem,
 * while the content check only gathers them. View kinds must be registered before either runs, or
 * their templates are reported as unknown.
 */
#include "ui/view_template.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "foundation/logger.h"
#include "ui/ui_icons.h"
#include "ui/view_types.h"

namespace Trevik::UI {
namespace {

constexpr ContentRange kCoordinate = Between(-10000, 10000);
constexpr ContentRange kSize = Between(0, 10000);
constexpr ContentRange kSeconds = NotNegative(60);

const std::pair<const char*, engine::UiShape> kShapes[] = {
    {"rect", engine::UiShape::Rect},
    {"ring", engine::UiShape::Ring},
    {"diamond", engine::UiShape::Diamond},
    {"triangle-right", engine::UiShape::TriangleRight},
    {"triangle-up", engine::UiShape::TriangleUp},
    {"star", engine::UiShape::Star},
};

const std::pair<const char*, engine::TextAlign> kAligns[] = {
    {"left", engine::TextAlign::Left},
    {"center", engine::TextAlign::Center},
    {"right", engine::TextAlign::Right},
};

const std::pair<const char*, TransitionKind> kTransitionKinds[] = {
    {"alpha", TransitionKind::Alpha},       {"color", TransitionKind::Color}, {"move", TransitionKind::Move},
    {"rotation", TransitionKind::Rotation}, {"scale", TransitionKind::Scale},
};

const std::pair<const char*, engine::Ease> kEases[] = {
    {"linear", engine::Ease::Linear},           {"inSine", engine::Ease::InSine},
    {"outSine", engine::Ease::OutSine},         {"inOutSine", engine::Ease::InOutSine},
    {"inQuad", engine::Ease::InQuad},           {"outQuad", engine::Ease::OutQuad},
    {"inOutQuad", engine::Ease::InOutQuad},     {"inCubic", engine::Ease::InCubic},
    {"outCubic", engine::Ease::OutCubic},       {"inOutCubic", engine::Ease::InOutCubic},
    {"inQuart", engine::Ease::InQuart},         {"outQuart", engine::Ease::OutQuart},
    {"inOutQuart", engine::Ease::InOutQuart},   {"inQuint", engine::Ease::InQuint},
    {"outQuint", engine::Ease::OutQuint},       {"inOutQuint", engine::Ease::InOutQuint},
    {"inExpo", engine::Ease::InExpo},           {"outExpo", engine::Ease::OutExpo},
    {"inOutExpo", engine::Ease::InOutExpo},     {"inCirc", engine::Ease::InCirc},
    {"outCirc", engine::Ease::OutCirc},         {"inOutCirc", engine::Ease::InOutCirc},
    {"inBack", engine::Ease::InBack},           {"outBack", engine::Ease::OutBack},
    {"inOutBack", engine::Ease::InOutBack},     {"inElastic", engine::Ease::InElastic},
    {"outElastic", engine::Ease::OutElastic},   {"inOutElastic", engine::Ease::InOutElastic},
    {"inBounce", engine::Ease::InBounce},       {"outBounce", engine::Ease::OutBounce},
    {"inOutBounce", engine::Ease::InOutBounce},
};

/// How many numbers a transition kind's values take, and their range.
int ValueCount(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::Alpha:
            return 1;
        case TransitionKind::Color:
            return 4;
        case TransitionKind::Move:
        case TransitionKind::Scale:
            return 2;
        case TransitionKind::Rotation:
            return 3;
    }
    // The cases above return for each declared kind. A kind added without a case here would be
    // read as a single number.
    return 1;
}

// The range applies to each number of the value, so a scale of [1, 100] fits and [1, 101] does
// not. Keep the kinds here in step with ValueCount.
ContentRange ValueRange(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::Alpha:
        case TransitionKind::Color:
            return Fraction();
        case TransitionKind::Move:
            return kCoordinate;
        case TransitionKind::Rotation:
            return Between(-3600, 3600);
        case TransitionKind::Scale:
            return Between(0, 100);
    }
    return Fraction();
}

// A one-number kind is written as a plain number and lands in x; the others are written as arrays.
// A move of [10, -20] becomes (10, -20, 0, 1), the last two being the unused starting values
// below.
engine::Vec4 ReadValue(ContentObject& t, const char* key, TransitionKind kind) {
    engine::Vec4 v(0.0f);
    const int n = ValueCount(kind);
    ContentValue value = t.Field(key, Presence::Required);
    if (n == 1) {
        v.x = value.Float(0, ValueRange(kind));
    } else {
        float numbers[4] = {0, 0, 0, 1};
        // The span is cut to the kind's count, so the slots past it keep their starting values.
        value.Floats(std::span<float>(numbers, static_cast<size_t>(n)), ValueRange(kind));
        v = {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    return v;
}

TransitionLayout ReadTransition(const ContentValue& value) {
    ContentObject t = value.Object();
    TransitionLayout layout;
    layout.kind = t.Field("kind", Presence::Required).Choice(TransitionKind::Alpha, kTransitionKinds);
    // The defaults from here to dontReset repeat the member initialisers of TransitionLayout, so a
    // change to one belongs in both.
    layout.outTransition = t.Bool("out", false);
    layout.duration = t.Float("duration", 0.3f, kSeconds);
    layout.delay = t.Float("delay", 0, kSeconds);
    layout.easeType = t.Choice("ease", engine::Ease::Linear, kEases);
    layout.overShoot = t.Float("overShoot", 1, Between(0, 10));
    layout.unscaledUpdate = t.Bool("unscaled", true);
    layout.transitionOnStart = t.Bool("onStart", false);
    layout.dontReset = t.Bool("dontReset", false);
    // Both ends depend on layout.kind for their count and range, so the kind has to be read before
    // them.
    layout.from = ReadValue(t, "from", layout.kind);
    layout.to = ReadValue(t, "to", layout.kind);
    return layout;
}

// What one template's recursion gathers. A single instance is passed by reference through all
// levels, which makes control ids unique across the whole template and not just among siblings.
struct Walk {
    std::map<std::string, std::string> controls;  // id -> where it sits
    // A repeated element name is simply kept once; unlike a repeated control id, it is not
    // reported.
    std::set<std::string> names;
    bool transitions = false;
};

ElementLayout ReadElement(ContentObject e, Walk& walk) {
    ElementLayout layout;
    layout.name = e.Name("name");
    if (!layout.name.empty()) walk.names.insert(layout.name);
    float rect[4] = {0, 0, 0, 0};
    if (e.Field("rect", Presence::Required).Floats(rect, kCoordinate)) {
        layout.rect = {rect[0], rect[1], rect[2], rect[3]};
        // kCoordinate admits negatives because x and y may be negative, so the size needs its own
        // test. [10, 20, -5, 40] passes the range but is reported here.
        if (rect[2] < 0 || rect[3] < 0) e.Problem("rect", "width and height must be 0 or more");
    }
    layout.color = e.Color("color", {0, 0, 0, 0});
    layout.corner = e.Float("corner", 0, kSize);
    layout.shape = e.Choice("shape", engine::UiShape::Rect, kShapes);
    layout.fill = e.Float("fill", 1, Fraction());
    layout.thickness = e.Float("thickness", 16, kSize);
    float scale[2] = {1, 1};
    // An absent or unreadable scale leaves the layout's own default of 1, 1.
    if (e.Has("scale") && e.Field("scale").Floats(scale, Between(0, 100)))
        layout.scale = {scale[0], scale[1]};
    layout.alpha = e.Float("alpha", 1, Fraction());
    layout.text = e.String("text");
    layout.textSize = e.Float("textSize", 48, Positive(1000));
    layout.textColor = e.Color("textColor", engine::Color::White());
    layout.align = e.Choice("align", engine::TextAlign::Center, kAligns);
    layout.label = e.Bool("label", false);
    layout.control = e.String("control");
    // emplace leaves the map unchanged when the id is taken, so the first element keeps its
    // recorded place and the later one is reported. Elements without a control skip this, as many
    // may have an empty id.
    if (!layout.control.empty() && !walk.controls.emplace(layout.control, e.path()).second)
        e.Problem("control", "duplicate control id '" + layout.control + "'");
    layout.icon = e.Int("icon", -1, Between(-1, kIconCount - 1));
    layout.active = e.Bool("active", true);
    // The bounds keep each element within 9 of the view's sort base: a base of 100 gives 91 to
    // 109.
    layout.order = e.Int("order", 0, Between(-9, 9));
    for (const ContentValue& t : e.List("transitions")) layout.transitions.push_back(ReadTransition(t));
    walk.transitions |= !layout.transitions.empty();
    for (const ContentValue& child : e.List("children"))
        layout.children.push_back(ReadElement(child.Object(), walk));
    return layout;
}

// Searches depth first and stops at the first hit, so a transition on a deeply nested child is
// enough to give the view a transition manager.
bool AnyTransitions(const ElementLayout& e) {
    if (!e.transitions.empty()) return true;
    for (const ElementLayout& c : e.children)
        if (AnyTransitions(c)) return true;
    return false;
}

}  // namespace

bool ViewTemplate::HasTransitions() const {
    return AnyTransitions(root);
}

// The result is never null, even when problems were noted; callers must look at the problem list
// to tell whether it is usable.
std::shared_ptr<ViewTemplate> ReadViewTemplate(ContentFile& file) {
    auto tmpl = std::make_shared<ViewTemplate>();
    tmpl->path = file.path();
    ContentObject root = file.Root();
    tmpl->view = root.String("view");
    tmpl->closeButton = root.String("closeButton");
    tmpl->openSound = root.String("openSound");
    tmpl->closeSound = root.String("closeSound");
    Walk walk;
    tmpl->root = ReadElement(root.Object("root", Presence::Required), walk);
    // Leaving here skips the kind checks, so control ids and the closeButton of such a tree are
    // not compared with anything.
    if (tmpl->view.empty()) return tmpl;  // a plain element tree (the modal blocker)

    const ViewType* type = ViewTypes::Find(tmpl->view);
    if (!type) {
        root.Problem("view", "unknown view kind '" + tmpl->view + "'");
        return tmpl;
    }
    // The two checks run in opposite directions. Controls in the template must be known to the
    // kind, but may be left out: a UIPopup template without "close" passes, while one with "buy"
    // is reported. Elements the kind lists must be present, but extra ones are fine.
    for (const auto& [control, where] : walk.controls)
        if (std::find(type->controls.begin(), type->controls.end(), control) == type->controls.end())
            file.Problem(where + ".control", "unknown control id '" + control + "' for " + tmpl->view);
    for (const std::string& element : type->elements)
        if (!walk.names.count(element)) root.Problem("root", "missing element '" + element + "'");
    // BuildView finds the button by this id, so it must be a control id and not an element name.
    if (!tmpl->closeButton.empty() && !walk.controls.count(tmpl->closeButton))
        root.Problem("closeButton", "no control '" + tmpl->closeButton + "' in the view");
    return tmpl;
}

std::shared_ptr<const ViewTemplate> ViewTemplate::FromContent(const engine::ContentAsset& asset) {
    // Tested first because the JSON is dereferenced below.
    if (!asset.json) {
        Logger::LogError(asset.path + ": not a JSON file");
        return nullptr;
    }
    ContentProblems problems;
    ContentFile file(asset.path, *asset.json, problems);
    auto tmpl = ReadViewTemplate(file);
    // One problem is enough to refuse the whole template; no partly read layout is handed out.
    if (!problems.empty()) {
        LogContentProblems("View template refused", problems);
        return nullptr;
    }
    return tmpl;
}

// The templates themselves are thrown away; the problems are the result. They add up over all
// files, so a bad one does not hide those after it.
void CheckViewTemplates(ContentProblems& problems) {
    for (const std::string& path : engine::Content::List("ui/views")) {
        ContentFile file(path, problems);
        ReadViewTemplate(file);
    }
    // The blocker lies outside ui/views, so the listing above does not reach it.
    ContentFile blocker("ui/modal_blocker.json", problems);
    ReadViewTemplate(blocker);
}

}  // namespace Trevik::UI
