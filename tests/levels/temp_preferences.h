#pragma once
// Points the preference store at a fresh temporary folder for one test, so that no test reads or
// writes the saved game of whoever runs the tests.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/preferences.h"

class TempPreferences {
public:
    TempPreferences() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("tw-levels-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Preferences::SetDataDirectory(dir_.string());
        engine::Preferences::ResetForTests();
    }
    ~TempPreferences() {
        engine::Preferences::ResetForTests();
        engine::Preferences::SetDataDirectory("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempPreferences(const TempPreferences&) = delete;
    TempPreferences& operator=(const TempPreferences&) = delete;

private:
    std::filesystem::path dir_;
};
