// The save data store, over an in-memory handler.
#include <cmath>
#include <cstring>

#include "platform/json.h"
#include "support/save_store_fixture.h"

using Trevik::SaveLoad::MemorySaveDataHandler;

namespace {
using SDM = Trevik::SaveLoad::SaveDataManager;

// A blob with the four pairs, in the given order, built the way Save() lays it out.
std::string Pair(const std::string& key, const std::string& dict) {
    engine::Json p = engine::Json::object();
    p["Key"] = key;
    // The dictionary goes in as text, not as an object, so dumping the pair escapes it once more:
    // {"a":"1"} is stored as "{\"a\":\"1\"}".
    p["Value"] = dict;
    return p.dump();
}
// The pairs arrive as finished text and are only joined with commas. Tests can therefore leave one
// out, repeat one or change the order, which a real save would not do.
std::string Blob(std::initializer_list<std::string> pairs) {
    std::string out = "[";
    bool first = true;
    for (auto& p : pairs) {
        if (!first) out += ",";
        first = false;
        out += p;
    }
    return out + "]";
}
}  // namespace

using SaveDataManagerTest = MemoryStoreTest;

// The manager loads at the first access, not before. With nothing stored it creates the version
// marker and saves at once, which is why the handler already holds a blob and no dictionary is
// dirty.
TEST_F(SaveDataManagerTest, FirstLoadWithNothingStoredStoresTheFirstRunBlobExactly) {
    EXPECT_FALSE(SDM::loaded());
    auto v = SDM::ReadInt("VersionControl");
    EXPECT_TRUE(SDM::loaded());
    EXPECT_TRUE(v.found);
    EXPECT_EQ(v.value, 0);
    EXPECT_EQ(Stored(), kFirstRunBlob);
    EXPECT_EQ(SDM::StoredBlob(), kFirstRunBlob);
    EXPECT_FALSE(SDM::CheckAllChecks());
    EXPECT_TRUE(store->backups.empty());
    EXPECT_EQ(log.Count("Error converting json from load."), 0);
}

// These names are part of the saved format. Changing one would make the blobs that players already
// have unreadable.
TEST_F(SaveDataManagerTest, KeysAndVersionMarkerAreTheStoredOnes) {
    EXPECT_STREQ(SDM::SlotKey, "Slot1");
    EXPECT_STREQ(SDM::StringDictionaryKey, "String");
    EXPECT_STREQ(SDM::IntDictionaryKey, "Int");
    EXPECT_STREQ(SDM::BoolDictionaryKey, "Bool");
    EXPECT_STREQ(SDM::FloatDictionaryKey, "Float");
    EXPECT_STREQ(SDM::versionControlKey, "VersionControl");
    EXPECT_EQ(SDM::versionNumber, 0);
}

TEST_F(SaveDataManagerTest, ReadsOfAbsentKeysReturnEmptyValues) {
    EXPECT_EQ(SDM::ReadString("nope"), "");
    // Only ints report whether the key was found, because a stored 0 looks the same as an absent
    // key. The version marker depends on this, as its value is 0.
    auto i = SDM::ReadInt("nope");
    EXPECT_FALSE(i.found);
    EXPECT_EQ(i.value, 0);
    EXPECT_FALSE(SDM::ReadBool("nope"));
    EXPECT_EQ(SDM::ReadFloat("nope"), 0.0f);
    EXPECT_FALSE(SDM::CheckAllChecks()) << "reads never mark anything dirty";
}

