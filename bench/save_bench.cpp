// Speed: a full Save() of a store holding 20 documents of 2 KB each, to a memory handler
// (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/save_data_manager.h"
#include "platform/log.h"

namespace {
using Trevik::SaveLoad::MemorySaveDataHandler;
using Trevik::SaveLoad::SaveDataManager;

// A JSON document of about `bytes` bytes, with the quotes and nesting of a real one.
std::string Document(int index, size_t bytes) {
    std::string doc = "{\"id\":" + std::to_string(index) + ",\"items\":[";
    for (int i = 0; doc.size() < bytes - 40; ++i) {
        if (i) doc += ',';
        doc += "{\"name\":\"item_" + std::to_string(i) + "\",\"level\":" + std::to_string(i % 7) +
               ",\"owned\":true,\"note\":\"a \\\"quoted\\\" word\"}";
    }
    return doc + "],\"done\":false}";
}

void InstallTwentyDocuments() {
    engine::Log::SetConsole(false);
    SaveDataManager::SetHandlerForTests(std::make_unique<MemorySaveDataHandler>());
    for (int i = 0; i < 20; ++i)
        SaveDataManager::WriteString("_Document" + std::to_string(i), Document(i, 2048));
    SaveDataManager::WriteBool("RateMeKey", true);
}

// The strict case: every document was written since the last save, so all 20 are serialised
// (a save caches the escaped form of documents that did not change).
void BM_SaveTwentyDocuments(benchmark::State& state) {
    InstallTwentyDocuments();
    std::vector<std::string> docs;
    for (int i = 0; i < 20; ++i) docs.push_back(Document(i, 2048));
    size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) SaveDataManager::WriteString("_Document" + std::to_string(i), docs[i]);
        std::string blob = SaveDataManager::Save();
        bytes = blob.size();
        benchmark::DoNotOptimize(blob);
    }
    state.counters["blobBytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    SaveDataManager::ResetForTests();
}
BENCHMARK(BM_SaveTwentyDocuments)->Unit(benchmark::kMicrosecond);

// The usual case: one subsystem changed its document, then the save (or the autosave) runs.
void BM_SaveAfterOneChange(benchmark::State& state) {
    InstallTwentyDocuments();
    const std::string doc = Document(99, 2048);
    int next = 0;
    for (auto _ : state) {
        SaveDataManager::WriteString("_Document" + std::to_string(next), doc);
        next = (next + 1) % 20;
        benchmark::DoNotOptimize(SaveDataManager::Save());
    }
    SaveDataManager::ResetForTests();
}
BENCHMARK(BM_SaveAfterOneChange)->Unit(benchmark::kMicrosecond);

// The load side of the same store (a start-up, or a pasted debug blob).
void BM_LoadTwentyDocuments(benchmark::State& state) {
    InstallTwentyDocuments();
    const std::string blob = SaveDataManager::Save();
    for (auto _ : state) SaveDataManager::Load(blob);
    SaveDataManager::ResetForTests();
}
BENCHMARK(BM_LoadTwentyDocuments)->Unit(benchmark::kMicrosecond);

// The autosave tick with nothing changed: no work.
void BM_DelayedSaveNothingDirty(benchmark::State& state) {
    InstallTwentyDocuments();
    SaveDataManager::Save();
    for (auto _ : state) SaveDataManager::DelayedSave();
    SaveDataManager::ResetForTests();
}
BENCHMARK(BM_DelayedSaveNothingDirty);
}  // namespace
