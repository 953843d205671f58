// What a broken or hostile server can do to a transfer.
#include <VelkCommon/Network/Curl.h>

#include "NetworkTest.h"
#include "support/Threads.h"

namespace {

using std::chrono::milliseconds;
using test::Gate;
using test::Outcome;
using test::Reply;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::size_t mebi = 1 << 20;

using HostileServer = test::NetworkTest;

// ---- Redirects -----------------------------------------------------------------------------------

TEST_F(HostileServer, MayRedirectTenTimes)
{
    for (int i = 0; i < 11; ++i)
        server_.on("/" + std::to_string(i), Reply::redirect("/" + std::to_string(i + 1)));
    server_.on("/11", Reply{.body = "end"});
    EXPECT_TRUE(browse(server_.url("/1")));
    EXPECT_EQ(body_, "end");
    EXPECT_EQ(server_.requests().size(), 11U);
    EXPECT_FALSE(browse(server_.url("/0")));
    EXPECT_EQ(download(server_.url("/0")).code, test::tooManyRedirects);
    EXPECT_FALSE(askHeader(server_.url("/0")));
    EXPECT_EQ(header_, "");
}

TEST_F(HostileServer, MayNotRedirectInALoop)
{
    server_.on("/a", Reply::redirect("/b"));
    server_.on("/b", Reply::redirect("/a"));
    EXPECT_EQ(download(server_.url("/a")).code, test::tooManyRedirects);
    EXPECT_EQ(server_.requests().size(), 11U);
}

TEST_F(HostileServer, MayNotRedirectToOtherSchemes)
{
    test::writeFile(folder() / U"secret", "secret");
    for (const std::string& location :
         {"file://" + (folder() / U"secret").utf8(), std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/"),
          std::string("gopher://127.0.0.1:70/"), std::string("ldap://127.0.0.1/"), std::string("data:text/plain,a"),
          std::string("javascript:alert(1)"), std::string("dict://127.0.0.1:2628/")}) {
        server_.on("/a", Reply::redirect(location));
        EXPECT_FALSE(browse(server_.url("/a"))) << location;
        EXPECT_EQ(body_, "");
        EXPECT_FALSE(askHeader(server_.url("/a"))) << location;
        const Outcome outcome = download(server_.url("/a"));
        EXPECT_FALSE(outcome.succeeded) << location;
        EXPECT_THAT(outcome.reason, HasSubstr("redirect"));
    }
    EXPECT_THAT(strayFiles(), ElementsAre("secret"));
}

TEST_F(HostileServer, MayNotLeadFromHttpsToHttp)
{
    const test::TestAuthority authority;
    test::writeFile(folder() / U"authority.pem", authority.certificate());
    Velk::HostServices host = services();
    host.certificateFile = folder() / U"authority.pem";
    Velk::installHost(std::move(host));
    test::ScriptedServer secure(authority.issue());
    server_.on("/plain", Reply{.body = "plain"});
    server_.on("/up", Reply::redirect(secure.url("/end")));
    secure.on("/down", Reply::redirect(server_.url("/plain")));
    secure.on("/end", Reply{.body = "secure"});
    secure.on("/relative", Reply::redirect("/end"));
    EXPECT_FALSE(browse(secure.url("/down")));
    EXPECT_THAT(download(secure.url("/down")).reason, HasSubstr("https to http"));
    EXPECT_THAT(server_.requests(), IsEmpty());
    EXPECT_TRUE(browse(secure.url("/relative")));
    EXPECT_TRUE(browse(server_.url("/up")));
    EXPECT_EQ(body_, "secure");
    server_.on("/up", Reply::redirect(secure.url("/down")));
    EXPECT_FALSE(browse(server_.url("/up"))) << "up and down again";
    EXPECT_THAT(server_.requests("/plain"), IsEmpty());
}

TEST_F(HostileServer, LearnsNoSecretsOfAnother)
{
    test::ScriptedServer other;
    const std::vector<std::string> headers = {"Authorization: secret", "cookie: secret", "If-None-Match: \"a\""};
    server_.on("/a", Reply::redirect(server_.url("/b")));
    server_.on("/b", Reply::redirect(other.url("/c")));
    EXPECT_TRUE(askHeader(server_.url("/a"), headers));
    EXPECT_EQ(server_.requests("/b").at(0).header("Authorization"), "secret");
    EXPECT_FALSE(other.requests().at(0).hasHeader("Authorization"));
    EXPECT_FALSE(other.requests().at(0).hasHeader("Cookie"));
    EXPECT_EQ(other.requests().at(0).header("If-None-Match"), "\"a\"");
}

TEST_F(HostileServer, MaySendNoAddressAtAll)
{
    server_.on("/empty", Reply{.status = 302, .headers = {{"Location", ""}}, .body = "here"});
    EXPECT_FALSE(browse(server_.url("/empty")));
    EXPECT_EQ(body_, "here") << "a complete answer, though no success";
    server_.on("/odd", Reply::redirect("http://"));
    EXPECT_FALSE(browse(server_.url("/odd")));
    server_.on("/evil", Reply{.raw = std::string("HTTP/1.1 302 Found\r\nLocation: /a\x01"
                                                 "b\r\nContent-Length: 0\r\n\r\n")});
    EXPECT_FALSE(browse(server_.url("/evil")));
    EXPECT_EQ(server_.requests().size(), 3U);
}

TEST_F(HostileServer, NeedsNoEndOfARedirectsBody)
{
    server_.on("/a",
               Reply{.status = 302, .headers = {{"Location", "/end"}}, .body = "x", .chunked = true, .endless = true});
    server_.on("/end", Reply{.body = "end"});
    EXPECT_TRUE(browse(server_.url("/a")));
    EXPECT_EQ(body_, "end");
}

// ---- Sizes ---------------------------------------------------------------------------------------

TEST_F(HostileServer, GetsNoMoreThanALimitedText)
{
    server_.on("/full", Reply{.body = std::string(8 * mebi, 'x')});
    EXPECT_TRUE(browse(server_.url("/full")));
    EXPECT_EQ(body_.size(), 8 * mebi);
    server_.on("/more", Reply{.body = std::string(8 * mebi + 1, 'x'), .chunked = true, .block = mebi});
    server_.on("/claim", Reply{.body = "x", .length = "8388609", .ending = Reply::Ending::hang});
    server_.on("/endless", Reply{.body = "on and on", .withLength = false, .endless = true});
    server_.on("/error", Reply{.status = 404, .body = "on and on", .withLength = false, .endless = true});
    for (const char* const path : {"/more", "/claim", "/endless", "/error"}) {
        EXPECT_FALSE(browse(server_.url(path))) << path;
        EXPECT_EQ(body_, "") << path;
    }
}

TEST_F(HostileServer, GetsNoMoreOfAPackedText)
{
    limit([](auto& limits) { limits.textBytes = 20; });
    // 24 bytes from 29: the limit is for what is unpacked.
    const std::string packed(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x48\xcd\xc9\xc9\x57\xc8\x40\x27\xb9\x00\x00\x88\x59\x0b\x18\x00"
        "\x00\x00",
        29);
    server_.on("/text", Reply{.headers = {{"Content-Encoding", "gzip"}}, .body = packed, .chunked = true});
    EXPECT_FALSE(browse(server_.url("/text")));
    EXPECT_EQ(body_, "");
}

TEST_F(HostileServer, GetsNoMoreThanALimitedSmallFile)
{
    limit([](auto& limits) { limits.shortFormBytes = 100000; });
    server_.on("/full", Reply{.body = std::string(100000, 'x')});
    server_.on("/more", Reply{.body = std::string(100001, 'x'), .chunked = true});
    server_.on("/claim", Reply{.body = "x", .length = "100001", .ending = Reply::Ending::hang});
    server_.on("/endless", Reply{.body = "on and on", .withLength = false, .endless = true});
    std::string reason;
    EXPECT_TRUE(Curl::get().download_to_location(server_.url("/full"), target(), reason));
    for (const char* const path : {"/more", "/claim", "/endless"}) {
        EXPECT_FALSE(Curl::get().download_to_location(server_.url(path), target(), reason)) << path;
        EXPECT_THAT(reason, HasSubstr("larger")) << path;
    }
    EXPECT_EQ(test::readFile(target()).size(), 100000U);
    EXPECT_THAT(strayFiles(), ElementsAre("target"));
}

// Nothing in the header reveals that the body is endless.
TEST_F(HostileServer, DoesNotFillTheDisk)
{
    server_.on("/endless", Reply{.body = std::string(100000, 'x'), .withLength = false, .endless = true});
    server_.on("/chunks", Reply{.body = std::string(100000, 'x'), .chunked = true, .endless = true});
    test::writeFile(target(), "old");
    const test::SmallDisk disk(mebi, folder());
    for (const char* const path : {"/endless", "/chunks"}) {
        const Outcome outcome = download(server_.url(path));
        EXPECT_FALSE(outcome.succeeded) << path;
        EXPECT_EQ(outcome.code, test::writeError) << path;
        EXPECT_THAT(outcome.reason, HasSubstr("Too little space is left on the disk")) << path;
    }
    EXPECT_EQ(test::readFile(target()), "old");
    EXPECT_THAT(strayFiles(), ElementsAre("target"));
}

TEST_F(HostileServer, DoesNotFillTheDiskWithTemporaryFiles)
{
    server_.on("/endless", Reply{.body = std::string(100000, 'x'), .withLength = false, .endless = true});
    const fileString temporary = folder() / U"temp";
    const test::SmallDisk disk(mebi, temporary);
    EXPECT_TRUE(Curl::get().download(server_.url("/endless")).empty());
    EXPECT_THAT(test::listFolder(temporary), IsEmpty());
}

TEST_F(HostileServer, HasTheLimitsThatAreDocumented)
{
    const Velk::detail::TransferLimits limits = Velk::detail::transferLimits();
    EXPECT_EQ(limits.textBytes, 8 * mebi);
    EXPECT_EQ(limits.shortFormBytes, 64 * mebi);
    EXPECT_EQ(Velk::detail::diskReserve, 256 * mebi);
    EXPECT_EQ(limits.headerBytes, 256 * 1024U);
    EXPECT_EQ(limits.silence, milliseconds(60000));
    EXPECT_EQ(limits.total, milliseconds(120000));
    EXPECT_EQ(limits.header, milliseconds(30000));
    EXPECT_EQ(limits.unreachable, milliseconds(30000));
    EXPECT_LE(limits.connect, milliseconds(15000));
    EXPECT_LE(limits.tick, milliseconds(500));
    EXPECT_GE(limits.tick * 600, milliseconds(120000)) << "the callers' stall rule means minutes";
}

TEST_F(HostileServer, GetsNoMoreThanALimitedHeader)
{
    const std::string line = "X-Filler: " + std::string(1000, 'x') + "\r\n";
    const auto header = [&](int lines) {
        std::string text = "HTTP/1.1 200 OK\r\n";
        for (int i = 0; i < lines; ++i)
            text += line;
        return text + "Content-Length: 0\r\n\r\n";
    };
    server_.on("/large", Reply{.raw = header(250)});
    EXPECT_TRUE(askHeader(server_.url("/large")));
    EXPECT_EQ(header_.size(), header(250).size());
    server_.on("/larger", Reply{.raw = header(260), .ending = Reply::Ending::hang});
    EXPECT_FALSE(askHeader(server_.url("/larger")));
    EXPECT_EQ(header_, "");
    EXPECT_THAT(download(server_.url("/larger")).reason, HasSubstr("header"));
    server_.on("/interim", Reply{.raw =
                                     [&] {
                                         std::string text;
                                         for (int i = 0; i < 300; ++i)
                                             text += "HTTP/1.1 103 Early Hints\r\n" + line + "\r\n";
                                         return text;
                                     }(),
                                 .ending = Reply::Ending::hang});
    EXPECT_FALSE(askHeader(server_.url("/interim")));
}

// ---- Time ----------------------------------------------------------------------------------------

TEST_F(HostileServer, MayNotKeepSilentForEver)
{
    limit([](auto& limits) {
        limits.silence = milliseconds(150);
        limits.header = milliseconds(150);
        limits.tick = milliseconds(10);
    });
    server_.on("/silent", Reply::never());
    server_.on("/half", Reply{.body = "abcdef", .cutAfter = 3, .ending = Reply::Ending::hang});
    for (const char* const path : {"/silent", "/half"}) {
        EXPECT_FALSE(browse(server_.url(path)));
        EXPECT_EQ(body_, "");
        EXPECT_EQ(download(server_.url(path)).code, test::timedOut);
        EXPECT_TRUE(Curl::get().download(server_.url(path)).empty());
        std::string reason;
        EXPECT_FALSE(Curl::get().download_to_location(server_.url(path), target(), reason));
        EXPECT_NE(reason, "");
    }
    EXPECT_FALSE(askHeader(server_.url("/silent")));
    EXPECT_THAT(strayFiles(), IsEmpty());
    server_.on("/fine", Reply{});
    EXPECT_TRUE(browse(server_.url("/fine"))) << "a server that can be reached is asked again";
}

// Bytes keep coming at the test's pace, but the body never ends.
TEST_F(HostileServer, MayNotDripForEver)
{
    Gate gate;
    gate.openForGood();
    server_.on("/drip", Reply{.body = "x", .chunked = true, .endless = true, .block = 1, .beforeBlock = gate});
    server_.on("/headers", Reply{.raw = "HTTP/1.1 200 OK\r\nA: b\r\n", .ending = Reply::Ending::hang});
    limit([](auto& limits) {
        limits.total = milliseconds(200);
        limits.header = milliseconds(200);
        limits.tick = milliseconds(5);
        limits.textBytes = UINT64_MAX;
        limits.shortFormBytes = UINT64_MAX;
        limits.slowest = UINT64_MAX;
    });
    EXPECT_FALSE(browse(server_.url("/drip")));
    EXPECT_EQ(download(server_.url("/drip")).code, test::timedOut);
    EXPECT_TRUE(Curl::get().download(server_.url("/drip")).empty());
    EXPECT_FALSE(askHeader(server_.url("/headers")));
}

// The body stalls until another transfer, begun later, has reached the time-out that both have; the first one has
// a second more for each byte that came before.
TEST_F(HostileServer, MayTakeLongerForALargeFileThatKeepsComing)
{
    limit([](auto& limits) {
        limits.total = milliseconds(2000);
        limits.tick = milliseconds(20);
        limits.slowest = 1;
    });
    Gate gate;
    gate.open();
    server_.on("/a", Reply{.body = std::string(2000, 'x'), .block = 1000, .beforeBlock = gate});
    server_.on("/silent", Reply::never());
    test::Thread clock([&] {
        gate.waitForArrivals(2);
        std::string text;
        EXPECT_FALSE(Curl::get().browseURL(server_.url("/silent"), {}, text, true, 0));
        gate.open();
    });
    EXPECT_FALSE(Curl::get().download(server_.url("/a")).empty());
    clock.join();
}

TEST_F(HostileServer, MayNotKeepAConnectionFromStanding)
{
    limit([](auto& limits) { limits.connect = milliseconds(100); });
    const test::DeafPort deaf;
    const Outcome outcome = download(deaf.url());
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.code, test::timedOut);
    EXPECT_FALSE(browse(deaf.url()));
    EXPECT_FALSE(askHeader(deaf.url()));
}

