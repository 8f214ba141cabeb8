#pragma once

// A loopback HTTP server for the tests: listens on 127.0.0.1 on a free port on its own
// thread, answers each path with the text it was given (404 otherwise), records every
// request, and refuses the next k requests (status 500) on demand.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace TestSupport {

class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string path; // without the query
        std::string query;
        std::string body;
        std::multimap<std::string, std::string> headers;
        bool HasHeader(const std::string& name) const;
        std::string Header(const std::string& name) const;
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // "http://127.0.0.1:<port>", no trailing slash.
    std::string BaseUrl() const;
    // Answers "/<name>" with the text (any method).
    void SetResponse(const std::string& name, std::string text, int status = 200);
    void SetResponseFromFile(const std::string& name, const std::string& path);
    // The next k requests (whatever their path) get status 500.
    void RefuseNext(int k);
    void RefuseAll(bool on);
    // Answers to "/<name>" wait (on the server's threads) until ReleaseHeld(name) or
    // the server stops; Waiting counts the answers held now.
    void Hold(const std::string& name);
    void ReleaseHeld(const std::string& name);
    int Waiting(const std::string& name) const;
    std::vector<Request> Requests() const;
    size_t RequestCount() const;

private:
    struct Reply {
        std::string text;
        int status = 200;
    };
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Request> requests_;
    std::set<std::string> held_;
    std::map<std::string, int> waiting_;
    std::condition_variable held_cv_;
    bool stopping_ = false;
    int refuse_ = 0;
    bool refuseAll_ = false;
};

} // namespace TestSupport
