/*
 * Decides whether a URL may be opened and hands it to the platform only then. The settings live in
 * one process-wide state, filled by the first Settings() call or an explicit Load, and OpenLink
 * checks against them through WhyNot. Hosts are lowercased both when the list is loaded and when a
 * URL is checked, so the comparison ignores case.
 */
#include "services/link_opener.h"

#include <algorithm>
#include <cctype>

#include "foundation/content_reader.h"
#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "platform/links.h"
#include "platform/service_trace.h"

namespace Trevik::Links {
namespace {

struct State {
    bool read = false;
    LinkSettings settings;
};

State& S() {
    static State s;
    return s;
}

[[maybe_unused]] const bool kReset = Trevik::RegisterProcessReset(&ResetForTests);

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void Load(ContentProblems& problems) {
    State& s = S();
    s = State{};
    // Set before the file is read, so a file with problems is not read again on each Settings()
    // call.
    s.read = true;
    ContentFile file(kLinksFile, problems);
    ContentObject root = file.Root();
    s.settings.storePage = root.Name("storePage");
    for (const ContentValue& host : root.List("allowedHosts", Presence::Required))
        if (const std::string h = host.Name(); !h.empty()) s.settings.allowedHosts.push_back(Lower(h));
}

const LinkSettings& Settings() {
    if (!S().read) {
        ContentProblems problems;
        Load(problems);
        LogContentProblems("Links", problems);
    }
    return S().settings;
}

std::string WhyNot(const std::string& url, const LinkSettings& settings) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "it holds a space or a control character";
    const std::string scheme = "https://";
    if (Lower(url.substr(0, scheme.size())) != scheme) return "it is not an absolute https URL";
    const std::string rest = url.substr(scheme.size());
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string::npos) return "it names a user";
    std::string host = authority;
    if (const size_t colon = host.rfind(':'); colon != std::string::npos) {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit))
            return "its port is not a number";
        host = host.substr(0, colon);
    }
    if (host.empty()) return "it names no host";
    host = Lower(host);
    // The whole host has to equal an entry, so a subdomain of an allowed host needs an entry of
    // its own.
    if (std::find(settings.allowedHosts.begin(), settings.allowedHosts.end(), host) ==
        settings.allowedHosts.end())
        return "its host " + host + " is not one the game opens";
    return "";
}

bool OpenLink(const std::string& url) {
    const std::string why = WhyNot(url, Settings());
    engine::ServiceTrace::Call("link", "Open", {{"url", url}, {"opened", why.empty()}});
    if (!why.empty()) {
        Logger::LogError("Link not opened (" + why + ")");
        return false;
    }
    return engine::OpenUrl(url);
}

void ResetForTests() {
    S() = State{};
}

}  // namespace Trevik::Links
