#include "run_objects/pick_ups/pick_up_content.h"

#include <cmath>

#include "foundation/logger.h"
#include "foundation/shared_assets.h"
#include "platform/content.h"

namespace {

bool ReadNumber(const engine::Json& obj, const char* key, float& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;  // optional: the default stays
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadNonNegative(const engine::Json& obj, const char* key, float& out, std::string& error) {
    if (!ReadNumber(obj, key, out, error)) return false;
    if (out < 0) {
        error = std::string("\"") + key + "\" must not be negative";
        return false;
    }
    return true;
}

bool ReadEvents(const engine::Json& doc, const char* key, const PickUpContent& content,
                PickUpContent::EventNames& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = std::string("\"") + key + "\" must be an object of kind to event name";
        return false;
    }
    for (auto& [kind, event] : it->items()) {
        const PickUpType* type = content.Find(kind);
        if (!type) {
            error = std::string("\"") + key + "\" names unknown kind \"" + kind + "\"";
            return false;
        }
        if (!event.is_string() || event.get<std::string>().empty()) {
            error = std::string("\"") + key + "\": the event of \"" + kind + "\" must be a name";
            return false;
        }
        out.emplace_back(type, event.get<std::string>());
    }
    return true;
}

engine::ContentAssetPtr LoadJson(const char* path) {
    std::string error;
    auto asset = engine::Content::Load(path, &error);
    if (!asset || !asset->json) {
        Logger::LogError(std::string("Pick-up content not loaded: ") + path + ": " +
                         (error.empty() ? "not a JSON document" : error));
        return nullptr;
    }
    return asset;
}

}  // namespace

const PickUpType* PickUpContent::Find(const std::string& name) const {
    for (auto& kind : kinds)
        if (kind->name == name) return kind.get();
    return nullptr;
}

PickUpCollectorSettings PickUpContent::BindCollectorSettings() const {
    PickUpCollectorSettings settings = collectorSettings;
    settings.softPickUpRange = FloatReference(SharedAssets::FindFloat(softPickUpRangeVariable));
    return settings;
}

bool PickUpContent::Load() {
    auto asset = LoadJson(kPath);
    if (!asset) return false;
    std::string error;
    if (Read(*asset->json, error)) return true;
    Logger::LogError(std::string("Pick-up content not loaded: ") + kPath + ": " + error);
    return false;
}

bool PickUpContent::Read(const engine::Json& doc, std::string& error) {
    PickUpContent read;
    if (!doc.is_object()) {
        error = "the document must be an object";
        return false;
    }
    auto kindsIt = doc.find("kinds");
    if (kindsIt == doc.end() || !kindsIt->is_array() || kindsIt->empty()) {
        error = "\"kinds\" must be a non-empty list of names";
        return false;
    }
    for (auto& k : *kindsIt) {
        if (!k.is_string() || k.get<std::string>().empty()) {
            error = "\"kinds\" must hold names";
            return false;
        }
        if (read.Find(k.get<std::string>())) {
            error = "kind \"" + k.get<std::string>() + "\" is listed twice";
            return false;
        }
        read.kinds.push_back(std::make_unique<PickUpType>(PickUpType{k.get<std::string>()}));
    }
    if (!ReadEvents(doc, "consumableEvents", read, read.consumableEvents, error)) return false;
    if (!ReadEvents(doc, "powerUpEvents", read, read.powerUpEvents, error)) return false;
    if (auto reach = doc.find("reach"); reach != doc.end()) {
        if (!reach->is_object()) {
            error = "\"reach\" must be an object";
            return false;
        }
        float powerUpExtra = 0;
        if (!ReadNonNegative(*reach, "defaultPickUpRange", read.collectorSettings.defaultPickUpRange,
                             error) ||
            !ReadNonNegative(*reach, "softPickUpRange", read.softPickUpRange, error) ||
            !ReadNonNegative(*reach, "powerUpPickUpRange", powerUpExtra, error))
            return false;
        read.collectorSettings.powerUpPickUpRange = FloatReference(powerUpExtra);
        if (auto v = reach->find("softPickUpRangeVariable"); v != reach->end()) {
            if (!v->is_string() || v->get<std::string>().empty()) {
                error = "\"softPickUpRangeVariable\" must be a name";
                return false;
            }
            read.softPickUpRangeVariable = v->get<std::string>();
        }
    }
    if (!ReadNonNegative(doc, "pickablesMoveSpeed", read.pickablesMoveSpeed, error)) return false;
    *this = std::move(read);
    return true;
}

float PowerUpContent::DurationOf(const PickUpType* kind, float fallback) const {
    for (auto& [k, d] : durations)
        if (k == kind) return d;
    return fallback;
}

bool PowerUpContent::Load(const PickUpContent& kinds) {
    auto asset = LoadJson(kPath);
    if (!asset) return false;
    std::string error;
    if (Read(*asset->json, kinds, error)) return true;
    Logger::LogError(std::string("Pick-up content not loaded: ") + kPath + ": " + error);
    return false;
}

bool PowerUpContent::Read(const engine::Json& doc, const PickUpContent& kinds, std::string& error) {
    PowerUpContent read;
    if (!doc.is_object()) {
        error = "the document must be an object";
        return false;
    }
    if (auto it = doc.find("durations"); it != doc.end()) {
        if (!it->is_object()) {
            error = "\"durations\" must be an object of kind to seconds";
            return false;
        }
        for (auto& [kind, seconds] : it->items()) {
            const PickUpType* type = kinds.Find(kind);
            if (!type) {
                error = "\"durations\" names unknown kind \"" + kind + "\"";
                return false;
            }
            if (!seconds.is_number() || !(seconds.get<double>() > 0) ||
                !std::isfinite(seconds.get<double>())) {
                error = "the duration of \"" + kind + "\" must be a positive number";
                return false;
            }
            read.durations.emplace_back(type, seconds.get<float>());
        }
    }
    if (!ReadNonNegative(doc, "magnetExtraRange", read.magnetExtraRange, error)) return false;
    if (auto f = doc.find("flying"); f != doc.end()) {
        if (!f->is_object()) {
            error = "\"flying\" must be an object";
            return false;
        }
        auto& s = read.flying;
        if (!ReadNonNegative(*f, "skyHeight", s.skyHeight, error) ||
            !ReadNonNegative(*f, "distanceBetweenTokens", s.distanceBetweenTokens, error) ||
            !ReadNonNegative(*f, "delayBetweenSpawnCycles", s.delayBetweenSpawnCycles, error) ||
            !ReadNonNegative(*f, "flyingSpeed", s.flyingSpeed, error) ||
            !ReadNumber(*f, "upFlySpeed", s.upFlySpeed, error) ||
            !ReadNumber(*f, "downFlySpeed", s.downFlySpeed, error))
            return false;
        if (!(s.upFlySpeed > 0) || !(s.downFlySpeed > 0)) {
            error = "\"upFlySpeed\" and \"downFlySpeed\" must be positive";
            return false;
        }
        if (auto r = f->find("randomAmountPerSpawnCycle"); r != f->end()) {
            if (!r->is_array() || r->size() != 2 || !(*r)[0].is_number() || !(*r)[1].is_number() ||
                (*r)[0].get<float>() > (*r)[1].get<float>() || (*r)[0].get<float>() < 0) {
                error = "\"randomAmountPerSpawnCycle\" must be [min, max] with 0 <= min <= max";
                return false;
            }
            s.randomAmountPerSpawnCycle = {(*r)[0].get<float>(), (*r)[1].get<float>()};
        }
    }
    *this = std::move(read);
    return true;
}
