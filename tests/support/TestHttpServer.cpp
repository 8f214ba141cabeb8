/*
 * Serves canned replies through an httplib server running on its own thread, steered by the test
 * thread through state guarded by mutex_. One handler takes GET and POST: it records the request,
 * then refuses it, holds it, or looks up its reply by path. Held handlers sleep on held_cv_ until
 * their path is released or the server shuts down. The constructor returns once the server runs or
 * a ten second limit passes, and the destructor wakes held handlers before it joins the thread.
 */
#include "tests/support/TestHttpServer.h"

#include <httplib.h>

#include <strings.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TestSupport {

// Header names are compared without regard to case, as HTTP requires.
bool TestHttpServer::Request::HasHeader(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (strcasecmp(k.c_str(), name.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// Gives the first match when a header is repeated. A missing header and an empty one both give an
// empty string; HasHeader tells them apart.
std::string TestHttpServer::Request::Header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (strcasecmp(k.c_str(), name.c_str()) == 0) {
            return v;
        }
    }
    return {};
}

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        Request r;
        r.method = req.method;
        r.path = req.path;
        for (const auto& [k, v] : req.params) {
            // Rebuilt from the parsed parameters, so order and escaping can differ from what the
            // client sent.
            r.query += (r.query.empty() ? "" : "&") + k + "=" + v;
        }
        r.body = req.body;
        for (const auto& [k, v] : req.headers) {
            r.headers.emplace(k, v);
        }
        // Recorded before any refusal or wait, so refused and held requests show up in Requests()
        // too.
        requests_.push_back(std::move(r));
        if (refuseAll_ || refuse_ > 0) {
            // The countdown also runs while refuseAll_ is on, and stops at 0.
            refuse_ = refuse_ > 0 ? refuse_ - 1 : 0;
            res.status = 500;
            res.set_content("refused", "text/plain");
            return;
        }
        if (held_.count(req.path) != 0) {
            ++waiting_[req.path];
            // Waiting releases the mutex, so other requests and the test's own calls go on
            // meanwhile.
            held_cv_.wait(lock, [&] { return stopping_ || held_.count(req.path) == 0; });
            --waiting_[req.path];
        }
        // Looked up after the wait, so a reply set during the hold is the one sent.
        auto it = replies_.find(req.path);
        if (it == replies_.end()) {
            res.status = 404;
            return;
        }
        res.status = it->second.status;
        res.set_content(it->second.text, "application/json");
    };
    // One request per connection, so stop() never waits on an idle keep-alive.
    server_->set_keep_alive_max_count(1);
    // Enough workers for every held answer and more.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("test HTTP server: cannot bind 127.0.0.1");
    }
    // The socket already listens: connections queue until the thread accepts them.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it (bounded).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(mutex_);
        // Must come before stop() and join(): a handler still held would keep its worker, and so
        // the listening thread, from finishing.
        stopping_ = true;
    }
    held_cv_.notify_all();
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string TestHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void TestHttpServer::SetResponse(const std::string& name, std::string text, int status) {
    std::lock_guard lock(mutex_);
    // Replies are keyed by path with its leading slash, so name is given without one; a second
    // call replaces the first.
    replies_["/" + name] = Reply{std::move(text), status};
}

void TestHttpServer::SetResponseFromFile(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("test HTTP server: cannot read " + path);
    }
    std::ostringstream s;
    s << in.rdbuf();
    SetResponse(name, s.str());
}

void TestHttpServer::RefuseNext(int k) {
    std::lock_guard lock(mutex_);
    refuse_ = k;
}

void TestHttpServer::RefuseAll(bool on) {
    std::lock_guard lock(mutex_);
    refuseAll_ = on;
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void TestHttpServer::Hold(const std::string& name) {
    std::lock_guard lock(mutex_);
    held_.insert("/" + name);
}

void TestHttpServer::ReleaseHeld(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        held_.erase("/" + name);
    }
    held_cv_.notify_all();
}

int TestHttpServer::Waiting(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = waiting_.find("/" + name);
    // A path that was never held has no entry and counts as 0.
    return it == waiting_.end() ? 0 : it->second;
}

size_t TestHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

} // namespace TestSupport
