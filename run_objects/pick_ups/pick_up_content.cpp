/*
 * Reads the pick-up kinds with their events and reaches into PickUpContent, and the durations,
 * magnet reach and flying values into PowerUpContent. Kinds are identified by address, so a
 * PickUpContent must be loaded first and handed to PowerUpContent, which resolves its kind names
 * through it. In both classes Load and Read meet in ReadFile, which goes through ReadWhole, so a
 * file with problems leaves the existing table as it was.
 */
#include "run_objects/pick_ups/pick_up_content.h"

#include "foundation/logger.h"
#include "foundation/shared_assets.h"

namespace {
// Reaches are in units around the runner: wide enough for any tuning, and a slip such as 1e9
// (everything on the track collected at once) is refused.
constexpr ContentRange kReach = NotNegative(20);

// Needs the kinds in content to be filled already, since each name is resolved to the address of
// its kind. An unknown kind is reported and skipped, and the loop goes on to find further
// problems.
void ReadEvents(ContentObject& root, const char* key, const PickUpContent& content,
                PickUpContent::EventNames& out) {
    for (auto& [kind, event] : root.Entries(key)) {
        const PickUpType* type = content.Find(kind);
        if (!type) {
            event.Problem("unknown kind '" + kind + "'");
            continue;
        }
        if (std::string name = event.SharedName(SharedKind::Event); !name.empty())
            out.emplace_back(type, std::move(name));
    }
}

/// Reads into a fresh table and keeps it only when the file had no problem.
template <class Table, class ReadAll>
bool ReadWhole(Table& table, ContentFile& file, ReadAll&& readAll) {
    // Starts from the class defaults, not from the table's present values, so a field missing on a
    // reload goes back to its default.
    Table read;
    readAll(read, file.Root());
    if (file.ProblemCount() != 0) return false;
    // Each kind is its own heap object, so moving the table keeps kind addresses, and the event
    // lists that point to them stay valid. The kinds previously in the table are destroyed, so
    // pointers to them, such as those in a PowerUpContent read earlier, must not be used
    // afterwards.
    table = std::move(read);
    return true;
}
}  // namespace

// The returned address is the kind's identity and lasts as long as this content keeps its kinds.
const PickUpType* PickUpContent::Find(const std::string& name) const {
    for (auto& kind : kinds)
        if (kind->name == name) return kind.get();
    return nullptr;
}

// Returns a copy whose soft reach refers to the shared variable, so later changes to the variable
// show in SoftPickUpRange(): a default reach of 1 with the variable at 2 gives 3.
PickUpCollectorSettings PickUpContent::BindCollectorSettings() const {
    PickUpCollectorSettings settings = collectorSettings;
    settings.softPickUpRange = FloatReference(SharedAssets::FindFloat(softPickUpRangeVariable));
    return settings;
}

bool PickUpContent::Load() {
    ContentProblems problems;
    if (Load(problems)) return true;
    LogContentProblems("Pick-up content not loaded", problems);
    return false;
}

bool PickUpContent::Load(ContentProblems& problems) {
    ContentFile file(kPath, problems);
    return ReadFile(file);
}

bool PickUpContent::Read(const engine::Json& doc, ContentProblems& problems) {
    ContentFile file(kPath, doc, problems);
    return ReadFile(file);
}

