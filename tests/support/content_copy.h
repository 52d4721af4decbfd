#pragma once
// A copy of the shipped content pack in a temporary folder, made the content root while alive,
// for tests that break one file and watch what the game makes of it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/content.h"
#include "platform/json.h"

class ContentCopy {
public:
    ContentCopy() : original_(engine::Content::Root()) {
        // A fresh folder of its own: test programs of several builds (and people) share /tmp.
        std::string pattern = (std::filesystem::temp_directory_path() / "tw_content_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder for the content copy";
        dir_ = pattern;
        std::filesystem::copy(original_, dir_, std::filesystem::copy_options::recursive);
        engine::Content::SetRoot(dir_.string());
    }
    ~ContentCopy() {
        engine::Content::SetRoot(original_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path) << text;
    }
    /// Changes one JSON file of the copy.
    void Edit(const std::string& path, const std::function<void(engine::Json&)>& change) {
        std::ifstream in(dir_ / path);
        auto json = engine::Json::parse(in);
        change(json);
        Write(path, json.dump(2));
    }
    /// Adds `block` to the end of a tier list of a world file.
    void ListBlock(const std::string& worldFile, const std::string& tier, const std::string& block) {
        Edit(worldFile, [&](engine::Json& json) {
            for (auto& entry : json["levelBlocks"])
                if (entry["key"] == tier) entry["value"].push_back(block);
        });
    }

private:
    std::string original_;
    std::filesystem::path dir_;
};
