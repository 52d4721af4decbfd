// `text shape`, `text compare` and `text render`: the label pipeline from the command line.
//   text shape --lang hi|ta [--table FILE] TEXT   prints the shaped code points in hexadecimal
//   text compare --lang hi|ta --out DIR           checks every table label against HarfBuzz
//   text render --lang L (--key KEY [--arg A]... | --text TEXT) --out FILE.png
//                                                 draws one label, prints its final text
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "localization/language_shaping.h"
#include "localization/replacement_table_reader.h"
#include "localization/utf8.h"
#include "platform/log.h"
#include "programs/tool/commands.h"
#include "programs/tool/text_compare.h"
#include "programs/tool/text_languages.h"
#include "programs/tool/text_render.h"

namespace {

// One options struct per subcommand. CLI11 fills the fields while parsing, and the initial values
// below are the defaults for options left out.
struct ShapeOptions {
    std::string lang;
    std::string table;
    std::string text;
};

struct RenderOptions {
    std::string lang;
    std::string key;
    std::vector<std::string> arguments;
    std::string text;
    std::string font = "NotoSans";
    std::string material = "NotoSans";
    int size = 64;
    std::string out;
};

struct CompareOptions {
    std::string lang;
    std::string out;
    int size = 48;
};

// Throwing rather than exiting unwinds the caller, so its LogToStderr is destroyed and its
// observer removed. Since this never returns, callers can use a checked value right after the
// call.
[[noreturn]] void Fail(const std::string& command, const std::string& message) {
    std::cerr << "tumbleway-tool: text " << command << ": " << message << "\n";
    throw CLI::RuntimeError(1);
}

// Log lines go to stderr, so that stdout holds only the command's answer.
class LogToStderr {
public:
    // The observer captures this, so the object has to stay where it was built until its
    // destructor removes the observer. Each command therefore holds one as a local, declared first
    // so that it also covers log lines from the language lookup and file reading.
    explicit LogToStderr(std::string command) : command_(std::move(command)) {
        engine::Log::SetConsole(false);
        id_ = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& text) {
            // Info lines are dropped; other levels are passed on with the subcommand's name in
            // front.
            if (level != engine::LogLevel::Info)
                std::cerr << "tumbleway-tool: text " << command_ << ": " << engine::ToString(level) << ": "
                          << text << "\n";
        });
    }
    // The body runs before command_ is destroyed, so the observer is gone before the string it
    // reads. Console logging is not switched back on.
    ~LogToStderr() { engine::Log::RemoveObserver(id_); }

private:
    std::string command_;
    int id_ = 0;
};

void Shape(const ShapeOptions& o) {
    const LogToStderr log("shape");
    const auto lang = FindTextToolLanguage(o.lang);
    if (!lang) Fail("shape", "unknown language \"" + o.lang + "\" (hi or ta)");
    std::string shaped;
    // Without a table file the text takes the same ShapeForLanguage path that the comparison uses.
    // With one, the rules read from the file are applied directly through Fix.
    if (o.table.empty()) {
        shaped = ShapeForLanguage(lang->language, o.text);
    } else {
        std::ifstream in(o.table, std::ios::binary);
        if (!in) Fail("shape", "cannot read " + o.table);
        std::ostringstream text;
        text << in.rdbuf();
        engine::Json json;
        // parse throws on malformed text; catching it here turns that into the tool's own message
        // and exit code 1.
        try {
            json = engine::Json::parse(text.str());
        } catch (const std::exception& e) {
            Fail("shape", o.table + ": not valid JSON (" + e.what() + ")");
        }
        ContentProblems problems;
        ContentFile file(o.table, json, problems);
        // Two branches are enough, because FindTextToolLanguage returns only Hindi or Tamil.
        const IndicReplacementTable table = lang->language == AllAvailableLanguages::Hindi
                                                ? ReadHindiReplacementTable(file)
                                                : ReadTamilReplacementTable(file);
        // Problems found in the rules are logged but do not stop the command: the text is still
        // shaped with the table that was read.
        LogContentProblems("table", problems);
        shaped = table.Fix(o.text);
    }
    std::cout << utf8::HexCodePoints(shaped) << "\n";
}

