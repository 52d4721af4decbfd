// The fuzz corpus replayed through the fuzz targets' checks in the game's own build, so that every
// seed input, and every input that once broke a check once it is added to the corpus, keeps passing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log.h"
#include "save_oracles.h"
#include "support/save_store_fixture.h"

namespace {
std::vector<std::filesystem::path> Corpus(const std::string& name) {
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(std::string(TW_FUZZ_CORPUS) + "/" + name))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

TEST(FuzzCorpus, EverySaveBlobPassesTheStoreChecks) {
    LogCapture quiet;
    const auto files = Corpus("save_blob");
    EXPECT_GE(files.size(), 5u);
    for (const auto& f : files) EXPECT_EQ(save_oracles::CheckSaveBlob(ReadFile(f.string())), "") << f;
}

TEST(FuzzCorpus, EveryRecordPassesTheReaderChecks) {
    const auto files = Corpus("records");
    EXPECT_GE(files.size(), 5u);
    for (const auto& f : files) EXPECT_EQ(save_oracles::CheckRecords(ReadFile(f.string())), "") << f;
}
