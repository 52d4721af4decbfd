// Object memory: what a destroyed object, its components and its tasks leave behind is what the
// next ones of the same sizes get, so pieces that come and go do not ask the heap again.
#include "platform/object_memory.h"

#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the sanitizer build takes every block from the heap
#else
constexpr bool kPooled = true;
#endif

class ObjectMemoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("M", [](Scene&) {});
        SceneManager::LoadScene("M");
    }
    static Task Forever() {
        while (true) co_await NextFrame();
    }
    // A piece as a level places it: an object under a parent, with a collider, a behaviour that
    // runs a task, and its addresses.
    struct Piece {
        GameObject* object;
        Component* collider;
        Component* behaviour;
    };
    class Spinner : public Component {
    public:
        void Start() override { tasks().Start(Forever()); }
    };
    Piece Place(Transform* parent) {
        GameObject* o = parent->gameObject()->CreateChild("piece");
        Component* c = o->AddComponent<BoxCollider>();
        Component* b = o->AddComponent<Spinner>();
        return {o, c, b};
    }
};

TEST_F(ObjectMemoryTest, BlocksFreedAreHandedOutAgainBySize) {
    if (!kPooled) GTEST_SKIP() << "no pool under the sanitizer";
    void* a = ObjectMemoryAllocate(200);
    void* b = ObjectMemoryAllocate(40);
    ObjectMemoryFree(a, 200);
    ObjectMemoryFree(b, 40);
    void* c = ObjectMemoryAllocate(40);
    void* d = ObjectMemoryAllocate(200);
    EXPECT_EQ(c, b);
    EXPECT_EQ(d, a);
    ObjectMemoryFree(c, 40);
    ObjectMemoryFree(d, 200);
}

TEST_F(ObjectMemoryTest, PiecesThatComeAndGoTakeNoMoreFromTheHeap) {
    // A segment's pieces appear and are retired, again and again: once the first round has come
    // and gone, every later round lives in the memory it left.
    if (!kPooled) GTEST_SKIP() << "no pool under the sanitizer";
    GameObject* segment = CreateObject("segment");
    std::size_t afterFirst = 0;
    for (int round = 0; round < 4; ++round) {
        std::vector<Piece> pieces;
        for (int i = 0; i < 40; ++i) pieces.push_back(Place(segment->transform()));
        RunFrames(2);  // the behaviours start their tasks
        if (round > 0) {
            EXPECT_LE(ObjectMemoryHeld(), afterFirst) << "round " << round << " in play";
        }
        for (const Piece& p : pieces) Destroy(p.object);
        RunFrames(1);  // gone at the end of the frame
        if (round == 0) afterFirst = ObjectMemoryHeld();
        EXPECT_LE(ObjectMemoryHeld(), afterFirst) << "round " << round << " gone";
    }
    EXPECT_GT(afterFirst, 0u);
}

}  // namespace
