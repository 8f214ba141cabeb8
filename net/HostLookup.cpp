/*
 * Resolves a host name with Boost.Asio's blocking resolver inside an engine worker job, then
 * passes the addresses or an error text to the caller's callback.
 */
#include "net/HostLookup.h"

#include <memory>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "platform/engine/Workers.h"

namespace Velmo::Networking {

void HostLookup::Run(std::string host, int port,
                     std::function<void(std::vector<std::string> addresses, std::string error)> done) {
    struct Result {
        std::vector<std::string> addresses;
        std::string error;
    };
    // Shared by both functions below, because they run after this method's locals are gone.
    auto result = std::make_shared<Result>();
    Engine::Workers::Run(
        [result, host = std::move(host), port] {
            try {
                boost::asio::io_context io;
                boost::asio::ip::tcp::resolver resolver(io);
                for (const auto& entry : resolver.resolve(host, std::to_string(port)))
                    result->addresses.push_back(entry.endpoint().address().to_string());
                if (result->addresses.empty())
                    result->error = "No such host is known";
            } catch (const std::exception& e) {
                result->error = e.what();
                // Addresses gathered before the exception are dropped, so an error comes with an
                // empty list.
                result->addresses.clear();
            }
        },
        [result, done = std::move(done)] { done(std::move(result->addresses), std::move(result->error)); });
}

} // namespace Velmo::Networking
