// Resource asset references over the content store.
#include "foundation/resource_asset.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/backend.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "support/save_store_fixture.h"

namespace {
// FromContent is how a typed load turns raw content into a Greeting. Returning null means that the
// content is not of this type, which is an answer and not an error.
struct Greeting {
    std::string text;
    static std::shared_ptr<const Greeting> FromContent(const engine::ContentAsset& a) {
        // The json pointer is tested before it is used because content need not be JSON, as with
        // readme.txt. The file other.json passes that first test and fails the second, since it
        // has only "x".
        if (!a.json || !a.json->contains("greeting")) return nullptr;
        return std::make_shared<Greeting>(Greeting{(*a.json)["greeting"].get<std::string>()});
    }
};

// The content root and the frame count belong to the whole process, so the fixture saves or resets
// them around each test. Its files lie in a temporary folder that serves as the root.
class ResourceAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetWorld();
        oldRoot = engine::Content::Root();
        engine::Content::SetRoot(dir.path());
        std::filesystem::create_directories(dir / "ui");
        WriteFile(dir / "ui/hello.json", R"({"greeting":"hello"})");
        WriteFile(dir / "ui/other.json", R"({"x":1})");
        WriteFile(dir / "ui/readme.txt", "plain text");
        backend = engine::CreateHeadlessBackend();
        // The engine is given the backend by reference, so the backend has to outlive it.
        eng = std::make_unique<engine::Engine>(*backend);
        engine::SceneManager::Register("AssetScene", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("AssetScene");
    }
    void TearDown() override {
        // The world is emptied while the engine still exists, and the old root returns only after
        // the engine is gone.
        engine::Engine::ResetWorld();
        eng.reset();
        engine::Content::SetRoot(oldRoot);
        // Some tests raise this to 3 or 5. Left that way, a test that expects its load to finish
        // in one frame would fail.
        engine::Content::framesToComplete = 1;
    }
    LogCapture log;
    TempDir dir;
    std::string oldRoot;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
};

// A component that runs the wait as one of its tasks.
class Waiter : public engine::Component {
public:
    // Each test sets this after AddComponent and before the next frame. Run() uses it without a
    // check, so it must be set by then and the asset must outlive the wait.
    ResourceAsset* asset = nullptr;
    bool finished = false;
    void Start() override { tasks().Start(Run()); }
    engine::Task Run() {
        co_await asset->WaitForAssetToLoad();
        // Reached only once the wait has ended, which is what the tests look at.
        finished = true;
    }
};
}  // namespace

TEST_F(ResourceAssetTest, LoadTwiceLoadsOnceUnloadThenLoadLoadsAgain) {
    ResourceAsset ref("ui/hello.json");
    auto first = ref.Load();
    ASSERT_TRUE(first);
    EXPECT_TRUE(ref.directlyLoaded);
    // The file changes while the asset is loaded. From here on "hello" can come only from the
    // cache and "changed" only from a new read.
    WriteFile(dir / "ui/hello.json", R"({"greeting":"changed"})");
    EXPECT_EQ(ref.Load(), first) << "the cached object";
    // A typed load also works from the cached content, so it does not see the change on disk
    // either.
    EXPECT_EQ(ref.Load<Greeting>()->text, "hello");
    ref.Unload();
    EXPECT_FALSE(ref.directlyLoaded);
    EXPECT_EQ(ref.cachedObject, nullptr);
    auto again = ref.Load<Greeting>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, "changed") << "released, so read again";
}

// The path exists in each case and the load itself works, but the wanted type decides the result.
// JSON without the expected key is no Greeting, and plain text is no Json but does load as a
// string.
TEST_F(ResourceAssetTest, TypedLoadsReturnNullWhenTheContentIsNotAT) {
    ResourceAsset other("ui/other.json");
    EXPECT_EQ(other.Load<Greeting>(), nullptr);
    EXPECT_TRUE(other.Load<engine::Json>());
    EXPECT_EQ((*other.Load<engine::Json>())["x"], 1);
    ResourceAsset text("ui/readme.txt");
    EXPECT_EQ(text.Load<engine::Json>(), nullptr);
    EXPECT_EQ(*text.Load<std::string>(), "plain text");
}

