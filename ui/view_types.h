#pragma once
// The view kinds a template may name: for each, whether it is a screen or a popup, how its
// component is added to a built template, the controls it answers and the elements it writes.
// Templates are checked against this list (content check, and at run time before a view opens).
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace Trevik::UI {

class UIView;

enum class ViewKind { Screen, Popup, Other };

struct ViewType {
    std::string name;
    ViewKind kind = ViewKind::Other;
    /// Adds the view's component to the template's built root object.
    std::function<UIView*(engine::GameObject& root)> create;
    /// Control ids the view binds; a template may use no others.
    std::vector<std::string> controls;
    /// Element names the view reads or writes; a template must have every one.
    std::vector<std::string> elements;
};

class ViewTypes {
public:
    /// Adds or replaces the kind of that name.
    static void Register(ViewType type);
    static const ViewType* Find(const std::string& name);
    /// The framework's own kinds (plain screen and popup, flash, tooltip, tab bar).
    static void RegisterFrameworkViews();
    /// Tests: forget every kind.
    static void Reset();

    template <class T>
    static ViewType Of(std::string name, ViewKind kind, std::vector<std::string> controls = {},
                       std::vector<std::string> elements = {}) {
        return {std::move(name), kind,
                [](engine::GameObject& root) -> UIView* { return root.AddComponent<T>(); },
                std::move(controls), std::move(elements)};
    }
};

}  // namespace Trevik::UI
