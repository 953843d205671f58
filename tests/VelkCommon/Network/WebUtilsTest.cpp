#include <VelkCommon/Network/WebUtils.h>

#include "NetworkTest.h"

#include <clocale>
#include <sstream>
#include <utility>

namespace {

using WebUtils::HeaderNameCompare;
using Headers = std::map<std::string, std::vector<std::string>, HeaderNameCompare>;

// "name=[value][value] name=[value]", in the order of the map.
std::string described(const Headers& headers)
{
    std::ostringstream out;
    for (const auto& [name, values] : headers) {
        out << (out.tellp() > 0 ? " " : "") << name << "=";
        for (const std::string& value : values)
            out << "[" << value << "]";
    }
    return out.str();
}

std::string parsed(const std::string& block)
{
    Headers headers = {{"left over", {"from before"}}};
    WebUtils::parseReturnHeader(block, headers);
    return described(headers);
}

struct HeaderCase
{
    const char* name;
    std::string block;
    const char* headers;
};

void PrintTo(const HeaderCase& row, std::ostream* out)
{
    *out << testing::PrintToString(row.block);
}

const HeaderCase headerCases[] = {
    {"Usual", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nETag: \"a\"\r\n\r\n", "Content-Length=[5] ETag=[\"a\"]"},
    {"Http2", "HTTP/2 200 \r\netag: W/\"a\"\r\n\r\n", "etag=[W/\"a\"]"},
    {"Empty", "", ""},
    {"StatusLineAlone", "HTTP/1.1 304 Not Modified\r\n\r\n", ""},
    {"StatusLineWithColon", "HTTP/1.1 200 OK: fine\r\nA: b\r\n\r\n", "A=[b]"},
    {"NoStatusLine", "A: b\r\n", "A=[b]"},
    // Line ends
    {"LineFeeds", "HTTP/1.1 200 OK\nA: b\nC: d\n\n", "A=[b] C=[d]"},
    {"MixedLineEnds", "A: b\nC: d\r\nE: f", "A=[b] C=[d] E=[f]"},
    {"NoLastLineEnd", "A: b", "A=[b]"},
    {"CarriageReturnWithin", "A: b\rC: d\r\n", "A=[b\rC: d]"},
    // Several
    {"SeveralValuesInOrder", "A: 3\r\nB: x\r\nA: 1\r\nA: 2\r\n", "A=[3][1][2] B=[x]"},
    {"NamesInAnyCase", "ETag: 1\r\netag: 2\r\nETAG: 3\r\n", "ETag=[1][2][3]"},
    {"SameValueTwice", "A: 1\r\nA: 1\r\n", "A=[1][1]"},
    {"SeveralBlocks", "HTTP/1.1 302 Found\r\nA: 1\r\n\r\nHTTP/1.1 200 OK\r\nA: 2\r\n\r\n", "A=[1][2]"},
    // Values
    {"BlanksAroundValues", "A: \t b c \t\r\n", "A=[b c]"},
    {"NoBlank", "A:b\r\n", "A=[b]"},
    {"NoValue", "A:\r\nB: \r\n", "A=[] B=[]"},
    {"ColonsInValues", "Location: http://a:1/b?c=d:e\r\n", "Location=[http://a:1/b?c=d:e]"},
    {"OddBytes", "A: \xC3\xBC\xFF\x01\r\n", "A=[\xC3\xBC\xFF\x01]"},
    // Folded
    {"FoldedWithBlank", "A: b\r\n c\r\nD: e\r\n", "A=[b c] D=[e]"},
    {"FoldedWithTab", "A: b\r\n\t  c  \r\n\td\r\n", "A=[b c d]"},
    {"FoldedAfterNothing", "A:\r\n b\r\n", "A=[b]"},
    {"FoldOfBlanksOnly", "A: b\r\n  \r\nC: d\r\n", "A=[b] C=[d]"},
    {"FoldedColon", "A: b\r\n C: d\r\n", "A=[b C: d]"},
    {"FoldOfTheSecondValue", "A: b\r\nA: c\r\n d\r\n", "A=[b][c d]"},
    {"FoldWithoutHeader", " a: b\r\nC: d\r\n", "C=[d]"},
    {"FoldOfASkippedLine", "A: b\r\nnothing\r\n c\r\n", "A=[b]"},
    // Lines that are not headers
    {"NoColon", "nothing\r\nA: b\r\n", "A=[b]"},
    {"NoName", ": a\r\n\t: b\r\nA: b\r\n", "A=[b]"},
    {"BlankName", "A: b\r\n\r\n", "A=[b]"},
    {"BlanksAroundNames", "ETag : \"a\"\r\n", "ETag=[\"a\"]"},
};

class ParseReturnHeader : public testing::TestWithParam<HeaderCase>
{};

TEST_P(ParseReturnHeader, GivesNamesAndValues)
{
    EXPECT_EQ(parsed(GetParam().block), GetParam().headers);
}

INSTANTIATE_TEST_SUITE_P(Headers, ParseReturnHeader, testing::ValuesIn(headerCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ParseReturnHeaderTest, FindsNamesInAnyCase)
{
    Headers headers;
    WebUtils::parseReturnHeader("content-length: 1\r\nETAG: \"x\"\r\nContent-Length: 2\r\n\r\n", headers);
    EXPECT_EQ(headers.at("Content-Length").back(), "2");
    EXPECT_EQ(headers.at("ETag").back(), "\"x\"");
    EXPECT_EQ(headers.count("ETags"), 0U);
}

TEST(ParseReturnHeaderTest, KeepsNulBytes)
{
    Headers headers;
    WebUtils::parseReturnHeader(std::string("A: b\0c\r\n", 8), headers);
    EXPECT_EQ(headers.at("A").back(), std::string("b\0c", 3));
}

TEST(ParseReturnHeaderTest, TakesAMillionLines)
{
    std::string block;
    for (int i = 0; i < 1000000; ++i)
        block += i % 2 == 0 ? "A: b\r\n" : " c\r\n";
    Headers headers;
    WebUtils::parseReturnHeader(block, headers);
    EXPECT_EQ(headers.at("a").size(), 500000U);
    EXPECT_EQ(headers.at("a").back(), "b c");
}

TEST(HeaderNameCompareTest, OrdersNamesWhateverTheirCase)
{
    const HeaderNameCompare before;
    EXPECT_FALSE(before("ETag", "etag"));
    EXPECT_FALSE(before("etag", "ETag"));
    EXPECT_TRUE(before("a", "B"));
    EXPECT_TRUE(before("A", "b"));
    EXPECT_FALSE(before("B", "a"));
    EXPECT_TRUE(before("", "a"));
    EXPECT_FALSE(before("", ""));
    EXPECT_TRUE(before("content", "Content-Length"));
    // Only letters have a case: "[" stands between upper and lower case letters, "@" before "A".
    EXPECT_NE(before("[", "a"), before("a", "["));
    EXPECT_NE(before("@", "`"), before("`", "@"));
    EXPECT_NE(before("[", "{"), before("{", "["));
}

TEST(HeaderNameCompareTest, IsAStrictWeakOrder)
{
    const HeaderNameCompare before;
    std::vector<std::string> names = {""};
    for (const char first : {'A', 'a', 'Z', 'z', '_', '[', '-', '\x7F', '\x80', '\xE4', '\xC4'})
        for (const char second : {'B', 'b', '`', '\xFF'})
            names.push_back({first, second});
    const auto same = [&](const std::string& a, const std::string& b) { return !before(a, b) && !before(b, a); };
    for (const std::string& a : names) {
        EXPECT_FALSE(before(a, a));
        for (const std::string& b : names) {
            EXPECT_FALSE(before(a, b) && before(b, a));
            for (const std::string& c : names) {
                EXPECT_TRUE(!before(a, b) || !before(b, c) || before(a, c));
                EXPECT_TRUE(!same(a, b) || !same(b, c) || same(a, c));
            }
        }
    }
}

TEST(HeaderNameCompareTest, KnowsNoLocale)
{
    const HeaderNameCompare before;
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // In Latin-1 these are the two cases of one letter.
    for (const char* const locale : {"de_DE.ISO-8859-1", "en_US.ISO-8859-1", "C.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        EXPECT_NE(before("\xC4", "\xE4"), before("\xE4", "\xC4"));
        EXPECT_FALSE(before("I", "i") || before("i", "I"));
    }
    std::setlocale(LC_ALL, old.c_str());
}

// ---- Redirects -----------------------------------------------------------------------------------

using GetUrlAfterRedirects = test::NetworkTest;
using test::Reply;
using WebUtils::getUrlAfterRedirects;

TEST_F(GetUrlAfterRedirects, IsTheAddressItselfWithoutRedirect)
{
    server_.on("/api", Reply{.body = "x"});
    for (const std::string& address : {server_.url("/api"), server_.url("/api?key=a b&x="), server_.url("/api#part")})
        EXPECT_EQ(getUrlAfterRedirects(address), address);
    EXPECT_EQ(server_.requests().front().method, "HEAD");
}

TEST_F(GetUrlAfterRedirects, KeepsAnAddressWithoutPath)
{
    server_.on("/", Reply{});
    EXPECT_EQ(getUrlAfterRedirects(server_.url("")), server_.url(""));
    EXPECT_EQ(getUrlAfterRedirects(server_.url("?a=b")), server_.url("?a=b"));
    EXPECT_EQ(server_.requests().back().target, "/?a=b");
}

TEST_F(GetUrlAfterRedirects, FollowsEveryKindOfRedirect)
{
    server_.on("/end", Reply{});
    for (const int status : {301, 302, 303, 307, 308}) {
        server_.on("/start", Reply::redirect(server_.url("/end?service=1"), status));
        EXPECT_EQ(getUrlAfterRedirects(server_.url("/start")), server_.url("/end?service=1")) << status;
    }
}

TEST_F(GetUrlAfterRedirects, ResolvesRelativeAddresses)
{
    server_.on("/a/start", Reply::redirect("../b/next?x=y"));
    server_.on("/b/next", Reply::redirect("/end?q=1"));
    server_.on("/end", Reply::redirect("//127.0.0.1:" + std::to_string(server_.port()) + "/last"));
    server_.on("/last", Reply{});
    EXPECT_EQ(getUrlAfterRedirects(server_.url("/a/start")), server_.url("/last"));
}

TEST_F(GetUrlAfterRedirects, MakesAnOddLocationLegal)
{
    server_.on("/start", Reply::redirect("/K\xC3\xBC"
                                         "che 2?a=\"b\""));
    server_.on("/K%C3%BCche%202", Reply{});
    EXPECT_EQ(getUrlAfterRedirects(server_.url("/start")), server_.url("/K%C3%BCche%202?a=%22b%22"));
}

TEST_F(GetUrlAfterRedirects, TakesAnyEndThatAnswers)
{
    for (const int status : {200, 204, 304, 400, 403, 404, 500, 503}) {
        server_.on("/end", Reply{.status = status});
        server_.on("/start", Reply::redirect("/end"));
        EXPECT_EQ(getUrlAfterRedirects(server_.url("/start")), server_.url("/end")) << status;
    }
    server_.on("/odd", Reply{.status = 302});
    EXPECT_EQ(getUrlAfterRedirects(server_.url("/odd")), server_.url("/odd")) << "a redirect to nowhere";
}

TEST_F(GetUrlAfterRedirects, AsksByGetWhereHeadIsRefused)
{
    for (const int status : {400, 403, 404, 405, 501}) {
        server_.forgetRequests();
        server_.onMethod("HEAD", "/start", Reply{.status = status});
        server_.onMethod("GET", "/start", Reply::redirect("/end?a=b"));
        server_.on("/end", Reply{.body = "body"});
        EXPECT_EQ(getUrlAfterRedirects(server_.url("/start")), server_.url("/end?a=b"));
        EXPECT_EQ(server_.requests("/start").size(), 2U);
    }
}

TEST_F(GetUrlAfterRedirects, AsksByGetWhereHeadIsNotAnswered)
{
    server_.onMethod("HEAD", "/start", Reply{.raw = "", .ending = Reply::Ending::close});
    server_.onMethod("GET", "/start", Reply::redirect("/end?a=b"));
    server_.on("/end", Reply{.body = "body"});
    EXPECT_EQ(getUrlAfterRedirects(server_.url("/start")), server_.url("/end?a=b"));
}

TEST_F(GetUrlAfterRedirects, NeedsNoEndOfTheBodyByGet)
{
    server_.onMethod("HEAD", "/start", Reply{.status = 405});
    server_.onMethod("GET", "/start", Reply{.body = "on and on", .withLength = false, .endless = true});
    EXPECT_EQ(getUrlAfterRedirects(server_.url("/start")), server_.url("/start"));
}

TEST_F(GetUrlAfterRedirects, IsEmptyWhenTheEndCannotBeReached)
{
    const test::RefusingPort refusing;
    EXPECT_EQ(getUrlAfterRedirects(refusing.url()), "");
    EXPECT_EQ(getUrlAfterRedirects(""), "");
    EXPECT_EQ(getUrlAfterRedirects("no address"), "");
    EXPECT_EQ(getUrlAfterRedirects("ftp://127.0.0.1/"), "");
    server_.on("/start", Reply::redirect(refusing.url()));
    EXPECT_EQ(getUrlAfterRedirects(server_.url("/start")), "");
    server_.on("/file", Reply::redirect("file:///etc/passwd"));
    EXPECT_EQ(getUrlAfterRedirects(server_.url("/file")), "");
    server_.on("/loop", Reply::redirect("/loop"));
    EXPECT_EQ(getUrlAfterRedirects(server_.url("/loop")), "");
    server_.on("/reset", Reply::resetAtOnce());
    EXPECT_EQ(getUrlAfterRedirects(server_.url("/reset")), "");
}

// ---- withoutUserInfo() ---------------------------------------------------------------------------

TEST(WithoutUserInfo, TakesNamesAndPasswordsOutOfAddresses)
{
    const std::pair<const char*, const char*> table[] = {
        {"https://user:secret@host/a?b=c#d", "https://host/a?b=c#d"},
        {"http://user@host", "http://host"},
        {"HTTPS://User:Secret@Host:8080/", "HTTPS://Host:8080/"},
        {"https://a@b:c@d:e@host/", "https://host/"},
        {"https://user:se cr\"et\\<>@host/", "https://host/"},
        {"https://user:%40%2F@host/", "https://host/"},
        {"https://user:s\xC3\xA4\xE4@host/", "https://host/"},
        {"https://:@host/", "https://host/"},
        {"https://@host/", "https://host/"},
        {"https://user:secret@", "https://"},
        {"https://user:secret@/a", "https:///a"},
        {"https://user:secret@[::1]:80/", "https://[::1]:80/"},
        {"https://user:secret@host?a@b", "https://host?a@b"},
        {"https://user:secret@host#a@b", "https://host#a@b"},
        {"https:////user:secret@host/", "https:////host/"},
        {"ftp://user:secret@host/", "ftp://host/"},
        {"svn+ssh://user@host/", "svn+ssh://host/"},
        // No host has such a port, so these are passwords with what should end them.
        {"https://user:sec/ret@host/", "https://host/"},
        {"https://user:sec?ret@host/", "https://host/"},
        {"https://user:pass#word/@host/ and a@b", "https://host/ and a@b"},
    };
    for (const auto& [text, expected] : table)
        EXPECT_EQ(WebUtils::withoutUserInfo(text), expected) << text;
}

TEST(WithoutUserInfo, FindsAllAddressesOfAText)
{
    EXPECT_EQ(WebUtils::withoutUserInfo("from http://a:b@c/d to <https://e:f@g/h>, not http://i/j or k@l:\nm@n"),
              "from http://c/d to <https://g/h>, not http://i/j or k@l:\nm@n");
    EXPECT_EQ(WebUtils::withoutUserInfo("http://a@http://b@c"), "http://http://c");
    EXPECT_EQ(WebUtils::withoutUserInfo("http://host\nuser@host"), "http://host\nuser@host");
}

TEST(WithoutUserInfo, LeavesAllElse)
{
    for (const char* const text :
         {"", "@", "://", "a://", "no address, but a@b", "http://host/a@b", "http://host:80/a@b:c/d@e",
          "http://host?user:secret@host", "http://[::1]/a@b", "http://[::1]:80/a@b", "http://host", "http://",
          "mailto:user@host", "C:/folder@home/a", "C://folder@home/a", "http:/a@b", "/folder:/a@b", "user:secret@host"})
        EXPECT_EQ(WebUtils::withoutUserInfo(text), text);
    const std::string zeros("http://a:b@c/\0/d@e", 18);
    EXPECT_EQ(WebUtils::withoutUserInfo(zeros), std::string("http://c/\0/d@e", 14));
}

// Looking through the rest of the word for each of the addresses would take minutes.
TEST(WithoutUserInfo, TakesLinearTime)
{
    std::string text;
    for (int i = 0; i < 300'000; ++i)
        text += "aa://b:c/";
    EXPECT_EQ(WebUtils::withoutUserInfo(text), text);
    EXPECT_EQ(WebUtils::withoutUserInfo(text + "@d"), "aa://d");
}

}  // namespace
