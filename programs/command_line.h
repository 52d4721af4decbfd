#pragma once
// Command-line checks shared by the game and the tool. A value that cannot mean what it says is a
// clear error with exit code 2, never quietly turned into something else (a seed of -1 wrapped
// round, "nan" seconds read as no limit, an empty folder name read as the default folder).
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace command_line {

/// Exit code of every command-line error.
constexpr int kUsageError = 2;

/// Parses the command line. -1: go on; otherwise the code to exit with (0 after --help, 2 after a
/// command-line error, or the code a command's failure carries).
inline int Parse(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::RuntimeError& e) {
        return e.get_exit_code();  // a command failed after saying why
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == static_cast<int>(CLI::ExitCodes::Success) ? 0 : kUsageError;
    }
    return -1;
}

/// A seed: a whole number from 0 to 18446744073709551615, digits only.
inline CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            static const std::string kMax = "18446744073709551615";
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            const std::string trimmed =
                digits ? text.substr(std::min(text.find_first_not_of('0'), text.size() - 1)) : text;
            if (!digits || trimmed.size() > kMax.size() || (trimmed.size() == kMax.size() && trimmed > kMax))
                return "must be a whole number from 0 to " + kMax + ", not " + text;
            return "";
        },
        "0..2^64-1", "SEED");
}

/// A whole number from `min` on (int64).
inline CLI::Validator WholeFrom(long long min) {
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            errno = 0;
            char* end = nullptr;
            const long long v = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || errno == ERANGE || v < min)
                return "must be a whole number from " + std::to_string(min) + " on, not " + text;
            return "";
        },
        ">=" + std::to_string(min), "WHOLE");
}

inline std::string Shortest(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

/// A finite number in (0, max] when `strictlyPositive`, else in [0, max].
inline CLI::Validator FiniteNumber(double max, bool strictlyPositive) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            const bool low = strictlyPositive ? !(v > 0) : !(v >= 0);
            if (text.empty() || *end != '\0' || !std::isfinite(v) || low || v > max)
                return std::string("must be a number ") + (strictlyPositive ? "above 0" : "from 0") +
                       " up to " + Shortest(max) + ", not " + text;
            return "";
        },
        "NUMBER", "NUMBER");
}

/// A data folder: a name that is not empty and, where something exists already, a folder.
inline CLI::Validator Folder() {
    return CLI::Validator(
        [](std::string& dir) -> std::string {
            if (dir.empty()) return "the folder name is empty (leave the option out for the default folder)";
            std::error_code ec;
            if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
                return "not a folder: " + dir;
            return "";
        },
        "DIR", "DIR");
}

}  // namespace command_line