TEST_F(ResourceAssetTest, EmptyPathWarns) {
    ResourceAsset none;
    EXPECT_TRUE(ResourceAsset::IsNullOrEmpty(&none));
    EXPECT_TRUE(ResourceAsset::IsNullOrEmpty(nullptr));
    EXPECT_EQ(none.Load(), nullptr);
    EXPECT_EQ(none.LoadAsync(), nullptr);
    // One warning comes from Load() and one from LoadAsync(). The IsNullOrEmpty() calls are
    // silent, so they can be used as a check beforehand.
    EXPECT_EQ(log.Count("No asset linked to this ResourceAsset"), 2);
    EXPECT_FALSE(ResourceAsset::IsNullOrEmpty(ResourceAsset("ui/hello.json")));
}

TEST_F(ResourceAssetTest, MissingFileLoadsNullOnceAndLogs) {
    ResourceAsset missing("ui/missing.json");
    EXPECT_EQ(missing.Load(), nullptr);
    EXPECT_EQ(missing.Load(), nullptr);
    // Two loads give one message, so the failure is remembered and a caller may ask again without
    // filling the log.
    EXPECT_EQ(log.Count("ui/missing.json"), 1);
}

TEST_F(ResourceAssetTest, AsyncTwiceWarnsAndReturnsNothingTheSecondTime) {
    ResourceAssetOf<Greeting> ref("ui/hello.json");
    auto req = ref.LoadAsync();
    ASSERT_TRUE(req);
    // The second call returns null and not the running request, so a caller has to keep the first
    // result if it wants to follow the load.
    EXPECT_EQ(ref.LoadAsync(), nullptr);
    EXPECT_EQ(log.Count("trying to async load twice! ui/hello.json"), 1);
    EXPECT_EQ(ref.Get(), nullptr) << "still loading";
    eng->Frame();
    ASSERT_TRUE(req->isDone);
    ASSERT_TRUE(ref.Get());
    EXPECT_EQ(ref.Get()->text, "hello");
    // Comparing the pointers shows that the second Get() hands out the same object and does not
    // convert the content again.
    EXPECT_EQ(ref.Get(), ref.Get()) << "converted once";
    ref.Unload();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref.LoadAsync()) << "after Unload it may load again";
}

// Get() answers only for a load started with LoadAsync(). A finished Load() does not count, even
// for the same path.
TEST_F(ResourceAssetTest, GetWithoutAsyncLoadIsNull) {
    ResourceAssetOf<Greeting> ref("ui/hello.json");
    ref.Load();
    EXPECT_EQ(ref.Get(), nullptr);
}

// With no load under way there is nothing to wait for, so the task ends within the first frame and
// logs nothing.
TEST_F(ResourceAssetTest, WaitEndsAtOnceWithoutAnAsyncLoad) {
    ResourceAsset ref("ui/hello.json");
    auto* w = engine::CreateObject("Waiter")->AddComponent<Waiter>();
    w->asset = &ref;
    eng->Frame();
    EXPECT_TRUE(w->finished);
    EXPECT_EQ(log.Count("asset not loaded!!"), 0);
}

TEST_F(ResourceAssetTest, WaitEndsWhenTheLoadCompletesAndLogsOnce) {
    engine::Content::framesToComplete = 5;
    ResourceAsset ref("ui/hello.json");
    ref.LoadAsync();
    auto* w = engine::CreateObject("Waiter")->AddComponent<Waiter>();
    w->asset = &ref;
    // The load needs 5 frames and the loop allows 20. The limit makes a wait that never ends fail
    // the test instead of hanging it.
    for (int i = 0; i < 20 && !w->finished; ++i) eng->Frame();
    EXPECT_TRUE(w->finished);
    EXPECT_TRUE(ref.GetResourceAsset());
    EXPECT_EQ(log.Count("asset not loaded!! ui/hello.json"), 1) << "once, not every frame";
}

// A missing file must also end the wait, or the task would stay suspended for good. The caller
// therefore has to check GetResourceAsset() afterwards, since an ended wait does not mean a loaded
// asset.
TEST_F(ResourceAssetTest, WaitEndsAlsoWhenTheLoadFails) {
    engine::Content::framesToComplete = 3;
    ResourceAsset ref("ui/missing.json");
    ref.LoadAsync();
    auto* w = engine::CreateObject("Waiter")->AddComponent<Waiter>();
    w->asset = &ref;
    for (int i = 0; i < 20 && !w->finished; ++i) eng->Frame();
    EXPECT_TRUE(w->finished) << "a failed load no longer waits forever";
    EXPECT_EQ(ref.GetResourceAsset(), nullptr);
    EXPECT_EQ(log.Count("asset not loaded!!"), 1);
    EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 1);
}
