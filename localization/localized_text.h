#pragma once
// A localized label: the text of a key in the current language with its placeholders filled,
// shaped for its script, in the language's font and material; or a literal text (numbers, names)
// in the language's font. It re-renders when the language changes, and touches its element only
// when what it shows changes.
#include <functional>
#include <string>
#include <vector>

#include "localization/localization_language.h"
#include "platform/scene.h"
#include "platform/ui.h"

class LocalizedText : public engine::Component {
public:
    /// The font and material a label is designed with when its element names none.
    static constexpr const char* kDesignFont = "NotoSans";

    ~LocalizedText() override;
    void Awake() override;
    void OnDestroy() override;

    /// The key's text in the current language with `arguments` in its placeholders. A missing key
    /// is logged and the label keeps its old text.
    void SetLocalizedText(const std::string& key, std::vector<std::string> arguments = {});
    /// A literal text in the current language's font, remembered: it is shown again after a
    /// language change.
    void SetOnlyFontText(const std::string& text);
    /// Sets the text and nothing else, without remembering it.
    void SetOnlyText(const std::string& text);
    /// The key's text and font from `language` instead of the current one, shaped for that
    /// language; nothing is remembered (previews of another language).
    void SetManuelLocalizedText(const std::string& key, const LocalizationLanguage& language);

    /// Forgets the key and the literal: a label showing something else (a number counting up) is
    /// not set back to them by a language change.
    void Forget() {
        LocalizedTextSet = NormalTextSet = false;
        stale_ = true;  // what it showed was replaced behind its back
    }

    /// Where the final text goes instead of the element's text (a label that draws an icon in
    /// front of it). Font, material and alignment always go to the element.
    std::function<void(const std::string&)> textSink;

    /// Observes every text a label shows, with the label's object name (the trace's "text" lines).
    using TextObserver = std::function<void(const std::string& label, const std::string& text)>;
    static int AddTextObserver(TextObserver observer);
    static void RemoveTextObserver(int id);

    /// What the label shows now (line breaks expanded, shaped).
    const std::string& text() const { return shown_; }
    /// How many times the label changed what its element shows.
    int renders() const { return renders_; }

    // Working state.
    bool LocalizedTextSet = false;
    std::string currentID;
    std::vector<std::string> allExtraInfo;
    bool NormalTextSet = false;
    std::string normalText;

private:
    void OnLanguageChanged();
    bool HasFont() const;
    void ApplyFont(const FontInfo& info);
    void Show(const std::string& text);

    int listener_ = 0;
    std::string shown_;
    int renders_ = 0;
    bool stale_ = false;
};

/// A label that always shows one key (a button's caption, a title).
class ManualLocalization : public engine::Component {
public:
    std::string customID;
    LocalizedText* label = nullptr;  // the label it drives; the object's own when null

    void Start() override;
    /// Renders the key in `language` instead of the current one.
    void SetManuelLanguage(const LocalizationLanguage& language);

private:
    LocalizedText* Label();
};
