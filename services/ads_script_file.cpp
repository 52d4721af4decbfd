/*
 * Finds the ad script, parses it and installs the result, carrying any failure as a text for the
 * log.
 */
#include "services/ads_script_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/logger.h"
#include "platform/content.h"

namespace Trevik::Ads {

engine::AdScript ReadAdScript(const std::string& path, std::string& problem) {
    const std::string file =
        path.empty() ? (std::filesystem::path(engine::Content::Root()) / kAdScriptFile).string() : path;
    // A file that cannot be opened returns this script as constructed.
    engine::AdScript script;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "Ads script " + file + " cannot be read: the defaults play";
        return script;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (const std::string error = engine::ParseAdScript(text.str(), script); !error.empty())
        problem = "Ads script " + file + ": " + error + "; the defaults play";
    return script;
}

void LoadAdScript(const std::string& path) {
    std::string problem;
    engine::AdScript script = ReadAdScript(path, problem);
    // A problem does not stop the load: the returned script is installed either way, so the
    // service is set on every path.
    if (!problem.empty()) Logger::LogError(problem);
    engine::SetAdScript(script);
}

}  // namespace Trevik::Ads
