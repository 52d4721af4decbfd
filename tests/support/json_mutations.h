#pragma once
// Every node of a JSON document swapped, one at a time, for values of other shapes: the sweep the
// content loaders must survive with a named problem and no exception.
#include <functional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace json_mutations {

struct Sweep {
    /// Go into every element of a list, or only into its first one (the others share its shape).
    bool everyElement = true;
    /// Every other shape (null, a number, a text, a list, an object), or null and one shape
    /// unlike the node's own.
    bool everyShape = true;
};

inline std::string Escaped(const std::string& key) {
    std::string out;
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

/// The JSON pointers of the nodes under `json` (the root excluded), depth first.
inline void Pointers(const engine::Json& json, const std::string at,  // a copy: `out` grows
                     const Sweep& sweep, std::vector<std::string>& out) {
    if (json.is_object())
        for (const auto& [key, value] : json.items()) {
            out.push_back(at + "/" + Escaped(key));
            Pointers(value, out.back(), sweep, out);
        }
    if (json.is_array())
        for (size_t i = 0; i < json.size(); ++i) {
            out.push_back(at + "/" + std::to_string(i));
            if (i == 0 || sweep.everyElement) Pointers(json[i], out.back(), sweep, out);
        }
}

/// Calls `visit(pointer, mutated)` for every node, replaced in turn by each shape of the sweep.
inline void ForEach(const engine::Json& document, const Sweep& sweep,
                    const std::function<void(const std::string&, const engine::Json&)>& visit) {
    std::vector<std::string> pointers;
    Pointers(document, "", sweep, pointers);
    const engine::Json all[] = {nullptr, -5, "x", engine::Json::array({1}), engine::Json::object({{"k", 1}})};
    for (const auto& pointer : pointers) {
        const engine::Json& node = document[engine::Json::json_pointer(pointer)];
        const engine::Json unlike = node.is_object()   ? engine::Json::array({1})
                                    : node.is_array()  ? engine::Json::object({{"k", 1}})
                                    : node.is_string() ? engine::Json(5)
                                                       : engine::Json("x");
        const std::vector<engine::Json> shapes =
            sweep.everyShape ? std::vector<engine::Json>(std::begin(all), std::end(all))
                             : std::vector<engine::Json>{nullptr, unlike};
        for (const auto& shape : shapes) {
            engine::Json mutated = document;
            mutated[engine::Json::json_pointer(pointer)] = shape;
            visit(pointer, mutated);
        }
    }
}

}  // namespace json_mutations
