/*
 * Reads the Tamil replacement table on the first call to Table() and returns the same object
 * afterwards; problems in its file are logged during that one read.
 */
#include "localization/static_tamil_localizer.h"

#include "localization/replacement_table_reader.h"

const IndicReplacementTable& StaticTamilLocalizer::Table() {
    static const IndicReplacementTable table = [] {
        const std::string name = "TamilReplacement";
        ContentProblems problems;
        ContentFile file(ShapingTablePath(name), problems);
        IndicReplacementTable read = ReadTamilReplacementTable(file);
        LogContentProblems(name, problems);
        return read;
    }();
    return table;
}
