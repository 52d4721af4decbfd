/*
 * Turns one line of Arabic text from reading order into the order in which its characters are
 * drawn from left to right, with letters in their joined forms. The text goes from UTF-8 to UTF-16
 * for ICU, is shaped, then reordered, and goes back to UTF-8. If any step fails, the input comes
 * back unchanged. Wrap text before calling this, since the start of a reordered line sits at its
 * right end, and pass each line through only once.
 */
#include "platform/arabic_shaping.h"

#include <unicode/ubidi.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// The first call only measures, so a buffer overflow status is the expected answer there.
// Malformed UTF-8 makes this return false.
bool ToUtf16(const std::string& in, std::vector<UChar>& out) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, in.data(), static_cast<int32_t>(in.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    out.assign(static_cast<std::size_t>(length) + 1, 0);
    // ICU functions do nothing when handed a failed status, so it is cleared before the real
    // conversion.
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length + 1, &length, in.data(), static_cast<int32_t>(in.size()), &status);
    out.resize(static_cast<std::size_t>(length));
    return U_SUCCESS(status);
}

bool ToUtf8(const std::vector<UChar>& in, std::string& out) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, in.data(), static_cast<int32_t>(in.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    out.assign(static_cast<std::size_t>(length) + 1, '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), length + 1, &length, in.data(), static_cast<int32_t>(in.size()), &status);
    out.resize(static_cast<std::size_t>(length));
    return U_SUCCESS(status);
}

// Lets unique_ptr close the ICU object on every early return.
struct BidiClose {
    void operator()(UBiDi* b) const { ubidi_close(b); }
};

}  // namespace

std::string ShapeArabicLine(const std::string& line) {
    std::vector<UChar> logical;
    if (line.empty() || !ToUtf16(line, logical)) return line;
    const auto n = static_cast<int32_t>(logical.size());

    // Contextual forms first, on the text in logical order; the lam-alef ligatures may shorten it.
    std::vector<UChar> shaped(logical.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t shapedLength = u_shapeArabic(
        logical.data(), n, shaped.data(), static_cast<int32_t>(shaped.size()),
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK, &status);
    if (U_FAILURE(status)) return line;
    shaped.resize(static_cast<std::size_t>(shapedLength));

    std::unique_ptr<UBiDi, BidiClose> bidi(ubidi_open());
    if (!bidi) return line;
    status = U_ZERO_ERROR;
    // The base direction is fixed as right to left, even for a line that opens with Latin letters.
    // ICU refers to the shaped buffer without copying it, so it must stay unchanged until the
    // reordering is done.
    ubidi_setPara(bidi.get(), shaped.data(), shapedLength, UBIDI_RTL, nullptr, &status);
    if (U_FAILURE(status)) return line;
    std::vector<UChar> visual(static_cast<std::size_t>(shapedLength) * 2 + 1);
    status = U_ZERO_ERROR;
    // Mirroring swaps brackets in right-to-left runs so that they still enclose their text;
    // dropping the control characters can make the result shorter.
    const int32_t visualLength =
        ubidi_writeReordered(bidi.get(), visual.data(), static_cast<int32_t>(visual.size()),
                             UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    if (U_FAILURE(status)) return line;
    visual.resize(static_cast<std::size_t>(visualLength));
    std::string out;
    return ToUtf8(visual, out) ? out : line;
}

}  // namespace engine
