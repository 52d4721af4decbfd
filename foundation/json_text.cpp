#include "foundation/json_text.h"

#include <cstdint>
#include <cstring>

#include "platform/json.h"

namespace Trevik::Utils {

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3Fu);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += extra + 1;
    }
    return true;
}

namespace {
// Per input byte: how many extra output bytes it needs (0 plain, 1 for a two-byte escape such as
// \n, 5 for \u00xx) and, for the two-byte escapes, the letter after the backslash.
struct EscapeTable {
    unsigned char extra[256];
    char first[256];
    char second[256];
    constexpr EscapeTable() : extra(), first(), second() {
        for (int c = 0; c < 256; ++c) {
            first[c] = static_cast<char>(c);
            second[c] = 0;
        }
        for (int c = 0; c < 0x20; ++c) extra[c] = 5;
        const char shortOnes[][2] = {{'"', '"'},  {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'},
                                     {'\n', 'n'}, {'\r', 'r'},  {'\t', 't'}};
        for (const auto& e : shortOnes) {
            const auto c = static_cast<unsigned char>(e[0]);
            extra[c] = 1;
            first[c] = '\\';
            second[c] = e[1];
        }
    }
};
constexpr EscapeTable kEscape;
}  // namespace

namespace {
void AppendEscaped(std::string& out, std::string_view text, bool quotes) {
    // Pass 1: the exact output length, whether any byte is outside ASCII, whether any needs \u00xx.
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t extra = 0;
    unsigned char high = 0;
    unsigned char longEscapes = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char e = kEscape.extra[in[i]];
        extra += e;
        longEscapes |= e & 4;
        high |= in[i];
    }
    if ((high & 0x80) && !IsValidUtf8(text)) {
        // Rare: let the library apply its replacement rules so the bytes match dump() exactly.
        std::string dumped =
            engine::Json(std::string(text)).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
        if (quotes)
            out += dumped;
        else
            out.append(dumped, 1, dumped.size() - 2);
        return;
    }
    // Pass 2: write into the exact space.
    const size_t start = out.size();
    // One spare byte for the branch-free loop's look-ahead write, trimmed at the end.
    out.resize(start + n + extra + 3);
    char* p = out.data() + start;
    if (quotes) *p++ = '"';
    if (extra == 0) {
        std::memcpy(p, in, n);
        p += n;
    } else if (!longEscapes) {
        // Branch-free: every byte writes two bytes and advances by one or two; the spare byte is
        // overwritten by the next one (or by the closing quote).
        for (size_t i = 0; i < n; ++i) {
            const unsigned char c = in[i];
            p[0] = kEscape.first[c];
            p[1] = kEscape.second[c];
            p += 1 + kEscape.extra[c];
        }
    } else {
        static constexpr char kHex[] = "0123456789abcdef";
        for (size_t i = 0; i < n; ++i) {
            const unsigned char c = in[i];
            const unsigned char e = kEscape.extra[c];
            if (e == 5) {
                p[0] = '\\';
                p[1] = 'u';
                p[2] = '0';
                p[3] = '0';
                p[4] = kHex[c >> 4];
                p[5] = kHex[c & 0xF];
                p += 6;
            } else {
                p[0] = kEscape.first[c];
                p[1] = kEscape.second[c];
                p += 1 + e;
            }
        }
    }
    if (quotes) *p++ = '"';
    out.resize(static_cast<size_t>(p - out.data()));
}
}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    AppendEscaped(out, text, true);
}
void AppendJsonStringContent(std::string& out, std::string_view text) {
    AppendEscaped(out, text, false);
}

}  // namespace Trevik::Utils
