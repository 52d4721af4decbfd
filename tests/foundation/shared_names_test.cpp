// The one table of shared names and the store of shared assets behind it.
#include "foundation/shared_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/shared_assets.h"

namespace {

TEST(SharedNamesTest, EveryNameIsListedOnceAndFoundWithItsKind) {
    std::set<std::string_view> seen;
    for (const SharedNames::Entry& e : SharedNames::All()) {
        // insert() reports false in second when the name is already in the set, which exposes a
        // duplicate in the table.
        EXPECT_TRUE(seen.insert(e.name).second) << e.name << " is listed twice";
        // Looking the name up again must lead to an entry of the same kind, so the listing and the
        // search agree.
        const SharedNames::Entry* found = SharedNames::Find(e.name);
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_EQ(found->kind, e.kind) << e.name;
    }
    // A lower bound, so that an empty or badly shortened table cannot pass just because the loop
    // had little to check.
    EXPECT_GE(seen.size(), 50u);
}

TEST(SharedNamesTest, TextLookupsFindOnlyANameOfTheAskedKind) {
    // One name and which of the three typed lookups should find it. No row has more than one flag
    // set, and a row with none must be unknown to all three.
    struct Case {
        const char* name;
        bool event, floatVariable, boolVariable;
    };
    const Case cases[] = {
        {"OnHardHit", true, false, false},
        {"RunnerSpeed", false, true, false},
        {"DoublePetTokenBoosterActive", false, false, true},
        {"runnerspeed", false, false, false},  // names are case-sensitive, as content writes them
        {"RunnerSpeed ", false, false, false},
        {"", false, false, false},
        {"NoSuchThing", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SharedNames::FindEvent(c.name) != nullptr, c.event) << '"' << c.name << '"';
        EXPECT_EQ(SharedNames::FindFloat(c.name) != nullptr, c.floatVariable) << '"' << c.name << '"';
        EXPECT_EQ(SharedNames::FindBool(c.name) != nullptr, c.boolVariable) << '"' << c.name << '"';
        // The asset store must give the same answers as the table, including null for a name of
        // another kind.
        EXPECT_EQ(SharedAssets::FindEvent(c.name) != nullptr, c.event) << '"' << c.name << '"';
        EXPECT_EQ(SharedAssets::FindFloat(c.name) != nullptr, c.floatVariable) << '"' << c.name << '"';
        EXPECT_EQ(SharedAssets::FindBool(c.name) != nullptr, c.boolVariable) << '"' << c.name << '"';
    }
    // The addresses are compared: the lookup returns the table's own entry, not a copy.
    EXPECT_EQ(SharedNames::FindEvent("OnHardHit"), &SharedNames::OnHardHit);
}

TEST(SharedNamesTest, ActionEventsAreFoundForTheAuthoredActionsOnly) {
    EXPECT_EQ(SharedNames::ActionStarted("Jump"), &SharedNames::OnActionStarted_Jump);
    EXPECT_EQ(SharedNames::ActionEnded("MoveLeft"), &SharedNames::OnActionEnded_MoveLeft);
    EXPECT_EQ(SharedNames::ActionStarted("Fly"), nullptr);
}

// Every lookup of a variable gets the one asset with the table's authored value, whoever asks
// first and however it is asked for, and a reload puts that value back.
TEST(SharedAssetsTest, OneAssetPerNameWithTheTablesAuthoredValue) {
    FloatVariable& speed = SharedAssets::Float(SharedNames::RunnerSpeed);
    EXPECT_EQ(SharedAssets::FindFloat("RunnerSpeed"), &speed);
    EXPECT_EQ(speed.name, "RunnerSpeed");
    EXPECT_FLOAT_EQ(speed.GetInitialeValue(), SharedNames::RunnerSpeed.authored);
    // The write goes through one reference and is read back through a fresh lookup, which only
    // works if both reach the same object.
    speed.RuntimeValue = 15;
    EXPECT_FLOAT_EQ(SharedAssets::Float(SharedNames::RunnerSpeed).RuntimeValue, 15);

    BoolVariable& controls = SharedAssets::Bool(SharedNames::CharacterControllsEnabled);
    EXPECT_TRUE(controls.RuntimeValue());
    // The authored value is true, so it is switched to false to give the reset something to undo.
    controls.SetRuntimeValue(false);

    // The reset restores values inside the existing assets, so the references taken above see the
    // authored values again.
    SharedAssets::ResetVariables();
    EXPECT_FLOAT_EQ(speed.RuntimeValue, SharedNames::RunnerSpeed.authored);
    EXPECT_TRUE(controls.RuntimeValue());

    // Events follow the same rule: lookup by entry and lookup by text give one object, which
    // carries the table's name.
    GameEvent& hit = SharedAssets::Event(SharedNames::OnHardHit);
    EXPECT_EQ(SharedAssets::FindEvent("OnHardHit"), &hit);
    EXPECT_EQ(hit.name(), "OnHardHit");
}

}  // namespace
