/*
 * Paints rows of ready-made label pictures into one RGB image. `DrawCompareSheet` first measures
 * all rows and headings, so that every column and row gets one common size, then allocates a
 * single `Canvas` and paints from top to bottom. Backgrounds, text and difference pixels all reach
 * the image through `Canvas::Set`, which clips and blends. Later paint covers earlier paint, so a
 * row's tint has to go down before its pictures.
 */
#include "programs/tool/compare_sheet.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb kPaper{255, 255, 255}, kInk{25, 25, 35}, kCaption{90, 90, 110}, kSameTint{232, 246, 234},
    kDifferTint{252, 228, 228}, kRed{220, 30, 30}, kFaint{185, 185, 195};
constexpr int kPad = 10;

class Canvas {
public:
    Canvas(int w, int h)
        : image_{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h) * 3, 255)} {}

    void Fill(int x0, int y0, int w, int h, Rgb c) {
        for (int y = std::max(0, y0); y < std::min(image_.height, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(image_.width, x0 + w); ++x) Set(x, y, c, 255);
    }
    // Coverage laid on the canvas in one colour, its top-left corner at (x0, y0).
    void Ink(const engine::CoverageImage& img, int x0, int y0, Rgb c) {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) Set(x0 + x, y0 + y, c, At(img, x, y));
    }
    // Drops pixels outside the canvas, so callers may place pictures partly over the edge.
    void Set(int x, int y, Rgb c, std::uint8_t alpha) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || alpha == 0) return;
        std::uint8_t* p = &image_.rgb[static_cast<std::size_t>((y * image_.width + x) * 3)];
        // Integer blend of the colour over what is there: ink 25 on white 255 at alpha 128 gives
        // (25 * 128 + 255 * 127) / 255 = 139. Alpha 255 replaces the old value exactly.
        for (int k = 0; k < 3; ++k)
            p[k] = static_cast<std::uint8_t>((c[k] * alpha + p[k] * (255 - alpha)) / 255);
    }
    // Reads as 0, no ink, outside the picture, which lets two pictures of different sizes be
    // compared pixel by pixel.
    static std::uint8_t At(const engine::CoverageImage& img, int x, int y) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
        return img.alpha[static_cast<std::size_t>(y * img.width + x)];
    }
    // Moves the pixels out, so nothing may be drawn afterwards.
    engine::RgbImage Take() { return std::move(image_); }

private:
    engine::RgbImage image_;
};

}  // namespace

engine::RgbImage DrawCompareSheet(const std::vector<CompareSheetRow>& rows,
                                  const std::vector<engine::CoverageImage>& headings) {
    int keyW = 0, lineW = 0, lineH = 0, headH = 0;
    for (const auto& r : rows) {
        keyW = std::max(keyW, r.key.width);
        lineW = std::max({lineW, r.game.width, r.original.width});
        lineH = std::max({lineH, r.game.height, r.original.height, r.key.height});
    }
    for (const auto& h : headings) {
        lineW = std::max(lineW, h.width);
        headH = std::max(headH, h.height);
    }
    // With `lineW` 200, `lineH` 30 and `keyW` 40, columns are 220 wide, rows 50 high and the key
    // column 60, making the sheet 60 + 3 * 220 = 720 wide.
    const int colW = lineW + 2 * kPad, rowH = lineH + 2 * kPad;
    const int keyColW = keyW + 2 * kPad;
    const int width = keyColW + 3 * colW, height = headH + 2 * kPad + static_cast<int>(rows.size()) * rowH;
    Canvas canvas(std::max(1, width), std::max(1, height));
    for (std::size_t i = 0; i < headings.size() && i < 3; ++i)
        canvas.Ink(headings[i], keyColW + static_cast<int>(i) * colW + kPad, kPad, kCaption);

    int y = headH + 2 * kPad;
    for (const auto& r : rows) {
        // Two pixels less than the row's height leave a white line between rows. The tint follows
        // the caller's `same`, not the pixel comparison below.
        canvas.Fill(0, y, width, rowH - 2, r.same ? kSameTint : kDifferTint);
        canvas.Ink(r.key, kPad, y + kPad + (lineH - r.key.height) / 2, kCaption);
        canvas.Ink(r.game, keyColW + kPad, y + kPad, kInk);
        canvas.Ink(r.original, keyColW + colW + kPad, y + kPad, kInk);
        // Difference: matching ink faint, any pixel that differs in red.
        const int dx = keyColW + 2 * colW + kPad;
        const int w = std::max(r.game.width, r.original.width),
                  h = std::max(r.game.height, r.original.height);
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                const std::uint8_t a = Canvas::At(r.game, px, py), b = Canvas::At(r.original, px, py);
                // Equality is exact: coverage 100 against 101 turns red at full strength. Where
                // both are 0, `Set` leaves the tint showing.
                if (a == b) {
                    canvas.Set(dx + px, y + kPad + py, kFaint, a);
                } else {
                    canvas.Set(dx + px, y + kPad + py, kRed, 255);
                }
            }
        }
        y += rowH;
    }
    return canvas.Take();
}