// ---- What follows a fault ------------------------------------------------------------------------

TEST_F(HostileServer, DoesNotSpoilTheNextTransfer)
{
    server_.on("/reset", Reply::resetAtOnce());
    server_.on("/cut", Reply{.body = "abcdef", .cutAfter = 3});
    server_.on("/more", Reply{.raw = "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nxHTTP/1.1 200 OK\r\n"
                                     "Content-Length: 4\r\n\r\nevil"});
    server_.on("/fine", Reply{.body = "fine"});
    for (const char* const path : {"/reset", "/cut", "/more"}) {
        static_cast<void>(browse(server_.url(path)));
        EXPECT_TRUE(browse(server_.url("/fine"))) << path;
        EXPECT_EQ(body_, "fine") << path;
    }
}

TEST_F(HostileServer, MayCloseAConnectionThatIsKept)
{
    server_.on("/a", Reply{.body = "a", .ending = Reply::Ending::close});
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(browse(server_.url("/a")));
    EXPECT_EQ(server_.connections(), 5U);
}

TEST_F(HostileServer, MayGoAway)
{
    server_.on("/a", Reply{.body = "a"});
    EXPECT_TRUE(browse(server_.url("/a")));
    server_.stop();
    EXPECT_FALSE(browse(server_.url("/a")));
    EXPECT_EQ(download(server_.url("/a")).code, test::couldNotConnect);
}

