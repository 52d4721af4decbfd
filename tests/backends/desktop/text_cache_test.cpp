#include "backends/desktop/text_cache.h"

#include <gtest/gtest.h>

namespace engine::desktop {
namespace {

TEST(TextCache, FindsBySizeAndTextAndReplacesTheLeastRecentlyUsed) {
    TextCache<int> cache(2);
    cache.Claim(10, "Score 1").value = 1;
    cache.Claim(12, "Score 1").value = 2;  // same line, another size: another entry
    ASSERT_NE(cache.Find(10, "Score 1"), nullptr);
    EXPECT_EQ(*cache.Find(10, "Score 1"), 1);
    EXPECT_EQ(*cache.Find(12, "Score 1"), 2);
    EXPECT_EQ(cache.Find(10, "Score 2"), nullptr);

    cache.Find(10, "Score 1");  // the size-12 line is now the older one
    auto& slot = cache.Claim(10, "Score 2");
    EXPECT_EQ(slot.value, 2) << "the replaced entry's value is handed over for reuse";
    slot.value = 3;
    EXPECT_EQ(cache.Find(12, "Score 1"), nullptr);
    EXPECT_EQ(*cache.Find(10, "Score 2"), 3);
    EXPECT_EQ(*cache.Find(10, "Score 1"), 1);
    EXPECT_EQ(cache.slots().size(), 2u);
}

TEST(TextCache, EmptiedSlotsAreFilledBeforeAnythingIsReplaced) {
    TextCache<int> cache(3);
    cache.Claim(10, "a").value = 1;
    cache.Claim(10, "b").value = 2;
    cache.slots()[0].filled = false;  // as a caller drops an entry unused for a while
    cache.Claim(10, "c").value = 3;
    EXPECT_EQ(cache.slots().size(), 2u);
    EXPECT_EQ(cache.Find(10, "a"), nullptr);
    EXPECT_EQ(*cache.Find(10, "b"), 2);
    EXPECT_EQ(*cache.Find(10, "c"), 3);
}

TEST(TextCache, ClearingForgetsEveryEntryAndHandsOutEmptyValues) {
    TextCache<int> cache(3);
    cache.Claim(10, "a").value = 1;
    cache.Claim(10, "b").value = 2;
    cache.Clear();
    EXPECT_TRUE(cache.slots().empty());
    EXPECT_EQ(cache.Find(10, "a"), nullptr);
    EXPECT_EQ(cache.Find(10, "b"), nullptr);
    // A cleared value was released by its owner: it must not come back as something to reuse.
    auto& slot = cache.Claim(10, "b");
    EXPECT_EQ(slot.value, 0);
    slot.value = 5;
    EXPECT_EQ(*cache.Find(10, "b"), 5);
    EXPECT_EQ(cache.slots().size(), 1u);
    cache.Claim(10, "c");
    cache.Claim(10, "d");
    cache.Claim(10, "e");  // past the capacity: the oldest ("b") goes
    EXPECT_EQ(cache.slots().size(), 3u);
    EXPECT_EQ(cache.Find(10, "b"), nullptr);
}

}  // namespace
}  // namespace engine::desktop
