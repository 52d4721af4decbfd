// The interface's font library: lines of a font set drawn at many sizes, past the open-font cache.
#include "backends/desktop/font_library.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/ui_fonts.h"

namespace engine::desktop {
namespace {

TEST(FontLibraryTest, ALineOfSeveralFacesSurvivesTheCacheFillingUp) {
    Log::SetConsole(false);
    // Arabic letters and a Latin arrow: every line needs both faces of the set open at once.
    UiFonts::RegisterFont("TestArabic", {{{"", "Noto Sans Arabic"}, "Zyyy"}, {{"", "Noto Sans"}, "Latn"}});
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Init());
    const TextLook look{"TestArabic", ""};
    // Far more sizes than the cache keeps open: it empties several times, once between the two
    // faces of a line unless room is made first.
    for (int size = 10; size < 140; ++size) {
        SDL_Surface* line = fonts.RenderLine("\xD8\xA8 <", size, look);
        ASSERT_NE(line, nullptr) << size;
        EXPECT_GT(line->w, size / 2) << size;
        SDL_FreeSurface(line);
        EXPECT_GT(fonts.MeasureLine("> \xD8\xA8", size, look), 0) << size;
    }
}

}  // namespace
}  // namespace engine::desktop
