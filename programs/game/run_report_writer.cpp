/*
 * Gathers the game's state into one JSON object and writes it to a file. BuildRunReport only
 * reads: it asks the scenes, the run's session, the balances and several smaller reports, and
 * merges them at the top level. WriteRunReport calls it, lays the caller's keys over the result
 * and checks each step of the writing. The scenes must still be loaded when it runs, or the
 * runner's part is left out.
 */
#include "programs/game/run_report_writer.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/progress_report.h"
#include "app/run_assets.h"
#include "app/world_report.h"
#include "audio/sound_report.h"
#include "economy/static_consumable_game_data.h"
#include "flow/game_manager.h"
#include "flow/run_report.h"
#include "localization/language_names.h"
#include "localization/static_localization_manager.h"
#include "pets/collection_report.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "services/build_info.h"
#include "services/static_remote_config_manager.h"
#include "ui/view_report.h"

engine::Json BuildRunReport() {
    engine::Json j;
    auto* active = engine::SceneManager::GetActiveScene();
    j["scene"] = active ? active->name() : "";
    j["timeScale"] = engine::Time::timeScale();
    j["runState"] = RunStateName();
    j["language"] = LanguageMemberName(StaticLocalizationManager::GetCurrentLanguage().language);
    if (auto* game = engine::SceneManager::GetSceneByName("Game")) {
        if (auto* runner = game->Find("Runner")) {
            const auto p = runner->transform()->position();
            // Lanes are 2 units apart, so x = 2 is lane 1 and x = 0 is lane 0. Rounding to the
            // nearest gives a runner between lanes the closer one: x = -1.2 is -0.6 lanes,
            // reported as -1.
            j["runner"] = {
                {"x", p.x}, {"y", p.y}, {"z", p.z}, {"lane", static_cast<int>(std::lround(p.x / 2.0f))}};
        }
    }
    const RunReport r = MakeRunReport(RunAssets::Session());
    j["distance"] = r.distance;
    j["score"] = r.score;
    // There may be no game session, for example when no run was started; levels is then 0.
    j["levels"] = RunAssets::Session().GameSession() ? RunAssets::Session().GameSession()->Levels : 0;
    j["tokens"] = r.tokens;
    j["gems"] = r.gems;
    j["softHits"] = r.softHits;
    j["hardHits"] = r.hardHits;
    j["revives"] = r.revives;
    // The balances, beside the run's own gems and tokens above.
    const ConsumableLocalData& balances = StaticConsumableGameData::localData();
    j["gemBalance"] = balances.currentHardCurrency;
    j["tokenBalance"] = balances.currentTokenCurrency;
    j["views"] = Trevik::UI::OpenViewsReport();
    AddWorldReport(j);
    const engine::Json collection = CollectionReport();
    // Merged into the top level, so a key that already exists is overwritten by the later report.
    for (auto it = collection.begin(); it != collection.end(); ++it) j[it.key()] = *it;
    const engine::Json progress = ProgressReport();
    for (const auto& [key, value] : progress.items()) j[key] = value;
    j["sound"] = SoundReport();
    j["remoteConfigLoaded"] = StaticRemoteConfigManager::remoteConfigLoaded();
    j["build"] = BuildInfo::Value();
    return j;
}

bool WriteRunReport(const std::string& path, const engine::Json& extra, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + " " + path + ": " + std::strerror(errno);
        return false;
    };
    engine::Json report = BuildRunReport();
    for (const auto& [key, value] : extra.items()) report[key] = value;
    const std::string text = report.dump(2) + '\n';
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return fail("cannot open");
    // fwrite may only fill a buffer, so the flush is what brings out a full disk here.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    // Kept because fclose can change errno, and the message should give the reason for the failed
    // write.
    const int writeErrno = errno;
    if (std::fclose(out) != 0 && written) return fail("cannot close");
    if (!written) {
        errno = writeErrno;
        return fail("cannot write");
    }
    return true;
}
