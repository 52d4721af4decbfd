#pragma once
// A text label of the interface: sets its element's text only when the text changes, knows the
// localization key and arguments it shows (the report lists them), and draws "<sprite index= N>"
// as icon N in front of the text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class LocalizedText;

namespace Trevik::UI {

enum class NumberStyle { N0, F0 };

class UILabel : public engine::Component {
public:
    /// A literal text (markup allowed).
    void SetOnlyFontText(const std::string& text);
    /// The text of a localization key with its arguments in the current language, shaped and in the
    /// language's font (through the object's LocalizedText); shown again after a language change.
    void SetLocalizedText(const std::string& key, std::vector<std::string> arguments = {});
    /// `prefix` followed by the number in that style; nothing is formatted or set while the value,
    /// style and prefix stay the same (labels updated every frame).
    void SetNumber(int64_t value, NumberStyle style, const char* prefix = "");

    /// What the label shows, markup taken out.
    const std::string& text() const { return shown_; }
    bool localized() const { return !key_.empty(); }
    const std::string& key() const { return key_; }
    const std::vector<std::string>& arguments() const { return arguments_; }
    /// The icon the markup asked for; -1 when none.
    int icon() const { return icon_; }
    engine::UiElement* element() const;

private:
    void Show(const std::string& raw);
    LocalizedText* Localized();
    LocalizedText* localized_ = nullptr;
    void PlaceIcon();
    void DropIcon();
    std::string shown_;
    std::string key_;
    std::vector<std::string> arguments_;
    int icon_ = -1;
    engine::GameObject* iconObject_ = nullptr;
    engine::UiElement* iconText_ = nullptr;
    // The last number shown, so that an unchanged one costs nothing.
    bool hasNumber_ = false;
    int64_t number_ = 0;
    NumberStyle style_ = NumberStyle::N0;
    const char* prefix_ = nullptr;
};

/// Splits "<sprite index= N>" out of a text: the text without the markup (and the one space after
/// it) and the icon number, -1 when there is none or the markup is malformed.
std::string StripSpriteMarkup(const std::string& raw, int& icon);

}  // namespace Trevik::UI