bool PickUpContent::ReadFile(ContentFile& file) {
    return ReadWhole(*this, file, [](PickUpContent& read, ContentObject root) {
        const auto names = root.List("kinds", Presence::Required);
        if (names.empty() && root.Has("kinds")) root.Problem("kinds", "must list at least one kind");
        for (const ContentValue& k : names) {
            const std::string name = k.Name();
            if (name.empty()) continue;
            // A repeated name is not added: kinds are compared by address, and a second object of
            // that name would be a kind Find could never return.
            if (read.Find(name))
                k.Problem("kind '" + name + "' is listed twice");
            else
                read.kinds.push_back(std::make_unique<PickUpType>(PickUpType{name}));
        }
        // The events are resolved against the kinds just read into the fresh table, not those of
        // the current one, so this has to follow the loop above.
        ReadEvents(root, "consumableEvents", read, read.consumableEvents);
        ReadEvents(root, "powerUpEvents", read, read.powerUpEvents);
        ContentObject reach = root.Object("reach");
        read.collectorSettings.defaultPickUpRange =
            reach.Float("defaultPickUpRange", read.collectorSettings.defaultPickUpRange, kReach);
        // Read before softPickUpRange, which is passed this variable name. Without the field the
        // default name stays.
        if (reach.Has("softPickUpRangeVariable"))
            read.softPickUpRangeVariable = reach.SharedName("softPickUpRangeVariable", SharedKind::Float);
        read.softPickUpRange =
            reach.SharedFloat("softPickUpRange", read.softPickUpRangeVariable, read.softPickUpRange, kReach);
        // A fixed number, unlike the soft reach. At 0, PowerUpPickUpRange() equals the default
        // reach.
        read.collectorSettings.powerUpPickUpRange =
            FloatReference(reach.Float("powerUpPickUpRange", 0, kReach));
        read.pickablesMoveSpeed = root.Float("pickablesMoveSpeed", read.pickablesMoveSpeed, NotNegative(100));
    });
}

// Matches by address, so a kind of the same name from another PickUpContent gets the fallback, as
// does a kind with no entry.
float PowerUpContent::DurationOf(const PickUpType* kind, float fallback) const {
    for (auto& [k, d] : durations)
        if (k == kind) return d;
    return fallback;
}

bool PowerUpContent::Load(const PickUpContent& kinds) {
    ContentProblems problems;
    if (Load(kinds, problems)) return true;
    LogContentProblems("Pick-up content not loaded", problems);
    return false;
}

bool PowerUpContent::Load(const PickUpContent& kinds, ContentProblems& problems) {
    ContentFile file(kPath, problems);
    return ReadFile(file, kinds);
}

bool PowerUpContent::Read(const engine::Json& doc, const PickUpContent& kinds, ContentProblems& problems) {
    ContentFile file(kPath, doc, problems);
    return ReadFile(file, kinds);
}

bool PowerUpContent::ReadFile(ContentFile& file, const PickUpContent& kinds) {
    return ReadWhole(*this, file, [&](PowerUpContent& read, ContentObject root) {
        for (auto& [kind, seconds] : root.Entries("durations")) {
            const PickUpType* type = kinds.Find(kind);
            if (!type) {
                seconds.Problem("unknown kind '" + kind + "'");
                continue;
            }
            // Two minutes of power-up is already more than a run's worth of fun.
            if (seconds.Absent()) continue;
            // An absent value was skipped above and has no entry, so DurationOf returns its
            // caller's fallback for it, not the 10 given here.
            read.durations.emplace_back(type, seconds.Float(10, Positive(120)));
        }
        read.magnetExtraRange = root.Float("magnetExtraRange", read.magnetExtraRange, kReach);
        ContentObject f = root.Object("flying");
        auto& s = read.flying;
        s.skyHeight = f.Float("skyHeight", s.skyHeight, NotNegative(50));
        // Spacing and the two vertical speeds must be above zero, while height, delay and flying
        // speed may be 0.
        s.distanceBetweenTokens = f.Float("distanceBetweenTokens", s.distanceBetweenTokens, Positive(50));
        s.delayBetweenSpawnCycles =
            f.Float("delayBetweenSpawnCycles", s.delayBetweenSpawnCycles, NotNegative(30));
        s.flyingSpeed = f.Float("flyingSpeed", s.flyingSpeed, NotNegative(200));
        s.upFlySpeed = f.Float("upFlySpeed", s.upFlySpeed, Positive(100));
        s.downFlySpeed = f.Float("downFlySpeed", s.downFlySpeed, Positive(100));
        float amount[2];
        // Read into a local pair first, so the default stays unless both numbers are usable and in
        // order: [3, 5] and [4, 4] are taken, [5, 3] is reported.
        if (f.Field("randomAmountPerSpawnCycle").Floats(amount, NotNegative(100))) {
            if (amount[0] > amount[1])
                f.Problem("randomAmountPerSpawnCycle", "expected [min, max] with min <= max");
            else
                s.randomAmountPerSpawnCycle = {amount[0], amount[1]};
        }
    });
}