// Documents are escaped twice, once in the dictionary and once in the blob. A plain quote ends up
// with three backslashes before it. The quote in a\"b already has one, which becomes three in the
// dictionary and seven in the blob.
TEST_F(SaveDataManagerTest, BlobIsThreeLevelsDeepAndInInsertionOrder) {
    SDM::WriteString("_PetSaveData", R"({"pets":[1,2],"name":"a\"b"})");
    SDM::WriteString("ConsumableLocalData", "{}");
    SDM::WriteInt("Other", -7);
    SDM::WriteBool("RateMeKey", true);
    SDM::WriteFloat("f", 0.1f);
    SDM::WriteFloat("g", 3.0f);
    const std::string blob = SDM::Save();
    // VersionControl stands before Other although the test never wrote it, because the first write
    // caused the load that added it. The float 3.0 is written as 3.
    const std::string expected =
        R"([{"Key":"String","Value":"{\"_PetSaveData\":\"{\\\"pets\\\":[1,2],\\\"name\\\":\\\"a\\\\\\\"b\\\"}\",)"
        R"(\"ConsumableLocalData\":\"{}\"}"},)"
        R"({"Key":"Int","Value":"{\"VersionControl\":0,\"Other\":-7}"},)"
        R"({"Key":"Bool","Value":"{\"RateMeKey\":true}"},)"
        R"({"Key":"Float","Value":"{\"f\":0.1,\"g\":3}"}])";
    EXPECT_EQ(blob, expected);
    EXPECT_EQ(Stored(), expected);

    // And it reads back: the document comes out as it went in.
    InstallStore(blob);
    EXPECT_EQ(SDM::ReadString("_PetSaveData"), R"({"pets":[1,2],"name":"a\"b"})");
    EXPECT_EQ(SDM::ReadInt("Other").value, -7);
    EXPECT_TRUE(SDM::ReadBool("RateMeKey"));
    EXPECT_EQ(SDM::ReadFloat("f"), 0.1f);
    EXPECT_EQ(SDM::ReadFloat("g"), 3.0f);
    EXPECT_EQ(Stored(), expected) << "the load's own save writes the same blob";
}

namespace {
// The blob as the JSON library lays it out from the same dictionaries (the reference layout).
std::string ReferenceBlob(const std::vector<std::pair<std::string, std::string>>& strings) {
    // Bytes that are not valid UTF-8 are replaced in the output. With the library's default
    // setting, dump would throw on them.
    constexpr auto kReplace = engine::Json::error_handler_t::replace;
    engine::Json s = engine::Json::object();
    for (auto& [k, v] : strings) s[k] = v;
    engine::Json ints = engine::Json::object();
    ints["VersionControl"] = 0;
    engine::Json pairs = engine::Json::array();
    // The four pairs are listed in the fixed order that Save() uses, with empty dictionaries
    // included, since the comparison is made byte for byte.
    for (auto& [k, d] :
         std::vector<std::pair<std::string, engine::Json>>{{"String", s},
                                                           {"Int", ints},
                                                           {"Bool", engine::Json::object()},
                                                           {"Float", engine::Json::object()}}) {
        engine::Json p = engine::Json::object();
        p["Key"] = k;
        p["Value"] = d.dump(-1, ' ', false, kReplace);
        pairs.push_back(p);
    }
    return pairs.dump(-1, ' ', false, kReplace);
}
}  // namespace

TEST_F(SaveDataManagerTest, SaveMatchesTheJsonLibraryByteForByte) {
    // The fast writer must escape exactly as a compact dump of the same structure would, also
    // after some documents change and others keep their cached text.
    const std::string awkward =
        std::string("tab\t nl\n cr\r bs\\ q\" ctl\x01\x1f del\x7f ü € 😀 /") + '\0' + "end";
    // Several kinds of invalid UTF-8 are mixed here: bytes that never occur in it, a lead byte
    // with nothing after it, and an encoded surrogate. The closing quote checks that escaping goes
    // on correctly after them.
    const std::string notUtf8 = std::string("bad \xff\xfe \xc3 \xed\xa0\x80 end\"");
    std::vector<std::pair<std::string, std::string>> strings = {
        {"k\"ey\n", awkward}, {"plain", "x"}, {"broken", notUtf8}, {"doc", R"({"a":"b\"c"})"}};
    for (auto& [k, v] : strings) SDM::WriteString(k, v);
    EXPECT_EQ(SDM::Save(), ReferenceBlob(strings));

    // Only one document changes, so the next save joins new text for it with the text of the
    // others. The expected list is changed at the same index because an overwritten key keeps its
    // place.
    SDM::WriteString("plain", "changed \"now\"");
    strings[1].second = "changed \"now\"";
    // A new key goes to the end, and its value is a control character that has to be written as an
    // escape.
    SDM::WriteString("added", "\x05");
    strings.push_back({"added", "\x05"});
    EXPECT_EQ(SDM::Save(), ReferenceBlob(strings));
    // Saving again with nothing changed must give the same bytes.
    EXPECT_EQ(SDM::Save(), ReferenceBlob(strings));

    const std::string blob = SDM::Save();
    InstallStore(blob);
    // The key has a quote and a line break too, so keys need the same escaping as values. The
    // entry "broken" is not compared, because its replaced bytes cannot come back.
    EXPECT_EQ(SDM::ReadString("k\"ey\n"), awkward);
    EXPECT_EQ(SDM::ReadString("doc"), R"({"a":"b\"c"})");
    EXPECT_EQ(SDM::Save(), blob) << "a loaded store writes the same blob";
}

