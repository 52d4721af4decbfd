/*
 * Builds the label once per process, on the first call to Value(): the manifest is looked for
 * beside the executable and its fields are appended to the compiled-in version. A manifest that is
 * absent or is not a JSON object leaves the version alone.
 */
#include "services/build_info.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/json.h"

#ifndef TW_VERSION
#define TW_VERSION "0.0.0"
#endif

namespace BuildInfo {

std::string ValueWith(const std::string& manifestPath) {
    std::string label = std::string("v") + TW_VERSION;
    std::ifstream in(manifestPath, std::ios::binary);
    if (!in) return label;
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json manifest = engine::Json::parse(text.str(), nullptr, false);
    if (!manifest.is_object()) return label;
    // Lets a field be a number or a string: 412 and "412" both give 412, where dump() alone would
    // keep a string's quotes.
    auto textOf = [](const engine::Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    if (manifest.contains("buildNumber")) label += " " + textOf(manifest["buildNumber"]);
    if (manifest.contains("scmCommitId")) label += " " + textOf(manifest["scmCommitId"]).substr(0, 7);
    return label;
}

std::string DefaultManifestPath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return kManifestFile;
    return (exe.parent_path() / kManifestFile).string();
}

const std::string& Value() {
    static const std::string value = ValueWith(DefaultManifestPath());
    return value;
}

}  // namespace BuildInfo
