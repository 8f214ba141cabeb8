#pragma once

// What every transport shares: the event handler, the state (written by receive
// threads, workers and the main thread, so ordered), the option and the channel,
// built on first use by the option's HandleType.

#include <atomic>
#include <memory>
#include <string>

#include "net/Channel.h"
#include "net/IClient.h"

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

protected:
    void SetNetworkState(NetworkState state) { _networkState.store(state, std::memory_order_release); }
    // Expires with the transport: queued reports check it.
    std::weak_ptr<ClientBase*> Life() const { return life_; }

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