// One bad string must not make the whole blob unreadable, since that would cost the player every
// other document as well.
TEST_F(SaveDataManagerTest, TextThatIsNotUtf8StillGivesALoadableBlob) {
    SDM::WriteString("bad", std::string("a\xff\xfe") + "b");
    SDM::WriteString("good", "kept");
    const std::string blob = SDM::Save();
    EXPECT_TRUE(SDM::CheckBlob(blob).empty()) << SDM::CheckBlob(blob);
    InstallStore(blob);
    EXPECT_EQ(SDM::ReadString("good"), "kept");
    // Only the first letter is checked. The two bytes after it were replaced when saving, so the
    // text no longer equals what was written.
    EXPECT_EQ(SDM::ReadString("bad").substr(0, 1), "a");
    EXPECT_EQ(log.Count("Error converting json from load."), 0);
}

// Each float is written with the fewest digits that still read back as the same 32-bit value. So
// 0.1f becomes 0.1 and not the longer decimal form of the number it really holds.
TEST_F(SaveDataManagerTest, FloatsAreShortestRoundTripFloat32) {
    const float values[] = {0.1f,        1.5f, 3.0f,     -0.0f,         1e20f, 1.17549435e-38f,
                            16777216.0f, 0.3f, 123.456f, 3.4028235e38f, 1e-45f};
    for (size_t i = 0; i < std::size(values); ++i)
        SDM::WriteFloat(std::string("v") + std::to_string(i), values[i]);
    // JSON has no numbers for these three, so they are stored as quoted words and turned back into
    // floats when read.
    SDM::WriteFloat("nan", std::nanf(""));
    SDM::WriteFloat("inf", INFINITY);
    SDM::WriteFloat("ninf", -INFINITY);
    const std::string blob = SDM::Save();
    EXPECT_NE(blob.find(R"(\"v0\":0.1,\"v1\":1.5,\"v2\":3,)"), std::string::npos) << blob;
    EXPECT_NE(blob.find(R"(\"nan\":\"NaN\",\"inf\":\"Infinity\",\"ninf\":\"-Infinity\")"), std::string::npos)
        << blob;

    InstallStore(blob);
    for (size_t i = 0; i < std::size(values); ++i) {
        const float back = SDM::ReadFloat(std::string("v") + std::to_string(i));
        // The bytes are compared because -0.0f == 0.0f is true, and a lost sign would otherwise go
        // unnoticed.
        EXPECT_EQ(std::memcmp(&back, &values[i], sizeof(float)), 0) << i << ": " << back;
    }
    EXPECT_TRUE(std::isnan(SDM::ReadFloat("nan")));
    EXPECT_EQ(SDM::ReadFloat("inf"), INFINITY);
    EXPECT_EQ(SDM::ReadFloat("ninf"), -INFINITY);
}

