#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/backend.h"
#include "platform/log.h"

// Under the leak checker: Mesa and fontconfig keep allocations for the life of the process, and the
// GL driver is unloaded before the check runs, so its stacks cannot be suppressed by name.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace engine {
namespace {

struct Pixels {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    Color At(int x, int y) const {
        const unsigned char* p = data.get() + (static_cast<std::size_t>(y) * w + x) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

Pixels LoadPng(const std::string& path) {
    Pixels p;
    int channels = 0;
    p.data.reset(stbi_load(path.c_str(), &p.w, &p.h, &channels, 3));
    return p;
}

::testing::AssertionResult Near(const Color& got, const Color& want, float tolerance) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

DrawPrimitive Box(Vec3 at, float size, Color c) {
    DrawPrimitive p;
    p.shape = Shape::Box;
    p.model = glm::scale(glm::translate(Mat4(1.0f), at), Vec3(size));
    p.color = c;
    return p;
}

class DesktopBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend_ = CreateDesktopBackend();
        ASSERT_NE(backend_, nullptr);
        BackendOptions options;
        options.windowWidth = 90;
        options.windowHeight = 160;
        options.vsync = false;
        if (!backend_->Open(options)) GTEST_SKIP() << "the desktop backend cannot open a window here";
        dir_ = std::filesystem::temp_directory_path() / ("tw_desktop_test_" + std::to_string(getpid()));
    }
    void TearDown() override {
        if (backend_) backend_->Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    Pixels Shot(const RenderFrame& frame, const std::string& name) {
        backend_->Render(frame);
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(backend_->SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        return LoadPng(path);
    }

    std::unique_ptr<Backend> backend_;
    std::filesystem::path dir_;
};

TEST_F(DesktopBackendTest, DrawsSceneSkyAndInterfaceTheRightWayRound) {
    RenderFrame frame;
    frame.cameraPosition = {0, 0, -5};
    frame.cameraRotation = Quat(1, 0, 0, 0);  // looking along +z
    frame.environment.skyTop = {0.1f, 0.3f, 0.9f};
    frame.environment.skyHorizon = {0.7f, 0.85f, 1.0f};
    frame.primitives.push_back(Box({0, 0, 0}, 1.0f, {1, 0, 0}));
    // A marker on the +x side must show on the right half of the screen.
    frame.primitives.push_back(Box({1.0f, 1.2f, 0}, 0.4f, {0, 0, 1}));
    DrawUiItem bar;
    bar.rect = {0, 1700, 1080, 220, {0, 1, 0, 1}};
    frame.ui.push_back(bar);
    DrawUiItem panel;
    panel.rect = {40, 1300, 1000, 300, {1, 1, 1, 1}, 40};
    frame.ui.push_back(panel);
    DrawUiItem label;
    label.kind = DrawUiItem::Kind::Text;
    label.text = {"MMMM", 40, 1300, 1000, 300, 220, {0, 0, 0, 1}, TextAlign::Center};
    frame.ui.push_back(label);

    const Pixels p = Shot(frame, "scene.png");
    ASSERT_EQ(p.w, 90);
    ASSERT_EQ(p.h, 160);

    const Color centre = p.At(45, 80);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.g, 0.2f);
    EXPECT_LT(centre.b, 0.2f);

    // Top row: view ray about 30 degrees up, mostly the top colour.
    const Color top = p.At(45, 0);
    EXPECT_GT(top.b, 0.85f);
    EXPECT_LT(top.r, 0.45f);
    EXPECT_GT(top.r, 0.1f);  // still blended with the horizon

    // The marker: about (72, 47) for this camera; its mirror image spot is sky.
    const Color marker = p.At(72, 47);
    EXPECT_LT(marker.r, 0.3f);
    EXPECT_GT(marker.b, 0.3f);
    EXPECT_LT(marker.g, 0.3f);
    EXPECT_GT(p.At(18, 47).g, 0.5f) << "sky expected where the marker would be if +x were on the left";

    EXPECT_TRUE(Near(p.At(45, 155), {0, 1, 0}, 0.02f));
    // Rounded panel: the very corner stays the scene behind it, the middle is covered.
    EXPECT_FALSE(Near(p.At(4, 108), {1, 1, 1}, 0.05f));
    int dark = 0;  // the text's strokes on the white panel
    for (int y = 110; y < 132; ++y)
        for (int x = 10; x < 80; ++x) dark += p.At(x, y).r < 0.4f ? 1 : 0;
    EXPECT_GT(dark, 20);

    const float wide = backend_->MeasureText("MMMM", 220);
    EXPECT_GT(wide, 300.0f);
    EXPECT_NEAR(backend_->MeasureText("MM", 220) * 2, wide, 2.0f);
    EXPECT_GT(backend_->MeasureText("नमस्ते", 48), 50.0f);
    EXPECT_GT(backend_->MeasureText("வணக்கம்", 48), 50.0f);
}

TEST_F(DesktopBackendTest, CameraRotationTurnsTheView) {
    RenderFrame frame;
    frame.cameraPosition = {0, 0, 0};
    frame.cameraRotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));  // +z turned onto +x
    frame.primitives.push_back(Box({5, 0, 0}, 1.0f, {1, 0, 0}));
    frame.primitives.push_back(Box({0, 0, 5}, 1.0f, {0, 1, 0}));  // now off to the left, out of view
    const Pixels p = Shot(frame, "turned.png");
    ASSERT_EQ(p.w, 90);
    const Color centre = p.At(45, 80);  // the face seen is in shadow: ambient light only
    EXPECT_GT(centre.r, 0.35f);
    EXPECT_LT(centre.g, 0.2f);
}

}  // namespace
}  // namespace engine
