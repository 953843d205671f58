#include <VelkCommon/Network/Curl.h>
#include <VelkCommon/Network/detail/ProxyChoice.h>

#include "NetworkTest.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace {

using test::Reply;
using testing::ElementsAre;
using testing::IsEmpty;

/// The proxy that the settings of the system name is a server of this test.
class CurlProxy : public test::NetworkTest
{
protected:
    CurlProxy()
    {
        proxy_ = server_.url("");
        asked_.clear();
        Velk::detail::setProxySource([](const std::string& server, const std::function<bool()>&) {
            asked_.push_back(server);
            return proxy_;
        });
    }
    ~CurlProxy() override
    {
        Velk::detail::setProxySource(nullptr);
        for (const char* const name : variables)
            qunsetenv(name);
    }

    static constexpr const char* variables[] = {"http_proxy",  "https_proxy", "all_proxy", "no_proxy",
                                                "HTTPS_PROXY", "ALL_PROXY",   "NO_PROXY"};
    static inline std::string proxy_;
    static inline std::vector<std::string> asked_;
};

TEST_F(CurlProxy, IsThatOfTheSystem)
{
    server_.on("/a", Reply{.body = "by proxy"});
    EXPECT_TRUE(browse("http://user:password@content.example/a?b=c"));
    EXPECT_EQ(body_, "by proxy");
    EXPECT_EQ(server_.requests().at(0).target, "http://content.example/a?b=c");
    EXPECT_THAT(asked_, ElementsAre("http://content.example:80")) << "the settings learn no more than the server";
}

TEST_F(CurlProxy, IsATunnelForHttps)
{
    server_.otherwise([](const test::SeenRequest&) { return Reply{.status = 407}; });
    EXPECT_FALSE(browse("https://content.example/a"));
    EXPECT_EQ(server_.requests().at(0).method, "CONNECT");
    EXPECT_EQ(server_.requests().at(0).target, "content.example:443");
    EXPECT_EQ(server_.requests().at(0).header("Proxy-Authorization"), "");
}

TEST_F(CurlProxy, IsSparedWhereTheSystemNamesNone)
{
    proxy_.clear();
    server_.on("/a", Reply{.body = "direct"});
    EXPECT_TRUE(browse(server_.url("/a")));
    EXPECT_EQ(server_.requests().at(0).target, "/a");
}

TEST_F(CurlProxy, IsThatOfTheEnvironmentWhereOneVariableIsSet)
{
    proxy_ = "http://127.0.0.1:1";
    server_.on("/a", Reply{.body = "direct"});
    for (const char* const name : variables) {
        qputenv(name, std::string_view(name) == "no_proxy" || std::string_view(name) == "NO_PROXY"
                          ? QByteArray("*")
                          : QByteArray::fromStdString(server_.url("")));
        EXPECT_TRUE(browse(server_.url("/a"))) << name;
        qunsetenv(name);
    }
    EXPECT_THAT(asked_, IsEmpty());
}

TEST_F(CurlProxy, IsAskedForAgainWhereARedirectLeadsToAnotherServer)
{
    server_.on("/a", Reply::redirect("http://other.example:81/b"));
    server_.on("/b", Reply{.body = "there"});
    EXPECT_TRUE(browse("http://content.example/a"));
    EXPECT_EQ(body_, "there");
    EXPECT_THAT(asked_, ElementsAre("http://content.example:80", "http://other.example:81"));
}

TEST_F(CurlProxy, ThatCannotBeReachedIsWhyATransferFails)
{
    const test::RefusingPort refusing;
    proxy_ = refusing.url("");
    const test::Outcome outcome = download("http://content.example/a");
    EXPECT_EQ(outcome.code, test::couldNotConnect) << outcome.reason << ": nobody asks for the server's own address";
}

// What the system takes long for can be ended like all of a transfer.
TEST_F(CurlProxy, IsNotWaitedForByATransferThatIsToEnd)
{
    Velk::detail::setProxySource([](const std::string& server, const std::function<bool()>& goOn) {
        asked_.push_back(server);
        while (goOn()) {
        }
        return proxy_;
    });
    std::stop_source stop;
    stop.request_stop();
    {
        const Curl::Stoppable stoppable(stop.get_token());
        EXPECT_EQ(download("http://content.example/a").code, test::aborted);
    }
    limit([](auto& limits) { limits.tick = limits.tick.zero(); });
    const auto end = [](void*, double, double, double, double) { return 1; };
    EXPECT_EQ(download("http://content.example/a", {}, nullptr, end).code, test::aborted);
    EXPECT_EQ(asked_.size(), 2U);
    EXPECT_THAT(server_.requests(), IsEmpty());
}

}  // namespace