// Pairs are found by their key and not by their position, and a pair with an unknown key is passed
// over. Saving puts the four back in the usual order, so both blobs end up equal.
TEST_F(SaveDataManagerTest, PairsInAnotherOrderLoadTheSame) {
    const std::string s = Pair("String", R"({"a":"1"})");
    const std::string i = Pair("Int", R"({"VersionControl":0,"n":5})");
    const std::string b = Pair("Bool", R"({"RateMeKey":true})");
    const std::string f = Pair("Float", R"({"x":2.5})");
    InstallStore(Blob({s, i, b, f}));
    const std::string ordered = SDM::Save();

    InstallStore(Blob({f, b, Pair("Other", "{}"), i, s}));
    EXPECT_EQ(SDM::ReadString("a"), "1");
    EXPECT_EQ(SDM::ReadInt("n").value, 5);
    EXPECT_TRUE(SDM::ReadBool("RateMeKey"));
    EXPECT_EQ(SDM::ReadFloat("x"), 2.5f);
    EXPECT_EQ(SDM::Save(), ordered);
    EXPECT_EQ(log.Count("Error converting json from load."), 0);
    EXPECT_TRUE(store->backups.empty());
}

// With two pairs of one key the later one is ignored. They are not merged, and the second does not
// overwrite the first.
TEST_F(SaveDataManagerTest, FirstPairOfAKeyWins) {
    InstallStore(Blob({Pair("String", R"({"a":"first"})"), Pair("String", R"({"a":"second"})"),
                       Pair("Int", R"({"VersionControl":0})"), Pair("Bool", "{}"), Pair("Float", "{}")}));
    EXPECT_EQ(SDM::ReadString("a"), "first");
}

// The strings are read before the ints, so "doc" was already loaded when the Int pair turned out
// to be missing. Without that pair there is no version marker either, and the marker check then
// clears everything.
TEST_F(SaveDataManagerTest, MissingIntPairLoadsNothingUsefulAndClears) {
    const std::string bad =
        Blob({Pair("String", R"({"doc":"x"})"), Pair("Bool", R"({"RateMeKey":true})"), Pair("Float", "{}")});
    InstallStore(bad);
    EXPECT_EQ(SDM::ReadString("doc"), "") << "the marker was absent, so everything was cleared";
    EXPECT_EQ(log.Count("Error converting json from load."), 1);
    EXPECT_FALSE(SDM::ReadBool("RateMeKey"));
    EXPECT_TRUE(SDM::ReadInt("VersionControl").found);
    EXPECT_EQ(Stored(), kFirstRunBlob);
    // Mended: the discarded blob was kept first.
    ASSERT_EQ(store->backups.size(), 1u);
    // One backup, not two, although the blob both failed to load and lacked its marker. It gets
    // the tag of the first problem.
    EXPECT_EQ(store->backups[0].text, bad);
    EXPECT_EQ(store->backups[0].tag, "corrupt");
    EXPECT_EQ(log.Count("memory:Slot1.corrupt"), 1) << "the log says where it went";
}

// The same kind of failure one pair later has a milder result. The marker had been read by then,
// so the strings and ints stay, while the Bool pair and the Float pair after it end up empty.
TEST_F(SaveDataManagerTest, MissingBoolPairKeepsStringsAndIntsAndWritesAllFourPairs) {
    const std::string bad = Blob({Pair("String", R"({"doc":"x"})"),
                                  Pair("Int", R"({"VersionControl":0,"n":3})"), Pair("Float", R"({"f":1})")});
    InstallStore(bad);
    EXPECT_EQ(SDM::ReadString("doc"), "x");
    EXPECT_EQ(SDM::ReadInt("n").value, 3);
    EXPECT_EQ(SDM::ReadFloat("f"), 0.0f) << "the Float pair comes after the failure";
    EXPECT_EQ(log.Count("Error converting json from load."), 1);
    EXPECT_EQ(Stored(), R"([{"Key":"String","Value":"{\"doc\":\"x\"}"},)"
                        R"({"Key":"Int","Value":"{\"VersionControl\":0,\"n\":3}"},)"
                        R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])");
    ASSERT_EQ(store->backups.size(), 1u);
    // The float that was not loaded is still in the backup, which holds the old blob as it was.
    EXPECT_EQ(store->backups[0].text, bad);
}

