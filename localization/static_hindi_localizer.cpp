#include "localization/static_hindi_localizer.h"

#include "localization/replacement_table_json.h"
#include "localization/shaping_table_file.h"

const IndicReplacementTable& StaticHindiLocalizer::Table() {
    static const IndicReplacementTable table = [] {
        const std::string name = "HindiReplacement";
        auto json = LoadShapingTable(name);
        return json ? ReadHindiReplacementTable(*json, name) : IndicReplacementTable();
    }();
    return table;
}
