#include "localization/replacement_table_json.h"

#include <vector>

#include "foundation/logger.h"

namespace {

// Reads the fields of one record, noting the missing ones and the first of the wrong kind.
class RecordFields {
public:
    explicit RecordFields(const engine::Json& record) : record_(record) {}

    void Bool(const char* key, bool& out) {
        if (const engine::Json* v = Find(key)) {
            if (v->is_boolean()) {
                out = v->get<bool>();
            } else {
                Wrong(key, "true or false");
            }
        }
    }
    void String(const char* key, std::string& out) {
        if (const engine::Json* v = Find(key)) {
            if (v->is_string()) {
                out = v->get<std::string>();
            } else {
                Wrong(key, "a string");
            }
        }
    }
    void Strings(const char* key, std::vector<std::string>& out) {
        const engine::Json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Wrong(key, "a list of strings");
        for (const engine::Json& s : *v) {
            if (!s.is_string()) return Wrong(key, "a list of strings");
            out.push_back(s.get<std::string>());
        }
    }

    /// False (logged) when the rule must go; logs the missing fields of a kept rule.
    bool Check(const std::string& where) const {
        if (!wrong_.empty()) {
            Logger::LogWarning(where + " dropped: " + wrong_);
            return false;
        }
        if (!missing_.empty()) Logger::LogWarning(where + " has no " + missing_ + ": read as false or empty");
        return true;
    }

private:
    const engine::Json* Find(const char* key) {
        auto it = record_.find(key);
        if (it == record_.end() || it->is_null()) {
            missing_ += (missing_.empty() ? "" : ", ") + std::string(key);
            return nullptr;
        }
        return &*it;
    }
    void Wrong(const char* key, const char* kind) {
        if (wrong_.empty()) wrong_ = std::string(key) + " is not " + kind;
    }

    const engine::Json& record_;
    std::string missing_, wrong_;
};

std::string Where(const std::string& tableName, std::size_t index, const engine::Json& record) {
    std::string where = tableName + "[" + std::to_string(index) + "]";
    if (record.is_object()) {
        auto name = record.find("Character");
        if (name != record.end() && name->is_string() && !name->get<std::string>().empty())
            where += " \"" + name->get<std::string>() + "\"";
    }
    return where;
}

template <class AddRule>
IndicReplacementTable ReadTable(const engine::Json& table, const std::string& tableName, AddRule add) {
    IndicReplacementTable out;
    if (!table.is_array()) {
        Logger::LogWarning(tableName + " is not a list of rules: its texts pass unchanged");
        return out;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        const engine::Json& record = table[i];
        const std::string where = Where(tableName, i, record);
        if (!record.is_object()) {
            Logger::LogWarning(where + " dropped: not a rule record");
            continue;
        }
        RecordFields fields(record);
        add(out, fields, where);
    }
    return out;
}

}  // namespace

IndicReplacementTable ReadHindiReplacementTable(const engine::Json& table, const std::string& tableName) {
    return ReadTable(table, tableName,
                     [](IndicReplacementTable& out, RecordFields& f, const std::string& where) {
                         CharacterAttributesHindi rule;
                         f.String("Character", rule.Character);
                         f.Bool("Append", rule.Append);
                         f.Bool("AppendBefore", rule.AppendBefore);
                         f.Bool("AppendFirst", rule.AppendFirst);
                         f.Bool("AppendStart", rule.AppendStart);
                         f.Strings("CharacterCombinations", rule.CharacterCombinations);
                         f.String("CharacterHexValue", rule.CharacterHexValue);
                         f.String("CharacterHexValue2", rule.CharacterHexValue2);
                         f.String("CharRetain", rule.CharRetain);
                         f.String("CharRetain2", rule.CharRetain2);
                         f.String("CharName", rule.CharName);
                         if (f.Check(where)) out.AddHindiRule(rule, where);
                     });
}

IndicReplacementTable ReadTamilReplacementTable(const engine::Json& table, const std::string& tableName) {
    return ReadTable(table, tableName,
                     [](IndicReplacementTable& out, RecordFields& f, const std::string& where) {
                         CharacterAttributes rule;
                         f.String("Character", rule.Character);
                         f.Strings("CharacterCombinations", rule.CharacterCombinations);
                         f.String("CharacterHexValue", rule.CharacterHexValue);
                         f.String("CharName", rule.CharName);
                         if (f.Check(where)) out.AddTamilRule(rule, where);
                     });
}
