#include "localization/shaping_table_file.h"

#include "foundation/logger.h"
#include "platform/content.h"

std::string ShapingTablePath(const std::string& resourceName) {
    return "localization/" + resourceName + ".json";
}

std::optional<engine::Json> LoadShapingTable(const std::string& resourceName) {
    std::string error;
    engine::ContentAssetPtr asset = engine::Content::Load(ShapingTablePath(resourceName), &error);
    if (!asset || !asset->json) {
        Logger::LogWarning(resourceName + " not loaded (" + error + "): its texts pass unchanged");
        return std::nullopt;
    }
    return *asset->json;
}
