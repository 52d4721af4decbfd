// SerializableDictionary and ListWrapper.
#include "foundation/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <string>

using Trevik::Utils::KeyValue;
using Trevik::Utils::ListWrapper;
using Trevik::Utils::SerializableDictionary;

namespace {
using Dict = SerializableDictionary<std::string, int>;

// Builds a dictionary the way loading does: the records go into list first, because
// OnAfterDeserialize fills the map from them.
Dict Loaded(std::vector<KeyValue<std::string, int>> records) {
    Dict d;
    d.list = std::move(records);
    d.OnAfterDeserialize();
    return d;
}
}  // namespace

TEST(SerializableDictionaryTest, NewInstanceIsEmpty) {
    Dict d;
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_TRUE(d.list.empty());
    EXPECT_FALSE(d.keyCollision);
}

TEST(SerializableDictionaryTest, KeyCollisionFirstRecordWins) {
    // Three records give two keys: the second "a" is skipped, so its 3 is never seen, and the skip
    // sets keyCollision.
    Dict d = Loaded({{"a", 1}, {"b", 2}, {"a", 3}});
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_EQ(d.at("a"), 1);
    EXPECT_EQ(d.at("b"), 2);
    EXPECT_TRUE(d.keyCollision);
    EXPECT_EQ(d.list.size(), 3u) << "the stored list is left as it was";

    // A later clean load clears the flag.
    d.list = {{"x", 1}};
    // The map is rebuilt from the list rather than merged with it, so the earlier "a" and "b" are
    // gone.
    d.OnAfterDeserialize();
    EXPECT_FALSE(d.keyCollision);
    EXPECT_EQ(d.Count(), 1u);
    EXPECT_FALSE(d.ContainsKey("a"));
}

TEST(SerializableDictionaryTest, EnumeratesInAuthoredOrder) {
    // A key's place is that of its first record. The second "alpha" neither moves the key nor
    // changes its value, so 9 is missing from Values().
    Dict d = Loaded({{"zeta", 1}, {"alpha", 2}, {"mid", 3}, {"alpha", 9}, {"beta", 4}});
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));
    EXPECT_EQ(d.Values(), (std::vector<int>{1, 2, 3, 4}));
    std::vector<std::string> seen;
    for (auto& [k, v] : d) seen.push_back(k);
    EXPECT_EQ(seen, d.Keys());
    // Keys added later come after, in the order added, also after a removal.
    d.Remove("alpha");
    d.Add("new", 5);
    // Setting an existing key changes the value in place, so "zeta" stays first while "new" goes
    // to the end.
    d.Set("zeta", 10);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"zeta", "mid", "beta", "new"}));
    EXPECT_EQ(d.at("zeta"), 10);
    EXPECT_EQ(d.at("new"), 5);
}

TEST(SerializableDictionaryTest, RemoveKeyAlsoRemovesTheFirstStoredRecord) {
    Dict d = Loaded({{"a", 1}, {"b", 2}, {"a", 3}});
    // Removing by key drops the map entry and only the first record with that key. {"a", 3} stays
    // in the list but does not take the removed entry's place in the map, so a second Remove("a")
    // returns false.
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.ContainsKey("a"));
    ASSERT_EQ(d.list.size(), 2u);
    EXPECT_EQ(d.list[0], (KeyValue<std::string, int>{"b", 2}));
    EXPECT_EQ(d.list[1], (KeyValue<std::string, int>{"a", 3}));
    EXPECT_FALSE(d.Remove("a")) << "no longer in the map";
    EXPECT_EQ(d.list.size(), 2u);
    EXPECT_FALSE(d.Remove("missing"));
    // "b" moved from second place to first when "a" went, so a stale position would show up here.
    EXPECT_EQ(d.at("b"), 2) << "the index still finds the others";
}

// The pair overload removes only when key and value both match, and unlike removal by key it
// leaves list alone. The record of "a" is therefore still there to be read by a later
// OnAfterDeserialize.
TEST(SerializableDictionaryTest, RemovePairLeavesTheStoredRecord) {
    Dict d = Loaded({{"a", 1}, {"b", 2}});
    EXPECT_FALSE(d.Remove(std::pair<std::string, int>{"a", 2})) << "value differs";
    EXPECT_TRUE(d.ContainsKey("a"));
    EXPECT_TRUE(d.Remove(std::pair<std::string, int>{"a", 1}));
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_EQ(d.list.size(), 2u);
    EXPECT_EQ(d.list[0].Key, "a");
}

