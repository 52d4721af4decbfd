// Reading view templates: the problems a broken template is refused for, each naming the file,
// the field and what is wrong; and the shipped templates all read cleanly.
#include "ui/view_template.h"

#include "foundation/content_reader.h"
#include "ui_fixture.h"

using namespace Trevik::UI;

namespace {
// Parses the text directly, without a file on disk; the path only serves as the name that the
// messages begin with. Each problem ends in a line break, and an empty result means the template
// was read without complaint.
std::string Problems(const std::string& text) {
    ContentProblems problems;
    ContentFile file("ui/views/t.json", engine::Json::parse(text), problems);
    ReadViewTemplate(file);
    std::string all;
    for (const auto& p : problems) all += p.Text() + "\n";
    return all;
}
}  // namespace

TEST_F(UiTest, BrokenTemplatesNameFileFieldAndProblem) {
    // A popup type that knows one control id, "ok", and requires an element named scoreText. It
    // has no factory, which is enough here because the templates are only read and no view is
    // built.
    ViewTypes::Register({"Needy", ViewKind::Popup, nullptr, {"ok"}, {"scoreText"}});
    struct Case {
        const char* text;
        const char* problem;
    };
    // Places in the messages count from zero, so children[1] is the second child, the one that
    // repeats the id. The last two cases name no view, as the modal blocker's template does, and
    // their elements are checked all the same.
    for (
        const Case& c : {
            Case{R"({"view": "Nothing", "root": {"name": "R", "rect": [0, 0, 1, 1]}})",
                 "ui/views/t.json: view: unknown view kind 'Nothing'"},
            Case{R"({"view": "Needy", "root": {"name": "scoreText", "rect": [0, 0, 1, 1],
                    "children": [{"name": "B", "rect": [0, 0, 1, 1], "control": "ko"}]}})",
                 "ui/views/t.json: root.children[0].control: unknown control id 'ko' for Needy"},
            Case{R"({"view": "Needy", "root": {"name": "scoreText", "rect": [0, 0, 1, 1],
                    "children": [{"name": "B", "rect": [0, 0, 1, 1], "control": "ok"},
                                 {"name": "C", "rect": [0, 0, 1, 1], "control": "ok"}]}})",
                 "ui/views/t.json: root.children[1].control: duplicate control id 'ok'"},
            Case{R"({"view": "Needy", "root": {"name": "R", "rect": [0, 0, 1, 1]}})",
                 "ui/views/t.json: root: missing element 'scoreText'"},
            Case{R"({"view": "Needy", "root": {"name": "scoreText", "rect": [0, 0, 1]}})",
                 "ui/views/t.json: root.rect: expected 4 numbers"},
            Case{
                R"({"view": "Needy", "root": {"name": "scoreText", "rect": [0, 0, 1, 1], "colour": [1, 1, 1]}})",
                "ui/views/t.json: root.colour: unknown field"},
            Case{R"({"root": {"name": "R", "rect": [0, 0, 1, 1], "transitions": [{"kind": "wobble"}]}})",
                 "ui/views/t.json: root.transitions[0].kind: expected alpha, color, move, rotation or scale"},
            Case{R"({"root": {"name": "R", "rect": [0, 0, 1, 1], "icon": 99}})",
                 "ui/views/t.json: root.icon:"},
        }) {
        const std::string problems = Problems(c.text);
        // Looks for the expected text anywhere in the list, because a template may have further
        // problems and the icon case gives only the start of its message.
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.problem << "\n" << problems;
    }
    // The counterpart of the cases above: the root itself may be the required element, and a known
    // control id used once is accepted.
    EXPECT_EQ(Problems(R"({"view": "Needy", "root": {"name": "scoreText", "rect": [0, 0, 1, 1],
                          "children": [{"name": "B", "rect": [0, 0, 1, 1], "control": "ok"}]}})"),
              "");
}
