// The power-up table against the authored pick-up table: every power-up kind the track can hold
// has a row and a shared event, so its pick-up starts a power-up, and every row's kind exists.
#include "run_objects/power_ups/power_up_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "run_objects/pick_ups/pick_up_content.h"
#include "run_objects/power_ups/base_power_up.h"
#include "run_objects/run_objects_fixture.h"

namespace {

using PowerUpTableTest = RunObjectsTest;

TEST_F(PowerUpTableTest, EveryAuthoredPowerUpKindHasOneRowAndEveryRowAKind) {
    PickUpContent pickUps;
    ASSERT_TRUE(pickUps.Load());
    std::set<std::string> authored;
    for (const auto& [kind, event] : pickUps.powerUpEvents) {
        authored.insert(kind->name);
        EXPECT_NE(FindPowerUpRow(kind->name), nullptr) << kind->name << " has no power-up row";
        EXPECT_NE(SharedNames::FindEvent(event), nullptr) << kind->name << "'s event " << event;
    }
    std::set<std::string> names;
    for (const PowerUpRow& row : PowerUpRows()) {
        EXPECT_TRUE(authored.count(row.kind)) << row.kind << " is no authored power-up kind";
        // Each row publishes its own time and its own start and end.
        EXPECT_TRUE(names.insert(row.usage->name).second) << row.usage->name;
        EXPECT_TRUE(names.insert(row.started->name).second) << row.started->name;
        EXPECT_TRUE(names.insert(row.ended->name).second) << row.ended->name;
    }
}

TEST_F(PowerUpTableTest, EachRowAddsItsOwnPowerUp) {
    std::set<std::string> types;
    for (const PowerUpRow& row : PowerUpRows()) {
        engine::GameObject* runner = MakeObject(std::string("runner_") + row.kind, {0, 0, 0});
        BasePowerUp* p = row.addComponent(*runner);
        ASSERT_NE(p, nullptr) << row.kind;
        const BasePowerUp& added = *p;
        EXPECT_TRUE(types.insert(typeid(added).name()).second)
            << row.kind << " repeats another row's component";
    }
}

}  // namespace
