#pragma once

// What every transport shares: the event handler, the state (written by receive
// threads, workers and the main thread, so ordered), the option and the channel,
// built on first use by the option's HandleType.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/Channel.h"
#include "net/IClient.h"
#include "net/IPEndPoint.h"
#include "net/SocketError.h"

namespace Velmo::Networking {

class ClientBase : public IClient {
public:
    ClientBase();
    ~ClientBase() override;

    IClientEventHandler* GetClientEventHandler() const override { return ClientEventHandler; }
    void SetClientEventHandler(IClientEventHandler* handler) override { ClientEventHandler = handler; }
    NetworkState GetNetworkState() const override { return _networkState.load(std::memory_order_acquire); }
    const ClientOption& GetOption() const override { return _option; }
    void SetOption(const ClientOption& option) override { _option = option; }
    // Distributor by HandleType (none for another value), record to bytes, buffer to
    // records, header.
    Channel& GetChannel() override;
    void SetChannel(std::unique_ptr<Channel> channel) override;
    void SetClientOption(const ClientOption& option) override { SetOption(option); }
    std::string GetParsedIP() const override { return {}; }

    bool CheckClientEventHandler() const { return ClientEventHandler != nullptr; }

    // "\b(?:\d{1,3}\.){3}\d{1,3}\b", found anywhere in the trimmed text (the numbers are
    // not limited to 255).
    static constexpr const char* validIpV4AddressRegex = R"(\b(?:\d{1,3}\.){3}\d{1,3}\b)";
    // Not empty, and an IPv4 form (above) or an IPv6 literal.
    static bool IsHostIsAnIPAddress(const std::string& host);
    static bool IsIpV4AddressValid(const std::string& address);
    static bool IsIpV6AddressValid(const std::string& address);
    // Resolves the name (blocking: not for the main thread); std::invalid_argument when
    // it has no address, or more than one and throwIfMoreThanOneIP is set.
    static IPEndPoint GetIPEndPointFromHostName(const std::string& hostName, int port, bool throwIfMoreThanOneIP);

protected:
    void SetNetworkState(NetworkState state) { _networkState.store(state, std::memory_order_release); }
    // A connect result known at once.
    static Engine::Task<bool> Completed(bool value) {
        Engine::TaskCompletionSource<bool> done;
        done.TrySetResult(value);
        return done.GetTask();
    }
    // Expires with the transport: queued reports check it.
    std::weak_ptr<ClientBase*> Life() const { return life_; }
    // Sets DISCONNECTED and tells the event handler on the main thread (nobody when none
    // is set, or the transport is gone by then).
    void ReportException(SocketError error, const std::string& message);
    // Encodes message to frame bytes for a send: at once, or a script message longer
    // than ChannelHelper::NEW_THREAD_LENGTH on an engine worker; write then runs on the
    // main thread (not when the transport went meanwhile). A failed encoding reports
    // WriteChannelError ("<what>\n,proto:<id>").
    void EncodeForSend(const IReqProto& message, std::function<void(std::vector<std::uint8_t>)> write);

    IClientEventHandler* ClientEventHandler = nullptr;
    std::atomic<NetworkState> _networkState{NetworkState::DISCONNECTED};
    // Shared so that an off-thread encode keeps it while the transport goes.
    std::shared_ptr<Channel> SharedChannel() {
        GetChannel();
        return _channel;
    }

    std::shared_ptr<Channel> _channel;
    ClientOption _option;

private:
    std::shared_ptr<ClientBase*> life_;
};

} // namespace Velmo::Networking
