// A line drawn as the game draws it: font runs side by side on one baseline, glyphs in order.
#include "localization/label_drawing.h"

#include <gtest/gtest.h>

namespace {

// A font that has glyphs for the letters it is given, shapes one glyph per byte and draws each
// byte as a 2-pixel-wide mark of ink `id` on the row just above its baseline.
class FakeFont final : public engine::ShapingFont {
public:
    FakeFont(std::string letters, std::uint8_t id, int ascent, int descent)
        : letters_(std::move(letters)), id_(id), ascent_(ascent), descent_(descent) {}
    bool HasGlyph(char32_t cp) const override {
        return cp < 128 && letters_.find(static_cast<char>(cp)) != std::string::npos;
    }
    std::vector<engine::ShapedGlyph> Shape(const std::string& run) const override {
        std::vector<engine::ShapedGlyph> out;
        for (std::size_t i = 0; i < run.size(); ++i)
            out.push_back({static_cast<std::uint8_t>(run[i]), static_cast<std::uint32_t>(i), 100, 0, 0, 0});
        return out;
    }
    std::string GlyphName(std::uint32_t glyph) const override {
        return std::string(1, static_cast<char>(glyph));
    }
    engine::CoverageImage Draw(const std::string& run) const override {
        engine::CoverageImage img;
        img.width = 2 * static_cast<int>(run.size());
        img.height = ascent_ + descent_;
        img.baseline = ascent_;
        img.alpha.assign(static_cast<std::size_t>(img.width * img.height), 0);
        for (int x = 0; x < img.width; ++x)
            img.alpha[static_cast<std::size_t>((ascent_ - 1) * img.width + x)] = id_;
        return img;
    }
    int Ascent() const override { return ascent_; }
    int Descent() const override { return descent_; }

private:
    std::string letters_;
    std::uint8_t id_;
    int ascent_, descent_;
};

class FakeShaping final : public engine::TextShaping {
public:
    std::unique_ptr<engine::ShapingFont> OpenFont(const engine::FontSource& source, const std::string&, int,
                                                  std::string* error) override {
        if (source.systemFamily == "Tall") return std::make_unique<FakeFont>("abc ", 1, 8, 2);
        if (source.systemFamily == "Short") return std::make_unique<FakeFont>("xyz ", 2, 5, 4);
        if (error) *error = "no font " + source.systemFamily;
        return nullptr;
    }
    bool WritePng(const std::string&, const engine::RgbImage&, std::string*) override { return false; }
};

LanguageFontSet Set(std::initializer_list<const char*> families) {
    LanguageFontSet set;
    for (const char* f : families) set.fonts.push_back({{"", f}, "Zyyy"});
    return set;
}

TEST(LabelDrawing, RunsShareOneBaselineAndFollowEachOther) {
    FakeShaping shaping;
    auto fonts = LabelFonts::Open(shaping, Set({"Tall", "Short"}), 20, nullptr);
    ASSERT_TRUE(fonts);
    const DrawnLine line = fonts->Draw("ab xy");  // "ab " with Tall, "xy" with Short
    // The line keeps room for the tallest ascent and the deepest descent of the set.
    EXPECT_EQ(line.image.baseline, 8);
    EXPECT_EQ(line.image.height, 8 + 4);
    EXPECT_EQ(line.image.width, 2 * 5);
    const auto at = [&](int x, int y) {
        return line.image.alpha[static_cast<std::size_t>(y * line.image.width + x)];
    };
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(at(x, 7), x < 6 ? 1 : 2) << x;  // both runs ink the row above the shared baseline
        EXPECT_EQ(at(x, 4), 0) << x;              // the short font's own ascent row stays clear
    }
    ASSERT_EQ(line.glyphs.size(), 5u);
    EXPECT_EQ(line.glyphs[2].font, 0u);  // the space stays with the first font that has it
    EXPECT_EQ(line.glyphs[2].shaped.glyph, static_cast<std::uint32_t>(' '));
    EXPECT_EQ(line.glyphs[3].font, 1u);
    EXPECT_EQ(line.glyphs[3].shaped.cluster, 0u);  // clusters count within the run
}

TEST(LabelDrawing, ASetOpensWholeOrNotAtAll) {
    FakeShaping shaping;
    std::string error;
    EXPECT_FALSE(LabelFonts::Open(shaping, Set({"Tall", "Missing"}), 20, &error));
    EXPECT_EQ(error, "no font Missing");
    EXPECT_FALSE(LabelFonts::Open(shaping, Set({}), 20, &error));
    auto fonts = LabelFonts::Open(shaping, Set({"Tall"}), 20, nullptr);
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->Draw("").image.width, 0);
}

}  // namespace
