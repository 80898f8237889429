// The HTTP client: encoding and the query, GET and POST against the fake server, the reply in
// memory or in a file, the limits, the hostile server modes and abandoning a request.
#include "tvlib/hiscore/TSimpleHttp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/hiscore/FakeHiscoreServer.h"
#include "tests/hiscore/HttpTestHelpers.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/hiscore/THttpRequest.h"

namespace {

// Each test gets a fresh temporary folder for the log, a fake server that has already started, and
// a client whose two timeouts are 2000 and 3000; a failed Start stops the test in SetUp.
class HttpClient : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is pointed at the test's own folder before anything runs, so tests can read what
    // this run wrote from dir / "logfile.txt".
    SetLogDirectory(dir.Path().c_str());
    ASSERT_TRUE(server.Start());
    http.SetTimeouts(2000, 3000);
  }
  void TearDown() override {
    // Init with no address abandons any request still in flight, as
    // AbandoningARequestInFlightEndsItsWorker shows; the wait then checks that no worker thread
    // outlives the test and reaches the next test's server or folder.
    http.Init(nullptr, false, nullptr);
    EXPECT_TRUE(WaitForHttpWorkers(5000));
  }
  TTempDir dir;
  // The key string is the same as kHiscoreKey in ServiceFixture.h.
  TFakeHiscoreServer server{"Hw7pKd2RtXbQ"};
  TSimpleHttp http;
};

}  // namespace

// Letters, digits and ~*-_.!'() pass through unchanged. Every other byte becomes %XX in upper-case
// hex, one escape per byte, so the two UTF-8 bytes of é give %C3%A9. For example, "a b&c=d"
// becomes a%20b%26c%3Dd, with space 0x20, & 0x26 and = 0x3D.
TEST(UrlEncode, EncodesReservedControlAndHighBytesOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"a b&c=d", "a%20b%26c%3Dd"},
      {"~*-_.!'()azAZ09", "~*-_.!'()azAZ09"},
      {"\"#$%+,/:;<>?@[\\]^`{|}",
       "%22%23%24%25%2B%2C%2F%3A%3B%3C%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
      {"line\r\nend\t\x7f", "line%0D%0Aend%09%7F"},
      {"V\xc3\xa9lka", "V%C3%A9lka"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TSimpleHttp::UrlEncode(c.in), c.out) << c.in;
  // A null input gives the empty string, not a crash.
  EXPECT_EQ(TSimpleHttp::UrlEncode(nullptr), "");
}

// The first parameter is joined with "?", or with "&" when the address already has a query. A
// trailing "?" gets no second separator. Each Init drops the earlier parameters. With the POST
// flag the address stays bare, the parameters go to the body, and an empty value is still written
// as "b=".
TEST(SimpleHttp, BuildsTheQueryAfterAnyQueryTheAddressHas) {
  TSimpleHttp http;
  http.Init("http://host/go", false, nullptr);
  http.AddParameter("a", "1 2");
  // Numbers are written in signed decimal, so -7 becomes n=-7.
  http.AddNumberParameter("n", -7);
  EXPECT_EQ(http.GetUrl(), "http://host/go?a=1%202&n=-7");
  http.Init("http://host/go?key=x", false, nullptr);
  http.AddParameter("a", "1");
  EXPECT_EQ(http.GetUrl(), "http://host/go?key=x&a=1");
  http.Init("http://host/go?", false, nullptr);
  http.AddParameter("a", "1");
  EXPECT_EQ(http.GetUrl(), "http://host/go?a=1");
  http.Init("http://host/go", true, nullptr);
  http.AddParameter("a", "&");
  http.AddParameter("b", "");
  EXPECT_EQ(http.GetUrl(), "http://host/go");
  EXPECT_EQ(http.GetBody(), "a=%26&b=");
}

// A client that has never had Init or Send reports failure and a null result, so callers must
// check for null before they read the result.
TEST(SimpleHttp, WithoutARequestFailsAndHasNoResult) {
  TSimpleHttp http;
  EXPECT_EQ(http.GetStatus(), kHttpFailed);
  EXPECT_EQ(http.GetResult(), nullptr);
}