TEST_F(SaveDataManagerTest, UnparseableBlobIsKeptThenDiscarded) {
    // Forty characters end in the middle of the blob, so the parser fails before a single pair is
    // read.
    const std::string truncated = kFirstRunBlob.substr(0, 40);
    InstallStore(truncated);
    EXPECT_EQ(SDM::ReadString("x"), "");
    EXPECT_EQ(log.Count("Error converting json from load."), 1);
    EXPECT_EQ(Stored(), kFirstRunBlob);
    ASSERT_EQ(store->backups.size(), 1u);
    EXPECT_EQ(store->backups[0].slotKey, "Slot1");
    EXPECT_EQ(store->backups[0].text, truncated);
}

// Each blob is valid JSON with one wrong shape, such as a list for a dictionary or a number for a
// string. The value 4294967296 is 2 to the power 32: cut down to 32 bits it would be 0 and pass
// for a correct version marker.
TEST_F(SaveDataManagerTest, WrongShapesAreLoadErrors) {
    const std::vector<std::string> bad = {
        "{}",
        "[1,2]",
        Blob({Pair("String", "[]"), Pair("Int", R"({"VersionControl":0})"), Pair("Bool", "{}"),
              Pair("Float", "{}")}),
        Blob({Pair("String", R"({"a":1})"), Pair("Int", R"({"VersionControl":0})"), Pair("Bool", "{}"),
              Pair("Float", "{}")}),
        Blob({Pair("String", "{}"), Pair("Int", R"({"VersionControl":"0"})"), Pair("Bool", "{}"),
              Pair("Float", "{}")}),
        Blob({Pair("String", "{}"), Pair("Int", R"({"VersionControl":4294967296})"), Pair("Bool", "{}"),
              Pair("Float", "{}")}),
        Blob({Pair("String", "{}"), Pair("Int", R"({"VersionControl":0})"), Pair("Bool", R"({"b":1})"),
              Pair("Float", "{}")}),
        R"([{"Key":"String","Value":5}])",
    };
    for (const auto& b : bad) {
        // Each blob is put into a fresh store, and the read below starts its load. The log goes on
        // counting across them, so eight blobs must give eight messages.
        InstallStore(b);
        SDM::ReadString("x");
        EXPECT_FALSE(SDM::CheckBlob(b).empty()) << b;
    }
    EXPECT_EQ(log.Count("Error converting json from load."), static_cast<int>(bad.size()));
}

// Both forms of null are accepted: the text "null" inside the string and a real null in place of
// it. Neither stops the load, so the pairs that follow are still read.
TEST_F(SaveDataManagerTest, NullValueIsAnEmptyDictionary) {
    InstallStore(R"([{"Key":"String","Value":"null"},{"Key":"Int","Value":"{\"VersionControl\":0,\"n\":1}"},)"
                 R"({"Key":"Bool","Value":null},{"Key":"Float","Value":"{}"}])");
    EXPECT_EQ(SDM::ReadInt("n").value, 1);
    EXPECT_EQ(log.Count("Error converting json from load."), 0);
}

TEST_F(SaveDataManagerTest, BlobWithoutMarkerIsDiscardedAndKept) {
    const std::string old =
        Blob({Pair("String", R"({"doc":"x"})"), Pair("Int", "{}"), Pair("Bool", "{}"), Pair("Float", "{}")});
    InstallStore(old);
    EXPECT_EQ(SDM::ReadString("doc"), "");
    EXPECT_EQ(log.Count("Error converting json from load."), 0) << "it parsed; only the marker was missing";
    ASSERT_EQ(store->backups.size(), 1u);
    // The tag tells the two cases apart: "corrupt" for a blob that failed to load, "discarded" for
    // one that loaded but had no marker.
    EXPECT_EQ(store->backups[0].tag, "discarded");
    EXPECT_EQ(store->backups[0].text, old);
}

