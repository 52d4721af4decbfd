#pragma once
// JSON for content files, saved documents and the engine-style serialised form. Objects keep
// insertion order (saved blobs are byte-exact and authored tables keep their order).
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

using Json = nlohmann::ordered_json;

/// Compact text of a float32 in shortest round-trip form ("0.1", "1.5", "3").
std::string FloatToText(float value);

}  // namespace engine