TEST_F(HttpClient, GetsTheReplyWithItsParametersAndAgent) {
  server.SetCannedReply("<hiscore/>");
  http.Init(server.Url().c_str(), false, nullptr);
  http.AddParameter("lang", "en");
  http.AddParameter("name", "Velka & co");
  // Send returns without waiting for the reply. The request runs on a worker, and the test waits
  // up to 5000 for a status other than pending.
  http.Send(0);
  ASSERT_EQ(WaitForStatus(http, 5000), kHttpComplete);
  EXPECT_STREQ(http.GetResult(), "<hiscore/>");
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  // The value "Velka & co" reaches the server as Velka%20%26%20co, because both spaces and the &
  // are escaped.
  EXPECT_EQ(requests[0].target, "/go/hiscore?lang=en&name=Velka%20%26%20co");
  EXPECT_EQ(requests[0].headers["user-agent"], "tvlib");
}

// The service is one server: a redirect on its scheme, host and port is followed, one to
// another host (here "localhost" for the server's "127.0.0.1") or another port is not, and
// the log names hosts and the status, never the address with what its query carries.
TEST_F(HttpClient, FollowsRedirectsOnlyOnTheSameServer) {
  // In redirect mode the first request gets a 3xx to the SetRedirect target, and the request that
  // follows it gets the canned reply. That is why exactly two requests are expected.
  server.SetMode(TFakeHiscoreServer::TMode::kRedirect);
  server.SetCannedReply("<hiscore/>");
  const std::string port = std::to_string(server.Port());
  server.SetRedirect("http://127.0.0.1:" + port + "/moved/here");
  http.Init(server.Url().c_str(), false, nullptr);
  http.Send(0);
  ASSERT_EQ(WaitForStatus(http, 5000), kHttpComplete);
  EXPECT_STREQ(http.GetResult(), "<hiscore/>");
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].target, "/moved/here");

  // Both targets point at the same listening socket as the server, or at a refused port, but
  // differ from the original by host name or by port. Each carries the secret in its query.
  const std::string elsewhere[] = {
      "http://localhost:" + port + "/moved/here?pass=s3cret",
      "http://127.0.0.1:" + std::to_string(TFakeHiscoreServer::RefusedPort()) +
          "/moved/here?pass=s3cret",
  };
  // Two requests already exist, and each refused round adds only the original request, so the
  // count goes 3 and then 4.
  size_t requests = 3;
  for (const std::string& target : elsewhere) {
    SCOPED_TRACE(target);
    SetLogDirectory(dir.Path().c_str());
    server.SetRedirect(target);
    http.Init(server.Url().c_str(), false, nullptr);
    // The secret also travels in the original request's query. The log checks below therefore show
    // that neither that query nor the redirect's path ("/moved") is written out.
    http.AddParameter("pass", "s3cret");
    http.Send(0);
    EXPECT_EQ(WaitForStatus(http, 5000), kHttpFailed);
    EXPECT_EQ(http.GetResult(), nullptr);
    EXPECT_EQ(server.Requests().size(), requests++);  // only the one that was redirected
    const std::string log = ReadWholeFile(dir / "logfile.txt");
    EXPECT_NE(log.find("not following a redirect (status 30"), std::string::npos) << log;
    EXPECT_EQ(log.find("s3cret"), std::string::npos) << log;
    EXPECT_EQ(log.find("/moved"), std::string::npos) << log;
    // The log is its owner's alone.
    EXPECT_EQ(std::filesystem::status(dir / "logfile.txt").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
}

// One host: its scheme and port, or the move from http to https, each on its default port.
TEST(HttpRedirect, StaysOnOneHost) {
  // Host names compare case-insensitively. An explicit default port equals an omitted one. http
  // may move to https only when both use their default ports (80 and 443). Any other port must
  // match exactly. https to http, other schemes and unparsable targets are all refused.
  EXPECT_TRUE(HttpRedirectAllowed("http://a.example/x", "http://A.example:80/y"));
  EXPECT_TRUE(HttpRedirectAllowed("https://a.example:8443/x", "https://a.example:8443/y"));
  EXPECT_TRUE(HttpRedirectAllowed("http://a.example/x", "https://a.example/y"));
  EXPECT_TRUE(HttpRedirectAllowed("HTTP://a.example:80/x", "https://A.EXAMPLE:443/y?z"));
  EXPECT_FALSE(HttpRedirectAllowed("https://a.example/x", "https://a.example:8443/y"));
  // Port 8080 is not http's default, so the move to https on 443 is refused even though the host
  // is the same.
  EXPECT_FALSE(HttpRedirectAllowed("http://a.example:8080/x", "https://a.example/y"));
  EXPECT_FALSE(HttpRedirectAllowed("http://a.example/x", "https://a.example:8443/y"));
  EXPECT_FALSE(HttpRedirectAllowed("http://a.example/x", "https://b.example/y"));
  EXPECT_FALSE(HttpRedirectAllowed("https://a.example/x", "http://a.example/y"));
  EXPECT_FALSE(HttpRedirectAllowed("http://a.example/x", "http://b.example/x"));
  EXPECT_FALSE(HttpRedirectAllowed("http://a.example/x", "ftp://a.example/x"));
  EXPECT_FALSE(HttpRedirectAllowed("http://a.example/x", "not an address"));
}

TEST_F(HttpClient, PostsAForm) {
  server.SetCannedReply("ok");
  // true selects POST: the parameters form the body and the target has no query.
  http.Init(server.Url().c_str(), true, nullptr);
  http.AddParameter("a", "1=2");
  http.AddParameter("b", "x");
  http.Send(0);
  ASSERT_EQ(WaitForStatus(http, 5000), kHttpComplete);
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/go/hiscore");
  // "1=2" is encoded to 1%3D2, so the = inside a value cannot be read as a separator.
  EXPECT_EQ(requests[0].body, "a=1%3D2&b=x");
  EXPECT_EQ(requests[0].headers["content-type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].headers["pragma"], "no-cache");
}

// An empty body still completes, with a non-null empty string. Only failure gives null.
TEST_F(HttpClient, AnEmptyReplyCompletesAsTheEmptyText) {
  server.SetMode(TFakeHiscoreServer::TMode::kEmptyBody);
  http.Init(server.Url().c_str(), false, nullptr);
  http.Send(0);
  ASSERT_EQ(WaitForStatus(http, 5000), kHttpComplete);
  ASSERT_NE(http.GetResult(), nullptr);
  EXPECT_STREQ(http.GetResult(), "");
}

// The client does not judge the HTTP status code: a 500 still ends as kHttpComplete, and its error
// page becomes the result.
TEST_F(HttpClient, AServerErrorStillCompletesWithItsBody) {
  // The page is no reply of the protocol; the service's check rejects it.
  server.SetMode(TFakeHiscoreServer::TMode::kServerError);
  http.Init(server.Url().c_str(), false, nullptr);
  http.Send(0);
  ASSERT_EQ(WaitForStatus(http, 5000), kHttpComplete);
  EXPECT_NE(std::string(http.GetResult()).find("500 Internal Server Error"), std::string::npos);
}

TEST_F(HttpClient, WritesTheReplyToAFile) {
  server.SetCannedReply("saved bytes");
  // Both data folders are the temporary folder, so "user:reply.bin" resolves to dir / "reply.bin",
  // which is read back below.
  SetDataFolders(dir.Path().c_str(), dir.Path().c_str());
  std::string path = dir / "reply.bin";
  http.Init(server.Url().c_str(), false, "user:reply.bin");
  http.Send(0);
  ASSERT_EQ(WaitForStatus(http, 5000), kHttpComplete);
  EXPECT_EQ(ReadWholeFile(path), "saved bytes");
  // An output folder that does not exist is reported at once, with no wait, which shows the file
  // is opened during Send itself.
  http.Init(server.Url().c_str(), false, "user:no/such/folder/reply.bin");
  http.Send(0);
  EXPECT_EQ(http.GetStatus(), kHttpNoOutputFile);
  EXPECT_EQ(http.GetResult(), nullptr);
}

// The server holds each answer for 10000 while the client's timeouts are 500 and 800. Every mode
// must therefore fail on the client's own timeouts, well under the 5000 bound, rather than wait
// for the server.
TEST_F(HttpClient, HostileServersFailWithinTheirTimeouts) {
  struct Case {
    TFakeHiscoreServer::TMode mode;
    const char* name;
  };
  const Case cases[] = {{TFakeHiscoreServer::TMode::kSlow, "slow"},
                        {TFakeHiscoreServer::TMode::kReset, "reset"},
                        {TFakeHiscoreServer::TMode::kEndless, "endless"}};
  server.SetDelayMs(10000);
  http.SetTimeouts(500, 800);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.SetMode(c.mode);
    http.Init(server.Url().c_str(), false, nullptr);
    http.Send(0);
    int status = 0;
    // The wait allows 8000, so a client that hangs shows up as an elapsed time over 5000 rather
    // than as a silent pass.
    long long ms = ElapsedMs([&] { status = WaitForStatus(http, 8000); });
    EXPECT_EQ(status, kHttpFailed);
    EXPECT_EQ(http.GetResult(), nullptr);
    EXPECT_LT(ms, 5000);
  }
  std::string log = ReadWholeFile(dir / "logfile.txt");
  EXPECT_NE(log.find("Error creating connection (InternetOpenUrl) "), std::string::npos);
}

TEST_F(HttpClient, ARefusedPortFails) {
  http.Init(("http://127.0.0.1:" + std::to_string(TFakeHiscoreServer::RefusedPort()) + "/").c_str(),
            false, nullptr);
  http.Send(0);
  EXPECT_EQ(WaitForStatus(http, 5000), kHttpFailed);
}

// The test waits until the server has seen the request, so Init really abandons a request in
// flight. The worker must end in under 2000 even though the server would answer only after 10000.
TEST_F(HttpClient, AbandoningARequestInFlightEndsItsWorker) {
  server.SetMode(TFakeHiscoreServer::TMode::kSlow);
  server.SetDelayMs(10000);
  server.SetCannedReply("late");
  http.Init(server.Url().c_str(), false, nullptr);
  http.Send(0);
  while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The server is still holding its answer, so the status is pending at this point.
  EXPECT_EQ(http.GetStatus(), kHttpPending);
  long long ms = ElapsedMs([&] {
    http.Init(server.Url().c_str(), false, nullptr);
    EXPECT_TRUE(WaitForHttpWorkers(5000));
  });
  EXPECT_LT(ms, 2000);
  EXPECT_EQ(http.GetStatus(), kHttpFailed);  // no request any more
  EXPECT_EQ(http.GetResult(), nullptr);
  {
    // Destroying the client abandons as well.
    TSimpleHttp gone;
    gone.Init(server.Url().c_str(), false, nullptr);
    gone.Send(0);
  }
  EXPECT_TRUE(WaitForHttpWorkers(5000));
}

TEST_F(HttpClient, AReplyOverTheLimitFails) {
  server.SetCannedReply(std::string(kHttpMaxReply + 1, 'x'));
  http.Init(server.Url().c_str(), false, nullptr);
  http.Send(0);
  EXPECT_EQ(WaitForStatus(http, 5000), kHttpFailed);
  server.SetCannedReply(std::string(kHttpMaxReply, 'x'));
  // Send is repeated without a new Init: the address and parameters of the earlier Init still
  // hold.
  http.Send(0);
  ASSERT_EQ(WaitForStatus(http, 5000), kHttpComplete);
  // A reply of exactly kHttpMaxReply bytes is kept in full; one byte more fails the request.
  EXPECT_EQ(std::string(http.GetResult()).size(), kHttpMaxReply);
}

TEST_F(HttpClient, AProxyFromTheEnvironmentIsNotUsedForLoopback) {
  // Both proxies point at a refused port, so the request could complete only by going direct.
  std::string proxy = "http://127.0.0.1:" + std::to_string(TFakeHiscoreServer::RefusedPort());
  setenv("http_proxy", proxy.c_str(), 1);
  setenv("ALL_PROXY", proxy.c_str(), 1);
  server.SetCannedReply("direct");
  http.Init(server.Url().c_str(), false, nullptr);
  http.Send(0);
  int status = WaitForStatus(http, 5000);
  // The variables are cleared before the assertions, so a failing ASSERT cannot leave them set for
  // later tests.
  unsetenv("http_proxy");
  unsetenv("ALL_PROXY");
  ASSERT_EQ(status, kHttpComplete);
  EXPECT_STREQ(http.GetResult(), "direct");
}