// The four dictionaries are separate, so one key can hold a string and an int at once, and reading
// it as a bool finds nothing.
TEST_F(SaveDataManagerTest, WritingTwiceKeepsTheLastValueAndTypesAreIndependent) {
    SDM::WriteString("k", "one");
    SDM::WriteString("k", "two");
    SDM::WriteInt("k", 9);
    EXPECT_EQ(SDM::ReadString("k"), "two");
    EXPECT_EQ(SDM::ReadInt("k").value, 9);
    EXPECT_FALSE(SDM::ReadBool("k"));
    SDM::WriteString("K", "case");
    EXPECT_EQ(SDM::ReadString("k"), "two") << "keys are case-sensitive";
    // Overwriting keeps the key's first position.
    SDM::WriteString("a", "1");
    SDM::WriteString("k", "three");
    // The keys were first written in the order k, K, a. The last write changed the value of k but
    // did not move it behind a.
    EXPECT_NE(SDM::Save().find(R"({\"k\":\"three\",\"K\":\"case\",\"a\":\"1\"})"), std::string::npos);
}

// Each dictionary has its own flag, set by writing to it. A save clears them all.
TEST_F(SaveDataManagerTest, DirtyFlagsFollowWritesAndSaves) {
    SDM::ReadString("x");
    EXPECT_FALSE(SDM::CheckAllChecks());
    SDM::WriteString("s", "v");
    EXPECT_TRUE(SDM::StringDictionaryCheck());
    EXPECT_FALSE(SDM::IntDictionaryCheck());
    SDM::WriteInt("i", 1);
    SDM::WriteBool("b", true);
    SDM::WriteFloat("f", 1);
    EXPECT_TRUE(SDM::IntDictionaryCheck() && SDM::BoolDictionaryCheck() && SDM::FloatDictionaryCheck());
    SDM::Save();
    EXPECT_FALSE(SDM::CheckAllChecks());
    SDM::WriteBool("b", false);
    // ResetChecks() clears the flags without saving. The changed value stays in memory, but a
    // delayed save would no longer see a reason to write it.
    SDM::ResetChecks();
    EXPECT_FALSE(SDM::CheckAllChecks());
}

TEST_F(SaveDataManagerTest, DelayedSaveWritesOnlyWhenSomethingChanged) {
    SDM::ReadString("x");
    // The count is taken after the first read, because the load that it causes makes a save of its
    // own.
    const int saves = store->saveCount;
    SDM::DelayedSave();
    EXPECT_EQ(store->saveCount, saves) << "no write since the last save: the handler is not called";
    SDM::WriteString("doc", "v");
    SDM::FakeSaveFuntion();
    EXPECT_EQ(store->saveCount, saves) << "a write never saves by itself";
    SDM::DelayedSave();
    EXPECT_EQ(store->saveCount, saves + 1);
    EXPECT_NE(Stored().find("doc"), std::string::npos);
    SDM::DelayedSave();
    EXPECT_EQ(store->saveCount, saves + 1);
}

// Clearing also saves by itself: the handler holds the first-run blob although no Save() follows
// the clear.
TEST_F(SaveDataManagerTest, ClearAllDataKeepsTheVersionMarker) {
    SDM::WriteString("_PetSaveData", "{}");
    SDM::WriteInt("n", 1);
    SDM::WriteBool("RateMeKey", true);
    SDM::Save();
    SDM::ClearAllData();
    EXPECT_EQ(SDM::ReadString("_PetSaveData"), "");
    EXPECT_FALSE(SDM::ReadInt("n").found);
    EXPECT_FALSE(SDM::ReadBool("RateMeKey"));
    EXPECT_TRUE(SDM::ReadInt("VersionControl").found);
    EXPECT_EQ(Stored(), kFirstRunBlob);

    // A subsystem writes after the clear; the next start must keep it.
    SDM::WriteString("ConsumableLocalData", R"({"gems":5})");
    const std::string blob = SDM::Save();
    InstallStore(blob);
    EXPECT_EQ(SDM::ReadString("ConsumableLocalData"), R"({"gems":5})");
    // No backup means that the marker was found at the next load and the blob was accepted.
    EXPECT_TRUE(store->backups.empty());
    EXPECT_EQ(Stored(), blob) << "only that subsystem's document plus the marker";
}

