#include "localization/replacement_table_reader.h"

#include <vector>

namespace {

// Reads the fields of one record, all required, noting whether any was of the wrong kind (the
// content reader reports it and keeps the default, which would make a different rule).
class RecordFields {
public:
    explicit RecordFields(ContentObject& record) : record_(record) {}

    bool Bool(const char* key) {
        const ContentValue v = record_.Field(key, Presence::Required);
        wrong_ |= !v.Absent() && !v.Json()->is_boolean();
        return v.Bool(false);
    }
    std::string String(const char* key) {
        const ContentValue v = record_.Field(key, Presence::Required);
        wrong_ |= !v.Absent() && !v.Json()->is_string();
        return v.String();
    }
    std::vector<std::string> Strings(const char* key) {
        const ContentValue v = record_.Field(key, Presence::Required);
        wrong_ |= !v.Absent() && !v.Json()->is_array();
        std::vector<std::string> out;
        for (const ContentValue& item : v.List()) {
            wrong_ |= !item.Json()->is_string();
            out.push_back(item.String());
        }
        return out;
    }
    bool wrong() const { return wrong_; }

private:
    ContentObject& record_;
    bool wrong_ = false;
};

template <class ReadAndAdd>
IndicReplacementTable ReadTable(ContentFile& file, ReadAndAdd readAndAdd) {
    IndicReplacementTable table;
    const ContentValue root = file.RootValue();
    if (!root.Absent() && !root.Json()->is_array()) {
        file.Problem("(file)", "expected a list of rules: its texts pass unchanged");
        return table;
    }
    for (const ContentValue& item : root.List()) {
        if (!item.Json()->is_object()) {
            item.Object();  // reports it
            continue;
        }
        ContentObject record = item.Object();
        RecordFields fields(record);
        const RuleProblem problem = [&record](const std::string& field, const std::string& what) {
            record.Problem(field, what);
        };
        readAndAdd(table, fields, problem);
    }
    return table;
}

}  // namespace

IndicReplacementTable ReadHindiReplacementTable(ContentFile& file) {
    return ReadTable(file, [](IndicReplacementTable& table, RecordFields& f, const RuleProblem& problem) {
        CharacterAttributesHindi rule;
        rule.Character = f.String("Character");
        rule.Append = f.Bool("Append");
        rule.AppendBefore = f.Bool("AppendBefore");
        rule.AppendFirst = f.Bool("AppendFirst");
        rule.AppendStart = f.Bool("AppendStart");
        rule.CharacterCombinations = f.Strings("CharacterCombinations");
        rule.CharacterHexValue = f.String("CharacterHexValue");
        rule.CharacterHexValue2 = f.String("CharacterHexValue2");
        rule.CharRetain = f.String("CharRetain");
        rule.CharRetain2 = f.String("CharRetain2");
        rule.CharName = f.String("CharName");
        if (f.wrong()) return problem("", "the rule is dropped");
        table.AddHindiRule(rule, problem);
    });
}

IndicReplacementTable ReadTamilReplacementTable(ContentFile& file) {
    return ReadTable(file, [](IndicReplacementTable& table, RecordFields& f, const RuleProblem& problem) {
        CharacterAttributes rule;
        rule.Character = f.String("Character");
        rule.CharacterCombinations = f.Strings("CharacterCombinations");
        rule.CharacterHexValue = f.String("CharacterHexValue");
        rule.CharName = f.String("CharName");
        if (f.wrong()) return problem("", "the rule is dropped");
        table.AddTamilRule(rule, problem);
    });
}

std::string ShapingTablePath(const std::string& resourceName) {
    return "localization/" + resourceName + ".json";
}

std::string CheckReplacementTables(ContentProblems& problems) {
    ContentFile hindi(ShapingTablePath("HindiReplacement"), problems);
    ContentFile tamil(ShapingTablePath("TamilReplacement"), problems);
    return std::to_string(ReadHindiReplacementTable(hindi).size()) + " Hindi and " +
           std::to_string(ReadTamilReplacementTable(tamil).size()) + " Tamil replacements";
}
