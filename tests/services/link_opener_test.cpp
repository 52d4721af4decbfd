// Which links the game opens: only absolute https links to its own hosts, nothing a crafted text
// could turn into another host, a user or an extra argument.
#include "services/link_opener.h"

#include <gtest/gtest.h>

#include "platform/links.h"
#include "platform/log.h"
#include "services/build_info.h"
#include "support/log_capture.h"
#include "support/save_store_fixture.h"

namespace {
using Trevik::Links::LinkSettings;
using Trevik::Links::WhyNot;

TEST(LinkOpenerTest, OnlyHttpsLinksToAnAllowedHostWithoutUserSpacesOrControlsOpen) {
    // Hosts are listed without a scheme, in lower case and one by one, so a link must match one of
    // these two names exactly.
    const LinkSettings settings{"", {"store.tumbleway.example", "www.tumbleway.example"}};
    struct Case {
        const char* url;
        const char* why;  // "" when it opens
    };
    for (const Case& c : {
             Case{"https://store.tumbleway.example/app/tumbleway", ""},
             Case{"HTTPS://Store.Tumbleway.Example:443/app?id=1#top", ""},
             Case{"https://www.tumbleway.example", ""},
             Case{"http://store.tumbleway.example/app", "not an absolute https URL"},
             Case{"//store.tumbleway.example/app", "not an absolute https URL"},
             Case{"javascript:alert(1)", "not an absolute https URL"},
             Case{"https://evil.example/store.tumbleway.example", "is not one the game opens"},
             Case{"https://store.tumbleway.example.evil.example/", "is not one the game opens"},
             Case{"https://store.tumbleway.example@evil.example/", "names a user"},
             Case{"https://user:pw@store.tumbleway.example/", "names a user"},
             Case{"https://store.tumbleway.example/a b", "space or a control character"},
             Case{"https://store.tumbleway.example/\n--help", "space or a control character"},
             Case{"https://store.tumbleway.example:x/", "port is not a number"},
             Case{"https:///path", "names no host"},
         }) {
        const std::string why = WhyNot(c.url, settings);
        // An empty expectation needs its own branch: find("") succeeds at position 0 in every
        // string, so the substring check below would also pass for a link that was refused.
        if (std::string(c.why).empty())
            EXPECT_EQ(why, "") << c.url;
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << c.url << " -> " << why;
    }
}

TEST(LinkOpenerTest, TheShippedStorePageOpensAndARefusedLinkIsLoggedAndNotOpened) {
    // Capturing starts before the settings are reset and read, so a line logged by either step
    // would also count in the size check further down.
    LogCapture log;
    Trevik::Links::ResetForTests();
    // An ASSERT, because the test must stop here if opening is on: the next calls would really
    // open the page.
    ASSERT_FALSE(engine::urlOpening()) << "tests never start a browser";
    const LinkSettings& settings = Trevik::Links::Settings();
    EXPECT_EQ(WhyNot(settings.storePage, settings), "");
    // True means the link was accepted, since opening is switched off here and no browser starts.
    EXPECT_TRUE(Trevik::Links::OpenLink(settings.storePage));
    EXPECT_FALSE(Trevik::Links::OpenLink("https://store.tumbleway.example/ x"));
    // One line for two calls: the accepted link logs nothing. It is an ASSERT because lines[0] is
    // read next.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Link not opened (it holds a space or a control character)");
}

TEST(BuildInfoTest, TheLabelAddsTheManifestsBuildNumberAndShortCommit) {
    TempDir dir;
    const std::string manifest = dir.path() + "/build_manifest.json";
    // none.json is never written, so this is the label without a manifest, the base the later
    // expectations build on.
    const std::string version = BuildInfo::ValueWith(dir.path() + "/none.json");
    EXPECT_EQ(version.rfind("v", 0), 0u);
    // The build number comes as a string here, and the twelve-character commit is cut to its first
    // seven: 1a2b3c4d5e6f gives 1a2b3c4.
    WriteFile(manifest, R"({"buildNumber": "412", "scmCommitId": "1a2b3c4d5e6f"})");
    EXPECT_EQ(BuildInfo::ValueWith(manifest), version + " 412 1a2b3c4");
    // A numeric build number works as well, and a commit shorter than seven characters is kept
    // whole. The path is the same as before, so the manifest has to be read anew on each call.
    WriteFile(manifest, R"({"buildNumber": 7, "scmCommitId": "abc"})");
    EXPECT_EQ(BuildInfo::ValueWith(manifest), version + " 7 abc");
    // A manifest that can't be parsed gives the plain version, with no leftover from the good one
    // before it.
    WriteFile(manifest, "{broken");
    EXPECT_EQ(BuildInfo::ValueWith(manifest), version);
}

}  // namespace
