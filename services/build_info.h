#pragma once
// The build's label for the settings screen and reports: "v" and the game's version, then the
// build number and the first 7 characters of the commit when the build manifest is there
// ("v0.1.0 412 1a2b3c4"). The build writes the manifest from git beside the programs
// (build_manifest.json: {"buildNumber": ..., "scmCommitId": ...}).
#include <string>

namespace BuildInfo {

inline constexpr const char* kManifestFile = "build_manifest.json";

/// The label, from the manifest beside the running program.
const std::string& Value();
/// The label with the manifest at `path` (none there, or one that does not read: the version
/// alone).
std::string ValueWith(const std::string& manifestPath);
/// The manifest beside the running program.
std::string DefaultManifestPath();

}  // namespace BuildInfo
