#include "localization/static_hindi_localizer.h"

#include "localization/replacement_table_reader.h"

const IndicReplacementTable& StaticHindiLocalizer::Table() {
    static const IndicReplacementTable table = [] {
        const std::string name = "HindiReplacement";
        ContentProblems problems;
        ContentFile file(ShapingTablePath(name), problems);
        IndicReplacementTable read = ReadHindiReplacementTable(file);
        LogContentProblems(name, problems);
        return read;
    }();
    return table;
}