TEST(SerializableDictionaryTest, CopyToChecksItsArguments) {
    Dict d = Loaded({{"a", 1}, {"b", 2}, {"c", 3}});
    std::vector<std::pair<std::string, int>> exact(3);
    d.CopyTo(&exact, 0);
    EXPECT_EQ(exact[0], (std::pair<std::string, int>{"a", 1}));
    EXPECT_EQ(exact[2], (std::pair<std::string, int>{"c", 3}));

    std::vector<std::pair<std::string, int>> offset(5);
    // Three entries from index 2 fill slots 2 to 4, exactly the end of a vector of five.
    d.CopyTo(&offset, 2);
    EXPECT_EQ(offset[2].first, "a");
    EXPECT_EQ(offset[4].first, "c");

    // Returns the exception's text, or "no failure" if nothing was thrown. It catches any
    // std::exception, so the exact types are checked separately at the end.
    auto message = [&](auto fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    std::vector<std::pair<std::string, int>> oneShort(2);
    EXPECT_EQ(message([&] { d.CopyTo(&oneShort, 0); }),
              "The destination array has fewer elements than the collection.");
    // One slot too far: 3 + 3 is 6, but the vector has 5.
    EXPECT_EQ(message([&] { d.CopyTo(&offset, 3); }),
              "The destination array has fewer elements than the collection.");
    // The index lies past the end. An unsigned 5 - 9 would wrap to a huge number and look like
    // enough room, so this case is worth its own check.
    EXPECT_EQ(message([&] { d.CopyTo(&offset, 9); }),
              "The destination array has fewer elements than the collection.");
    EXPECT_EQ(message([&] { d.CopyTo(nullptr, 0); }), "The array cannot be null.");
    EXPECT_EQ(message([&] { d.CopyTo(&exact, -1); }), "The starting array index cannot be negative.");
    EXPECT_THROW(d.CopyTo(nullptr, 0), std::invalid_argument);
    EXPECT_THROW(d.CopyTo(&exact, -1), std::out_of_range);
}

TEST(SerializableDictionaryTest, AddFailsForAnExistingKeyAndTouchesOnlyTheMap) {
    Dict d;
    EXPECT_TRUE(d.Add("a", 1));
    // A refused Add returns false and keeps the old value, 1. None of these calls writes to list;
    // OnBeforeSerialize does that.
    EXPECT_FALSE(d.Add("a", 2));
    EXPECT_TRUE(d.Add(std::pair<std::string, int>{"b", 3}));
    EXPECT_EQ(d.at("a"), 1);
    EXPECT_TRUE(d.list.empty());
}

TEST(SerializableDictionaryTest, LookupsAndIndexer) {
    Dict d = Loaded({{"a", 1}});
    int v = 0;
    EXPECT_TRUE(d.TryGetValue("a", v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(d.TryGetValue("z", v));
    EXPECT_TRUE(d.Contains({"a", 1}));
    EXPECT_FALSE(d.Contains({"a", 2}));
    EXPECT_THROW(d.at("z"), std::out_of_range);
    // The indexer inserts a missing key with the value 0, so adding 4 gives 4. at() throws for a
    // missing key instead, and Find returns null.
    d["b"] += 4;
    EXPECT_EQ(d.at("b"), 4);
    EXPECT_EQ(d.Find("zz"), nullptr);
    d.isReadOnly = true;
    EXPECT_TRUE(d.IsReadOnly());
}

TEST(SerializableDictionaryTest, OnBeforeSerializeAppendsMissingRecordsOnly) {
    Dict d = Loaded({{"a", 1}, {"b", 2}});
    d.Set("a", 5);  // changed value: an equal record is not there, so it is appended
    d.Add("c", 3);
    // {"b", 2} already has an equal record, so only {"a", 5} and {"c", 3} are appended, in map
    // order, which takes the list from two records to four.
    d.OnBeforeSerialize();
    ASSERT_EQ(d.list.size(), 4u);
    EXPECT_EQ(d.list[2], (KeyValue<std::string, int>{"a", 5}));
    EXPECT_EQ(d.list[3], (KeyValue<std::string, int>{"c", 3}));
    d.OnBeforeSerialize();
    EXPECT_EQ(d.list.size(), 4u) << "records are never duplicated or removed here";
    // Loading that list again: the first record of "a" wins.
    d.OnAfterDeserialize();
    // The list now holds "a" twice, with 1 at index 0 and 5 at index 2, so the reload yields 1 and
    // reports a collision.
    EXPECT_EQ(d.at("a"), 1);
    EXPECT_TRUE(d.keyCollision);
}

TEST(SerializableDictionaryTest, ClearEmptiesBoth) {
    Dict d = Loaded({{"a", 1}});
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_TRUE(d.list.empty());
}

TEST(SerializableDictionaryTest, ListWrapperHoldsAList) {
    SerializableDictionary<int, ListWrapper<std::string>> byTier;
    // The braces nest as record, wrapper, then vector, so {{}} is a wrapper around an empty list.
    byTier.list = {{1, {{"x", "y"}}}, {2, {{}}}};
    byTier.OnAfterDeserialize();
    EXPECT_EQ(byTier.at(1).List, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(byTier.at(2).List.empty());
    // Contains compares the whole value, so the wrapped lists must be equal element by element.
    EXPECT_TRUE(byTier.Contains({1, ListWrapper<std::string>{{"x", "y"}}}));
}
