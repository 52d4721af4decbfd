#include "localization/static_tamil_localizer.h"

#include "localization/replacement_table_json.h"
#include "localization/shaping_table_file.h"

const IndicReplacementTable& StaticTamilLocalizer::Table() {
    static const IndicReplacementTable table = [] {
        const std::string name = "TamilReplacement";
        auto json = LoadShapingTable(name);
        return json ? ReadTamilReplacementTable(*json, name) : IndicReplacementTable();
    }();
    return table;
}
