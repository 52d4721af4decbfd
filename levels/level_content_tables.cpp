// The level tables: tier buckets, the speed-up, gem gaps and bonuses, world unlocks, the tutorial level and
// the bespoke levels.
#include <cmath>
#include <limits>
#include <set>

#include "levels/level_content_loading.h"
#include "levels/passability_check.h"

namespace level_content_loading {
namespace {
constexpr ContentRange kBlocksInALevel = Between(1, 50);
constexpr ContentRange kPercent = Between(0, 100);

/// A bucket's tier weights; true when one of its tiers takes help.
bool ReadProbabilities(LevelContent& content, ContentObject& b, LevelBlockTierBucket& bucket) {
    bool help = false;
    // Added up as double and compared with 100 within 0.01: weights 60, 30 and 5 make 95 and are
    // reported, while the float rounding in 33.3, 33.3 and 33.4 passes.
    double sum = 0;
    std::set<const TierType*> listed;
    for (const ContentValue& entry : b.List("probabilityList", Presence::Required)) {
        ContentObject e = entry.Object();
        LevelBlockTierBucket::Probability p;
        p.SetInfo(e.Token("tier", "tier", Find{content}.Tier()),
                  e.Field("probability", Presence::Required).Float(0, kPercent),
                  e.Float("helpFactorScaler", 0, Between(-10, 10)));
        // Counted before the tier is checked, so an entry whose tier was not found drops out of
        // the bucket without upsetting the total.
        sum += p.probability;
        if (!p.tier) continue;
        // Tiers are compared by pointer. A repeat is reported but still added, so the bucket can
        // hold the same tier twice.
        if (!listed.insert(p.tier).second) e.Problem("tier", "tier '" + p.tier->name + "' listed twice");
        help |= p.helpFactorScaler != 0;
        bucket.probabilityList.push_back(p);
    }
    // The draw rolls 1 to 99 against the weights: short of 100 repeats blocks, beyond it some
    // tiers are never reached.
    if (b.Has("probabilityList") && std::abs(sum - 100) > 0.01)
        b.Problem("probabilityList", "the probabilities add up to " +
                                         engine::FloatToText(static_cast<float>(sum)) + ", not 100");
    return help;
}

/// One bucket; `total` is the running block count of the buckets before it. Returns whether it
/// has a tier that takes help.
bool ReadBucket(LevelContent& content, const ContentValue& value, size_t index, int32_t& total) {
    ContentObject b = value.Object();
    LevelBlockTierBucket bucket;
    bucket.level = b.Field("level", Presence::Required).Int(static_cast<int32_t>(index), Between(0, 10000));
    bucket.levelBlocksInThisLevel =
        b.Field("levelBlocksInThisLevel", Presence::Required).Int(1, kBlocksInALevel);
    // Added before the comparison below, so a bucket's total includes its own blocks: sizes 3, 4
    // and 5 expect totals of 3, 7 and 12.
    total += bucket.levelBlocksInThisLevel;
    bucket.totalLevelBlocksSoFar =
        b.Field("totalLevelBlocksSoFar", Presence::Required).Int(total, Between(1, 1000000));
    if (bucket.level != static_cast<int32_t>(index))
        b.Problem("level", "buckets must be listed by level from 0");
    if (bucket.totalLevelBlocksSoFar != total)
        b.Problem("totalLevelBlocksSoFar", "expected the running total " + std::to_string(total));

    const bool help = ReadProbabilities(content, b, bucket);
    // Stored even after a problem, which keeps places in the stored list in step with the file.
    // The move gives the contents of `bucket` away, so its weights must be read before this.
    content.tierBuckets.buckets.push_back(std::move(bucket));
    return help;
}

// Appends one row after checking it against the last stored one. A row out of order is reported
// and kept, so the next one is measured against it: with rising levels, scores 100, 50, 80 give
// one message, for 50.
void ReadGemRow(GemPickupGoogleImporter& gems, const ContentValue& value) {
    ContentObject r = value.Object();
    GemMultiplierStats row{r.Field("Level", Presence::Required).Int(0, Between(0, 1000)),
                           r.Field("scoreRequired", Presence::Required).Int(0, Between(0, 1000000000)),
                           r.Field("gemAmount", Presence::Required).Int(0, Between(0, 1000))};
    if (!gems.allGemMultiplierStats.empty()) {
        const GemMultiplierStats& before = gems.allGemMultiplierStats.back();
        if (row.Level <= before.Level || row.scoreRequired <= before.scoreRequired)
            value.Problem("Level and scoreRequired must rise from row to row");
    }
    gems.allGemMultiplierStats.push_back(row);
}

BespokeUXCondition ReadCondition(const ContentValue& value) {
    ContentObject c = value.Object();
    BespokeUXCondition condition{c.Name("kind"),
                                 c.Field("nTimes", Presence::Required).Int(1, Between(1, 100000))};
    if (!condition.kind.empty() && !IsKnownBespokeCondition(condition.kind))
        c.Problem("kind", "unknown condition kind '" + condition.kind + "'");
    return condition;
}
}  // namespace

// Reads the buckets in file order, carrying the block count from one to the next. Tiers are looked
// up in `content`, so they have to be loaded before this runs.
void LoadTierBuckets(LevelContent& content, ContentProblems& problems) {
    ContentFile file("levels/tier_buckets.json", problems);
    ContentObject root = file.Root();
    const auto buckets = root.List("buckets", Presence::Required);
    int32_t total = 0;
    bool help = false;
    // `|=` calls ReadBucket for every entry; `help || ReadBucket(...)` would stop reading at the
    // first bucket with help and leave the later ones out of the table.
    for (size_t i = 0; i < buckets.size(); ++i) help |= ReadBucket(content, buckets[i], i, total);
    if (!file.Opened()) return;
    if (buckets.empty()) root.Problem("buckets", "at least one bucket is needed");
    if (!help) root.Problem("buckets", "at least one entry needs a helpFactorScaler other than 0");
}

// The ceiling for maxTimeScale comes from a default RunnerEnvelope, now 1.5, so a change to
// maxSpeedFactor there also moves what this table accepts.
void LoadSpeedUp(LevelContent& content, ContentProblems& problems) {
    ContentFile file("levels/speed_up.json", problems);
    ContentObject root = file.Root();
    auto& s = content.speedUp;
    // The runner never slows down along a run, and never outruns the speeds the passability
    // check runs every block at.
    s.maxTimeScale = root.Field("maxTimeScale", Presence::Required)
                         .Float(s.maxTimeScale, Between(1, RunnerEnvelope{}.maxSpeedFactor));
    s.timeScaleMultiplier =
        root.Field("timeScaleMultiplier", Presence::Required).Float(s.timeScaleMultiplier, Between(1, 2));
    s.timeScaleLerp = root.Float("timeScaleLerp", s.timeScaleLerp, NotNegative(100));
    s.minLevelToStart =
        root.Field("minLevelToStart", Presence::Required).Int(s.minLevelToStart, Between(0, 1000));
}

// Appends to the lists in `gemData` without clearing them: a second run on the same content would
// add the gaps again and check its first row against the last row of the first run.
void LoadGemTiers(LevelContent& content, ContentProblems& problems) {
    ContentFile file("levels/gem_tiers.json", problems);
    ContentObject root = file.Root();
    auto& gems = content.gemData;
    // 0 lies outside the accepted 1 to 1000, so it can stand for a gap without a usable value; the
    // test on `segments` then keeps it out of the list.
    for (const ContentValue& gap : root.List("gemPickupTiers", Presence::Required))
        if (const int32_t segments = gap.Int(0, Between(1, 1000)); segments > 0)
            gems.gemPickupTiers.push_back(segments);
    if (file.Opened() && gems.gemPickupTiers.empty())
        root.Problem("gemPickupTiers", "at least one gap is needed");
    for (const ContentValue& row : root.List("allGemMultiplierStats")) ReadGemRow(gems, row);
    // The game-over count reads row 1 for its length: a table needs two rows at least.
    if (file.Opened() && gems.allGemMultiplierStats.size() < 2)
        root.Problem("allGemMultiplierStats", "at least two rows are needed");
}

void LoadWorldUnlocks(LevelContent& content, ContentProblems& problems) {
    ContentFile file("levels/world_unlock.json", problems);
    ContentObject root = file.Root();
    auto& unlock = content.levelUnlockData;
    unlock.frequencyOfPortal = root.Int("frequencyOfPortal", 3, Between(0, 100));
    for (const ContentValue& entry : root.List("levelUnlockValues")) {
        ContentObject e = entry.Object();
        WorldUnlockData data{e.Field("levelID", Presence::Required).Int(-1, Between(0, 1000)),
                             e.Int("unlockValue", 0, Between(0, 1000))};
        // -1 is outside the accepted ids and marks one that was not read; skipping it avoids a
        // message about a world -1. An entry with an unknown world is reported and still stored.
        if (data.levelID >= 0 && !content.FindWorldById(data.levelID))
            e.Problem("levelID", "no world has worldID " + std::to_string(data.levelID));
        unlock.levelUnlockValues.push_back(data);
    }
    // Names that match no world are left out, so the list holds no null pointers.
    for (const ContentValue& name : root.List("allWorldTypes"))
        if (const auto* w = name.Token("world", Find{content}.World())) unlock.allWorldTypes.push_back(w);
}

void LoadTutorial(LevelContent& content, ContentProblems& problems) {
    ContentFile file("levels/tutorial.json", problems);
    ContentObject root = file.Root();
    auto& d = content.tutorial;
    d.Theme = root.Token("Theme", "world", Find{content}.World());
    d.NumLevelBlocks = root.Int("NumLevelBlocks", 5, kBlocksInALevel);
    for (const auto& [name, weight] : root.Pairs("UseTierTypesOf")) {
        const TierType* tier = Find{content}.Tier()(name);
        if (!tier) weight.Problem("unknown tier '" + name + "'");
        // The weight is read even for an unknown tier, so its own range is still checked, but only
        // a known tier becomes a key. Unlike in the buckets, the sum of these weights is not
        // checked here.
        if (const float w = weight.Float(0, kPercent); tier) d.UseTierTypesOf.Set(tier, w);
    }
    d.levelBlock = root.Token("levelBlock", "level block", Find{content}.Block(), Presence::Optional);
    // The default, the largest int32_t, means no gem, so the range has to reach up to it.
    d.GemAtSegment =
        root.Int("GemAtSegment", d.GemAtSegment, NotNegative(std::numeric_limits<int32_t>::max()));
    d.HasPowerup = root.Bool("HasPowerup", false);
    d.SpawnStartCamera = root.Bool("SpawnStartCamera", false);
    d.PortalTo = root.Token("PortalTo", "world", Find{content}.World(), Presence::Optional);
}

void LoadBespokeUXs(LevelContent& content, ContentProblems& problems) {
    for (const auto& path : engine::Content::List("levels/BespokeUXs")) {
        ContentFile file(path, problems);
        ContentObject root = file.Root();
        // Without this, a file that failed to open would leave an empty record in the list.
        if (!file.Opened()) continue;
        BespokeUX bespoke;
        bespoke.name = root.String("name", path);
        for (const ContentValue& condition : root.List("TriggerConditions", Presence::Required))
            bespoke.TriggerConditions.push_back(ReadCondition(condition));
        bespoke.LevelBlockToShow = root.Token("LevelBlockToShow", "level block", Find{content}.Block());
        content.bespokeUXs.push_back(std::move(bespoke));
    }
}

}  // namespace level_content_loading

// The match is exact and case-sensitive, and an empty string is not known. ReadCondition reports a
// kind missing from this list, so a new kind has to be added here too.
bool IsKnownBespokeCondition(const std::string& kind) {
    static const std::set<std::string> kinds = {"AfterNTotalPlays",  "AfterNTotalLevels", "EveryNTotalPlays",
                                                "EveryNTotalLevels", "OnNTotalPlays",     "OnNTotalLevels"};
    return kinds.count(kind) != 0;
}