TEST_F(SaveDataManagerTest, ReloadCallbacksRunInOrderAfterEveryLoadButNotOnClear) {
    std::vector<int> calls;
    // Registering a callback already makes the manager load, so a new reader is not called for
    // that first load and has to read its data itself.
    const int a = SDM::RegisterReloadCallback([&] { calls.push_back(1); });
    SDM::RegisterReloadCallback([&] { calls.push_back(2); });
    EXPECT_TRUE(calls.empty()) << "the first load ran before anyone registered";
    SDM::Load(SDM::Save());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // Clearing does not run the callbacks, so a subsystem that holds a copy of its data must be
    // reset in some other way.
    SDM::ClearAllData();
    EXPECT_EQ(calls.size(), 2u);
    SDM::UnregisterReloadCallback(a);
    SDM::Load("");
    // The first load adds 1 and 2. The second adds only 2, because the first callback was taken
    // off the list before it.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(SaveDataManagerTest, ReloadCallbacksSeeTheNewDataAndMayUnregisterOthers) {
    SDM::WriteString("doc", "old");
    std::string seen;
    // The first callback needs the id of the second, which is not known until the second is
    // registered. It therefore captures this variable by reference and reads it when it runs.
    int second = 0;
    int secondCalls = 0;
    SDM::RegisterReloadCallback([&] {
        seen = SDM::ReadString("doc");
        SDM::UnregisterReloadCallback(second);
    });
    second = SDM::RegisterReloadCallback([&] { ++secondCalls; });
    SDM::WriteString("doc", "new");
    const std::string blob = SDM::Save();
    // This write is never saved. The load below replaces it, so the callback sees "new", the value
    // in the blob.
    SDM::WriteString("doc", "unsaved");
    SDM::Load(blob);
    EXPECT_EQ(seen, "new");
    EXPECT_EQ(secondCalls, 0) << "unregistered during the run: skipped";
}

// Loading by hand puts the stored data at risk as well. When the new blob is bad, both it and the
// blob it would have replaced are kept, so the good data can still be recovered.
TEST_F(SaveDataManagerTest, DebugLoadOfABadBlobKeepsBothBlobs) {
    SDM::WriteString("doc", "precious");
    const std::string good = SDM::Save();
    SDM::Load("garbage{");
    EXPECT_EQ(SDM::ReadString("doc"), "");
    ASSERT_EQ(store->backups.size(), 2u);
    EXPECT_EQ(store->backups[0].text, "garbage{");
    EXPECT_EQ(store->backups[1].tag, "previous");
    EXPECT_EQ(store->backups[1].text, good);
}

TEST_F(SaveDataManagerTest, DebugLoadReplacesTheDataInPlace) {
    SDM::WriteString("doc", "a");
    SDM::Save();
    InstallStore("");
    // This key is in memory but not in the loaded blob. It is gone afterwards, because a load
    // replaces the data and does not merge it.
    SDM::WriteString("other", "b");
    SDM::Load(Blob({Pair("String", R"({"doc":"pasted"})"), Pair("Int", R"({"VersionControl":0})"),
                    Pair("Bool", "{}"), Pair("Float", "{}")}));
    EXPECT_EQ(SDM::ReadString("doc"), "pasted");
    EXPECT_EQ(SDM::ReadString("other"), "");
    EXPECT_NE(Stored().find("pasted"), std::string::npos) << "every load ends with a save";
    EXPECT_TRUE(store->backups.empty());
}

TEST_F(SaveDataManagerTest, SaveIsSafeAtAnyTime) {
    // Before first use: it loads first, then saves.
    EXPECT_EQ(SDM::Save(), kFirstRunBlob);
    // From inside a reload callback.
    SDM::RegisterReloadCallback([] {
        // The callback writes and saves while the load that called it is still running. Save()
        // does not run the callbacks itself, so this does not go round in circles.
        SDM::WriteString("fromCallback", "1");
        SDM::Save();
    });
    SDM::Load(kFirstRunBlob);
    EXPECT_NE(Stored().find("fromCallback"), std::string::npos);
    // Repeatedly, with nothing changed.
    const std::string a = SDM::Save();
    EXPECT_EQ(SDM::Save(), a);
}