// ---- Passwords in addresses ----------------------------------------------------------------------

TEST_F(HostileServer, AReasonHoldsNoPasswordOfARedirect)
{
    server_.on("/ftp", Reply::redirect("ftp://user:secret@host/file"));
    const Outcome outcome = download(server_.url("/ftp"));
    EXPECT_THAT(outcome.reason, testing::EndsWith(": ftp://host/file"));
    EXPECT_THAT(outcome.reason, testing::Not(HasSubstr("secret")));
}

TEST_F(HostileServer, APasswordIsSentAndNotShown)
{
    server_.on("/a", Reply{.status = 401});
    std::string url = server_.url("/a");
    url.insert(url.find("//") + 2, "user:secret@");
    EXPECT_EQ(download(url).reason, "HTTP status 401");
    ASSERT_EQ(server_.requests("/a").size(), 1U);
    EXPECT_EQ(server_.requests("/a").front().header("Authorization"), "Basic dXNlcjpzZWNyZXQ=");
    const test::RefusingPort refusing;
    url = refusing.url("/a");
    url.insert(url.find("//") + 2, "user:secret@");
    EXPECT_THAT(download(url).reason, testing::AllOf(HasSubstr("127.0.0.1"), testing::Not(HasSubstr("secret"))));
}

}  // namespace
