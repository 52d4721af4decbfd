// The desktop text shaping: fonts from the content and from the installed families, the glyphs
// HarfBuzz chooses in the script asked for, and drawn runs.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/log.h"
#include "platform/text_shaping.h"

namespace engine {
namespace {

class SdlTextShapingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        shaping_ = CreateDesktopTextShaping();
        ASSERT_NE(shaping_, nullptr);
    }
    std::unique_ptr<ShapingFont> Open(const FontSource& source, const std::string& script,
                                      std::string* error = nullptr) {
        return shaping_->OpenFont(source, script, 32, error);
    }
    std::unique_ptr<TextShaping> shaping_;
};

TEST_F(SdlTextShapingTest, FontsThatCannotBeOpenedSayWhy) {
    struct Case {
        FontSource source;
        std::string script, why;
    };
    for (const Case& c :
         {Case{{"fonts/NoSuchFont.ttf", ""}, "Zyyy", "cannot read font file"},
          Case{{"../content/fonts/TumblewayTamil-Regular.ttf", ""}, "Zyyy", "outside the content folder"},
          Case{{"localization/HindiReplacement.json", ""}, "Zyyy", "not a font file"},
          Case{{"", "No Such Family Sans"}, "Latn", "not installed"},
          Case{{"fonts/TumblewayTamil-Regular.ttf", ""}, "Tamil", "unknown script"}}) {
        std::string error;
        EXPECT_EQ(Open(c.source, c.script, &error), nullptr) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST_F(SdlTextShapingTest, CoverageComesFromTheFontsCharacterMap) {
    auto tamil = Open({"fonts/TumblewayTamil-Regular.ttf", ""}, "Zyyy");
    auto latin = Open({"", "Noto Sans"}, "Latn");
    ASSERT_TRUE(tamil && latin);
    EXPECT_TRUE(tamil->HasGlyph(U'\u0B95'));
    EXPECT_TRUE(tamil->HasGlyph(U'\uE800'));  // the game's copy gives every glyph a code point
    EXPECT_TRUE(tamil->HasGlyph(U' '));
    EXPECT_FALSE(tamil->HasGlyph(U'A'));
    EXPECT_TRUE(latin->HasGlyph(U'A'));
    EXPECT_FALSE(latin->HasGlyph(U'\u0B95'));
}

TEST_F(SdlTextShapingTest, TheScriptDecidesWhetherGlyphsAreReordered) {
    // கொ: the Tamil rules split the o sign around the consonant; the common script keeps the
    // characters' order and so draws the rewritten form ெ க ா with the same glyphs.
    auto original = Open({"", "Noto Sans Tamil"}, "Taml");
    auto game = Open({"fonts/TumblewayTamil-Regular.ttf", ""}, "Zyyy");
    ASSERT_TRUE(original && game);
    const auto shaped = original->Shape("கொ");
    const auto rewritten = game->Shape("ெகா");
    ASSERT_EQ(shaped.size(), 3u);
    ASSERT_EQ(rewritten.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shaped[i].glyph, rewritten[i].glyph) << i;
        EXPECT_EQ(shaped[i].xAdvance, rewritten[i].xAdvance) << i;
    }
    EXPECT_EQ(original->GlyphName(shaped[0].glyph), "evowelsigntamil");
    EXPECT_EQ(original->GlyphName(shaped[1].glyph), "katamil");
    // The same characters in the common script are left in their order: the consonant first.
    EXPECT_EQ(game->Shape("கொ")[0].glyph, shaped[1].glyph);
}

TEST_F(SdlTextShapingTest, DrawnRunsSitOnTheFontsBaseline) {
    auto latin = Open({"", "Noto Sans"}, "Latn");
    ASSERT_TRUE(latin);
    EXPECT_EQ(latin->Draw("").width, 0);
    const CoverageImage image = latin->Draw("Go!");
    EXPECT_GT(image.width, 0);
    EXPECT_EQ(image.baseline, latin->Ascent());
    EXPECT_GE(image.height, latin->Ascent() + latin->Descent());
    ASSERT_EQ(image.alpha.size(), static_cast<std::size_t>(image.width * image.height));
    EXPECT_EQ(*std::max_element(image.alpha.begin(), image.alpha.end()), 255);
    // Nothing is inked below the descent line or at the very top.
    const auto row = [&](int y) {
        return std::any_of(image.alpha.begin() + y * image.width, image.alpha.begin() + (y + 1) * image.width,
                           [](std::uint8_t a) { return a != 0; });
    };
    EXPECT_FALSE(row(0));
    EXPECT_TRUE(row(image.baseline - 1));
}

TEST_F(SdlTextShapingTest, WritesPicturesAsPngs) {
    const auto dir = std::filesystem::temp_directory_path() / ("tw_text_png_" + std::to_string(::getpid()));
    const std::string path = (dir / "sheet.png").string();
    RgbImage image{3, 2, std::vector<std::uint8_t>(18, 0)};
    image.rgb[0] = 255;  // the top-left pixel red
    std::string error;
    ASSERT_TRUE(shaping_->WritePng(path, image, &error)) << error;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(data[0], 255);
    EXPECT_EQ(data[1], 0);
    stbi_image_free(data);
    EXPECT_FALSE(shaping_->WritePng((dir / "bad.png").string(), RgbImage{3, 2, {}}, &error));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
