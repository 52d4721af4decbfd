// Numbered placeholders are filled in one pass: what an argument holds is never read again.
#include "localization/placeholders.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: filling `pattern` with `arguments` must give exactly `shown`. `name` is
// printed only when the row fails.
struct FillCase {
    const char* name;
    const char* pattern;
    std::vector<std::string> arguments;
    const char* shown;
};

TEST(Placeholders, FillTable) {
    // In "{{0}}" only the inner {0} is a placeholder, so the outer braces survive and the result
    // is {a}. The {10} row needs eleven arguments, because numbers count from zero and index 10 is
    // the eleventh.
    const FillCase cases[] = {
        {"both in place", "{0} and {1}", {"3", "5"}, "3 and 5"},
        {"one argument leaves {1}", "{0} and {1}", {"3"}, "3 and {1}"},
        {"order of the text, not of the numbers", "{1} after {0}", {"a", "b"}, "b after a"},
        {"every occurrence", "{0}-{0}", {"7"}, "7-7"},
        {"an argument holding a placeholder stays as it is", "{0} {1}", {"{1}", "x"}, "{1} x"},
        {"an argument holding its own placeholder", "<{0}>", {"{0}"}, "<{0}>"},
        {"no arguments", "Best {0}", {}, "Best {0}"},
        {"leading zero is no placeholder", "{01}", {"a", "b"}, "{01}"},
        {"braces that hold no number", "{} {x} {0", {"a"}, "{} {x} {0"},
        {"ten and more", "{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"a brace right before one", "{{0}}", {"a"}, "{a}"},
        {"multi-byte text around", "सबसे अच्छा {0}", {"1,200"}, "सबसे अच्छा 1,200"},
    };
    for (const FillCase& c : cases) EXPECT_EQ(FillPlaceholders(c.pattern, c.arguments), c.shown) << c.name;
}

TEST(Placeholders, NumbersFound) {
    // The result is a set, so the repeated {1} counts once and the order in the text is lost.
    EXPECT_EQ(PlaceholdersIn("{1} {0} {1}"), (std::set<int>{0, 1}));
    // Forms that filling leaves as plain text must not count as numbers here either.
    EXPECT_TRUE(PlaceholdersIn("{01} {} {a}").empty());
}

}  // namespace
