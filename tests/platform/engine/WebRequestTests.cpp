/*
 * Runs real HTTP requests, mostly against a small test server, and checks how they end: success,
 * an HTTP error status, no connection, an abort or a time-out. Send starts a request, and repeated
 * calls of WebRequest::Wait let it make progress until isDone; result, error and text are read
 * after that. The last test awaits a request in a coroutine instead, which also needs engine
 * frames to run.
 */
#include "platform/engine/WebRequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "tests/support/TestHttpServer.h"

namespace {

using Engine::WebRequest;

// Polls until the request ended (the frame loop's wait on sockets, bounded).
void RunUntilDone(const std::shared_ptr<WebRequest>& r) {
    // At most 20000 waits of a millisecond, about 20 seconds. Running out is not reported here, so
    // callers must check the result themselves.
    for (int i = 0; i < 20000 && !r->isDone(); ++i) {
        WebRequest::Wait(0.001f);
    }
}

TEST(WebRequest, PostWithBodyAndHeadersAndEmptyPostWithoutContentType) {
    TestSupport::TestHttpServer server;
    server.SetResponse("echo", "[1,2]");
    auto a =
        WebRequest::Post(server.BaseUrl() + "/echo", "{\"a\":1}", {{"Content-Type", "application/json;charset=utf-8"}});
    auto b = WebRequest::Post(server.BaseUrl() + "/echo", "");
    // Both are under way before the first wait, so this also covers two requests running at once.
    a->Send();
    b->Send();
    RunUntilDone(a);
    RunUntilDone(b);
    ASSERT_EQ(a->result(), WebRequest::Result::Success) << a->error();
    ASSERT_EQ(b->result(), WebRequest::Result::Success) << b->error();
    EXPECT_EQ(a->responseCode(), 200);
    EXPECT_EQ(a->text(), "[1,2]");
    EXPECT_EQ(WebRequest::RunningCount(), 0);

    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 2u);
    // The two may arrive in either order, so the body tells which request this is.
    for (const auto& r : reqs) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/echo");
        if (r.body.empty()) {
            EXPECT_FALSE(r.HasHeader("Content-Type"));
        } else {
            EXPECT_EQ(r.body, "{\"a\":1}");
            EXPECT_EQ(r.Header("Content-Type"), "application/json;charset=utf-8");
        }
    }
}

TEST(WebRequest, ErrorsEndTheRequestWithTheirText) {
    TestSupport::TestHttpServer server;
    server.RefuseNext(1);
    auto refused = WebRequest::Get(server.BaseUrl() + "/x?a=1");
    refused->Send();
    RunUntilDone(refused);
    EXPECT_EQ(refused->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(refused->responseCode(), 500);
    EXPECT_EQ(refused->error(), "HTTP 500");
    EXPECT_EQ(server.Requests().at(0).query, "a=1");

    auto missing = WebRequest::Get(server.BaseUrl() + "/none");
    missing->Send();
    RunUntilDone(missing);
    EXPECT_EQ(missing->error(), "HTTP 404");

    // Nothing listens on port 1; a scheme curl is not allowed to use fails at once.
    auto down = WebRequest::Get("http://127.0.0.1:1/none");
    auto file = WebRequest::Get("file:///etc/passwd");
    down->Send();
    file->Send();
    RunUntilDone(down);
    RunUntilDone(file);
    EXPECT_EQ(down->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(down->error().empty());
    EXPECT_EQ(file->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(file->text().empty());
}

TEST(WebRequest, AbortEndsARunningRequest) {
    TestSupport::TestHttpServer server;
    server.SetResponse("x", "ok");
    auto r = WebRequest::Post(server.BaseUrl() + "/x", "");
    r->Send();
    r->Abort();
    // No wait in between: Abort itself must end the request.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "aborted");
    EXPECT_EQ(WebRequest::RunningCount(), 0);
}

TEST(WebRequest, AServerThatNeverAnswersIsEndedByTheTimeOut) {
    // A socket that listens but never accepts: the connection is made, no reply comes.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still 0, so the system picks a free one; getsockname below reads it back
    // for the URL.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    auto r = WebRequest::Post("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x", "");
    r->timeoutSeconds = 0.05f;
    r->Send();
    RunUntilDone(r);
    close(fd);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

struct Host : Engine::Component {};

TEST(WebRequest, AwaitedInATask) {
    Engine::Runtime::Reset();
    TestSupport::TestHttpServer server;
    server.SetResponse("x", "done");
    auto* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    std::string got;
    struct Runner {
        // url is taken by value so that the coroutine frame owns a copy: the temporary passed in
        // dies with the statement that starts the routine. The string behind out must outlive the
        // coroutine.
        Engine::Routine Run(std::string url, std::string* out) {
            auto r = WebRequest::Post(url, "");
            r->Send();
            co_await r->Done();
            *out = r->text();
        }
    } runner;
    (void)host->StartCoroutine(runner.Run(server.BaseUrl() + "/x", &got));
    // Wait moves the transfer along and RunFrame resumes the coroutine, so both are needed. A
    // non-empty got is the end signal, hence a reply with text.
    for (int i = 0; i < 20000 && got.empty(); ++i) {
        WebRequest::Wait(0.001f);
        Engine::Runtime::RunFrame(0.001f);
    }
    EXPECT_EQ(got, "done");
    Engine::Runtime::Reset();
}

} // namespace