void Compare(const CompareOptions& o) {
    const LogToStderr log("compare");
    const auto lang = FindTextToolLanguage(o.lang);
    if (!lang) Fail("compare", "unknown language \"" + o.lang + "\" (hi or ta)");
    std::string error;
    // Three outcomes: -1 means the comparison could not run and error says why, 0 means every
    // label matched, and a positive count exits with 1. That last case needs no message, as each
    // differing label is already on stdout.
    const int differing = RunTextCompare(*lang, o.out, o.size, std::cout, &error);
    if (differing < 0) Fail("compare", error);
    if (differing > 0) throw CLI::RuntimeError(1);
}

void Render(const RenderOptions& o, bool hasKey) {
    const LogToStderr log("render");
    TextRenderRequest request;
    // The option's validator calls the same lookup, so a value that reaches this point has a
    // language and the dereference holds.
    request.language = *TextRenderLanguage(o.lang);  // checked with the command line
    // An unset key tells RunTextRender to draw the literal text. The flag is passed separately so
    // that a key given as an empty string still counts as a key.
    if (hasKey) request.key = o.key;
    request.arguments = o.arguments;
    request.text = o.text;
    request.font = o.font;
    request.material = o.material;
    request.pixelSize = o.size;
    request.out = o.out;
    std::string error;
    if (RunTextRender(request, std::cout, &error) != 0) Fail("render", error);
}

}  // namespace

void AddTextCommands(CLI::App& app) {
    auto* text = app.add_subcommand("text", "Label text: shaping, comparison and drawing");
    text->require_subcommand(1);

    // Shared ownership, here and for the two commands below: the callbacks copy the pointer and
    // run after this function has returned.
    auto shape = std::make_shared<ShapeOptions>();
    auto* shapeCmd =
        text->add_subcommand("shape", "Print the code points a text is drawn with, in hexadecimal");
    shapeCmd->add_option("--lang", shape->lang, "Language: hi or ta")->required();
    shapeCmd->add_option("--table", shape->table,
                         "Replacement table to use instead of the game's (a JSON array of rules)");
    shapeCmd->add_option("text", shape->text, "The text (UTF-8)")->required();
    shapeCmd->callback([shape] { Shape(*shape); });

    auto compare = std::make_shared<CompareOptions>();
    auto* compareCmd = text->add_subcommand(
        "compare",
        "Draw every word-list label through the game's pipeline and as HarfBuzz draws the original");
    compareCmd->add_option("--lang", compare->lang, "Language: hi or ta")->required();
    compareCmd->add_option("--out", compare->out, "Folder for the side-by-side sheets")->required();
    compareCmd->add_option("--size", compare->size, "Pixel size to draw at")->check(CLI::Range(8, 256));
    compareCmd->callback([compare] { Compare(*compare); });

    auto render = std::make_shared<RenderOptions>();
    auto* renderCmd = text->add_subcommand(
        "render", "Draw one label through the game's pipeline into a PNG and print its final text");
    std::string codes;
    // Joins the codes for the help text: the first is added bare and the others after a comma,
    // giving "en, hi, ta" and so on.
    for (const std::string& c : TextRenderLanguageCodes()) codes += (codes.empty() ? "" : ", ") + c;
    renderCmd
        ->add_option("--lang", render->lang, "Language: " + codes + " (or a member name such as EnglishUSA)")
        ->required()
        ->check(CLI::Validator(
            [](std::string& value) {
                // An empty string means the value is accepted. Member names pass as well as the
                // listed codes, because the lookup tries both.
                return TextRenderLanguage(value) ? std::string() : "unknown language \"" + value + "\"";
            },
            "LANG"));
    auto* key = renderCmd->add_option("--key", render->key, "Localization key of the label");
    // Placeholders belong to a key's text, so needs makes an argument without --key a command line
    // error.
    renderCmd->add_option("--arg", render->arguments, "Argument for the key's placeholders, in order")
        ->needs(key);
    auto* literal = renderCmd->add_option("--text", render->text, "A literal text instead of a key");
    key->excludes(literal);
    renderCmd->add_option("--font", render->font, "The label's font name (default NotoSans)");
    renderCmd->add_option("--material", render->material,
                          "The label's material name: NotoSans, NotoSans Outline, NotoSans Shadow");
    renderCmd->add_option("--size", render->size, "Pixel size to draw at")->check(CLI::Range(8, 256));
    renderCmd->add_option("--out", render->out, "The PNG to write")->required();
    renderCmd->callback([render, key, literal] {
        // excludes rules out both together; this rules out neither. The test asks whether the
        // option was given, not whether its value is empty.
        if (!*key && !*literal) throw CLI::RequiredError("--key or --text");
        Render(*render, static_cast<bool>(*key));
    });
}