// The result is a description of the problem, or an empty text for a blob that would load. Neither
// the data in memory nor the stored blob nor the backups may change, so it can be asked before a
// load.
TEST_F(SaveDataManagerTest, CheckBlobHasNoSideEffects) {
    SDM::WriteString("doc", "x");
    const std::string before = SDM::Save();
    EXPECT_EQ(SDM::CheckBlob(before), "");
    EXPECT_NE(SDM::CheckBlob("nope"), "");
    EXPECT_NE(SDM::CheckBlob(""), "");
    EXPECT_NE(SDM::CheckBlob(
                  Blob({Pair("String", "{}"), Pair("Int", "{}"), Pair("Bool", "{}"), Pair("Float", "{}")})),
              "")
        << "no marker: Load would discard it";
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(SDM::ReadString("doc"), "x");
    EXPECT_TRUE(store->backups.empty());
}

TEST_F(SaveDataManagerTest, AJsonNetBlobReadsBack) {
    // As the original game wrote it (whitespace-free, floats like 3.0 and 1E+20).
    InstallStore(
        R"([{"Key":"String","Value":"{\"SoundSettings\":\"{\\\"music\\\":true}\"}"},)"
        R"({"Key":"Int","Value":"{\"VersionControl\":0}"},{"Key":"Bool","Value":"{\"RateMeKey\":false}"},)"
        R"({"Key":"Float","Value":"{\"a\":3.0,\"b\":1E+20}"}])");
    EXPECT_EQ(SDM::ReadString("SoundSettings"), R"({"music":true})");
    // The stored text is 3.0 where this writer would put 3, and 1E+20 has a capital letter and a
    // plus sign. All of these are valid JSON numbers and must read as the same values.
    EXPECT_EQ(SDM::ReadFloat("a"), 3.0f);
    EXPECT_EQ(SDM::ReadFloat("b"), 1e20f);
    EXPECT_EQ(log.Count("Error converting json from load."), 0);
}

TEST_F(SaveDataManagerTest, ABatchHoldsEverySaveAndTheOutermostEndSavesOnceWithTheNewestBlob) {
    // The store has not been loaded yet at this point. The first write inside the batch loads it,
    // so the save that belongs to that load is held back too.
    const int before = store->saveCount;
    std::string lastReturned;
    {
        Trevik::SaveLoad::SaveBatch outer;
        SDM::WriteString("_OutfitSaveData", "{\"a\":1}");
        SDM::Save();
        {
            // When this inner batch ends it writes nothing, because the outer one is still alive.
            // The count checked right after it shows that.
            Trevik::SaveLoad::SaveBatch inner;
            SDM::ClearAllData();
            SDM::WriteString("_MissionSaveData_V2", "{\"m\":2}");
            // The returned text is complete even though nothing is written yet, so a caller can
            // use it as after a normal save.
            lastReturned = SDM::Save();
        }
        EXPECT_EQ(store->saveCount, before) << "nothing reaches the handler while a batch lives";
        EXPECT_FALSE(SDM::CheckAllChecks()) << "a held save still clears the dirty flags";
        EXPECT_NE(lastReturned.find("_MissionSaveData_V2"), std::string::npos) << "Save() returns its blob";
    }
    // The two saves in the batch become one write with the newest blob. The state before the clear
    // never reaches the handler.
    EXPECT_EQ(store->saveCount, before + 1);
    EXPECT_EQ(Stored(), lastReturned);
    EXPECT_EQ(Stored().find("_OutfitSaveData"), std::string::npos) << "cleared before the last save";

    // A batch in which nothing saves saves nothing.
    { Trevik::SaveLoad::SaveBatch idle; }
    EXPECT_EQ(store->saveCount, before + 1);
}
