/*
 * Reads typed values out of a JSON level file and notes a problem for each value of the wrong
 * type. Open comes first: it loads the file and keeps it in the reader, and returns the root
 * object for the getters to work on. An absent field quietly gives the fallback, while a wrong
 * type gives the fallback and a problem, so loading can go on. Pointers and references into the
 * file stay valid only while something holds that loaded asset, which the reader does until it is
 * destroyed or opened again.
 */
#include "levels/level_content_reader.h"

#include "platform/content.h"

namespace {
// One shared static array, so that Array can return a reference that outlives the call.
const engine::Json& EmptyArray() {
    static const engine::Json empty = engine::Json::array();
    return empty;
}
}  // namespace

const engine::Json* LevelContentReader::Open() {
    std::string error;
    asset_ = engine::Content::Load(file_, &error);
    if (!asset_ || !asset_->json) {
        // The loader's own message is preferred; the general text covers a file that loaded
        // without JSON and without an error.
        Problem("(file)", error.empty() ? "not a JSON file" : error);
        return nullptr;
    }
    if (!asset_->json->is_object()) {
        Problem("(file)", "expected a JSON object");
        return nullptr;
    }
    return &*asset_->json;
}

std::string LevelContentReader::String(const engine::Json& j, const std::string& field,
                                       const std::string& fallback) {
    auto it = j.find(field);
    // An explicit null counts as absent for texts. The other getters note null as a wrong type.
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_string()) {
        Problem(field, "expected a text");
        return fallback;
    }
    return it->get<std::string>();
}

float LevelContentReader::Float(const engine::Json& j, const std::string& field, float fallback) {
    auto it = j.find(field);
    if (it == j.end()) return fallback;
    // Whole numbers pass too, so 2 is read as 2.0.
    if (!it->is_number()) {
        Problem(field, "expected a number");
        return fallback;
    }
    return it->get<float>();
}

int32_t LevelContentReader::Int(const engine::Json& j, const std::string& field, int32_t fallback) {
    auto it = j.find(field);
    if (it == j.end()) return fallback;
    // Stricter than Float: a number written as 2.0 is noted and the fallback used.
    if (!it->is_number_integer()) {
        Problem(field, "expected a whole number");
        return fallback;
    }
    return it->get<int32_t>();
}

bool LevelContentReader::Bool(const engine::Json& j, const std::string& field, bool fallback) {
    auto it = j.find(field);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) {
        Problem(field, "expected true or false");
        return fallback;
    }
    return it->get<bool>();
}

engine::Vec3 LevelContentReader::Vec3(const engine::Json& j, const std::string& field,
                                      engine::Vec3 fallback) {
    auto it = j.find(field);
    if (it == j.end()) return fallback;
    // The length is tested before the elements, so a shorter list is never indexed past its end.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        Problem(field, "expected three numbers [x, y, z]");
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

engine::Color LevelContentReader::Color(const engine::Json& j, const std::string& field) {
    auto it = j.find(field);
    if (it == j.end()) return engine::Color::White();
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        bool numbers = true;
        for (const auto& v : *it) numbers &= v.is_number();
        // Alpha may be left out: [1, 0.5, 0] becomes (1, 0.5, 0, 1). A list with a non-number
        // falls through to the problem below, as does one of the wrong length.
        if (numbers)
            return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                    it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
    }
    Problem(field, "expected a colour [r, g, b] or [r, g, b, a]");
    return engine::Color::White();
}

// The result can be looped over without a test, since failure gives the empty list. The required
// flag matters only for an absent field; a value that is not a list is noted either way.
const engine::Json& LevelContentReader::Array(const engine::Json& j, const std::string& field,
                                              bool required) {
    auto it = j.find(field);
    if (it == j.end()) {
        if (required) Problem(field, "missing");
        return EmptyArray();
    }
    if (!it->is_array()) {
        Problem(field, "expected a list");
        return EmptyArray();
    }
    return *it;
}

std::vector<std::pair<std::string, const engine::Json*>> LevelContentReader::Pairs(const engine::Json& j,
                                                                                   const std::string& field) {
    // A vector keeps the file's order and also repeated keys, which are left to the caller. The
    // value pointers lead into j and must not outlive it.
    std::vector<std::pair<std::string, const engine::Json*>> pairs;
    const auto& list = Array(j, field);
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        // Names the entry by its position: a bad second entry of "models" is noted as models[1],
        // and the others are still returned.
        const std::string where = field + "[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
            !entry.contains("value")) {
            Problem(where, "expected {\"key\": text, \"value\": ...}");
            continue;
        }
        pairs.emplace_back(entry["key"].get<std::string>(), &entry["value"]);
    }
    return pairs;
}
