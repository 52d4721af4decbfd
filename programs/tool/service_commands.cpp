// `link check URL`: the link as the game would open it, or why it would not (exit 1).
// `version [--manifest FILE]`: the build's label as the settings screen shows it.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "platform/log.h"
#include "programs/tool/commands.h"
#include "services/build_info.h"
#include "services/link_opener.h"

void AddServiceCommands(CLI::App& app) {
    auto* link = app.add_subcommand("link", "Links the game opens");
    link->require_subcommand(1);
    auto* check = link->add_subcommand("check", "Print the link as it would open, or why it would not");
    auto url = std::make_shared<std::string>();
    check->add_option("URL", *url, "The link")->required();
    check->callback([url] {
        engine::Log::SetConsole(false);
        const std::string why = Trevik::Links::WhyNot(*url, Trevik::Links::Settings());
        if (!why.empty()) {
            std::cerr << "tumbleway-tool: link check: not opened: " << why << '\n';
            throw CLI::RuntimeError(1);
        }
        std::cout << *url << '\n';
    });

    auto* version = app.add_subcommand("version", "Print the build's label (BuildInfo.Value)");
    auto manifest = std::make_shared<std::string>();
    version->add_option("--manifest", *manifest, "The build manifest (default: the one beside the program)");
    version->callback([manifest] {
        std::cout << (manifest->empty() ? BuildInfo::Value() : BuildInfo::ValueWith(*manifest)) << '\n';
    });
}
