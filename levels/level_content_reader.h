#pragma once
// Reading helpers for level content files: typed fields with a problem noted for each bad value.
#include <string>
#include <vector>

#include "levels/level_content.h"
#include "platform/content.h"
#include "platform/json.h"
#include "platform/math.h"

class LevelContentReader {
public:
    LevelContentReader(std::string file, std::vector<LevelContentProblem>& problems)
        : file_(std::move(file)), problems_(problems) {}

    const std::string& file() const { return file_; }
    void Problem(const std::string& field, const std::string& problem) {
        problems_.push_back({file_, field, problem});
    }

    /// The parsed file, or null (with a problem) when it is missing or not JSON.
    const engine::Json* Open();

    std::string String(const engine::Json& j, const std::string& field, const std::string& fallback = "");
    float Float(const engine::Json& j, const std::string& field, float fallback);
    int32_t Int(const engine::Json& j, const std::string& field, int32_t fallback);
    bool Bool(const engine::Json& j, const std::string& field, bool fallback);
    engine::Vec3 Vec3(const engine::Json& j, const std::string& field, engine::Vec3 fallback);
    engine::Color Color(const engine::Json& j, const std::string& field);
    /// An array field; an empty array when absent (`required` notes a problem then).
    const engine::Json& Array(const engine::Json& j, const std::string& field, bool required = true);
    /// A map stored as [{"key": .., "value": ..}, ...]; entries without a string key are noted and skipped.
    std::vector<std::pair<std::string, const engine::Json*>> Pairs(const engine::Json& j,
                                                                   const std::string& field);

    /// A named token; notes "unknown <what> '<name>'" when the lookup fails.
    template <class T, class Find>
    const T* Token(const std::string& name, const std::string& field, const char* what, Find find) {
        const T* found = find(name);
        if (!found) Problem(field, std::string("unknown ") + what + " '" + name + "'");
        return found;
    }

private:
    std::string file_;
    std::vector<LevelContentProblem>& problems_;
    std::shared_ptr<const engine::ContentAsset> asset_;
};
