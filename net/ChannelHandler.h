#pragma once

// A typed channel step: T1 is what it hands to the client side (server to client) and
// takes from it (client to server), T2 the other side. An input of another type, or
// null, goes on unchanged; a direction the handler does not override passes its input
// through. std::any as a type stands for "any object that is not null".

#include <any>
#include <optional>
#include <type_traits>

#include "net/IChannelHandler.h"

namespace Velmo::Networking {

template <typename T1, typename T2>
class ChannelHandler : public IChannelHandler {
public:
    Channel* GetChannel() const override { return channel_; }
    void SetChannel(Channel* channel) override { channel_ = channel; }

    void ServerToClient(ChannelContext& context, std::any& data1, const std::any& data2) override {
        const T2* input = As<T2>(data2);
        if (!input) {
            data1 = data2;
            return;
        }
        context.Jump2Next = false;
        std::optional<T1> result;
        Server2Client(context, result, *input);
        data1 = context.Jump2Next ? data2 : Wrap(std::move(result));
    }

    void ClientToServer(ChannelContext& context, const std::any& data1, std::any& data2) override {
        const T1* input = As<T1>(data1);
        if (!input) {
            data2 = data1;
            return;
        }
        context.Jump2Next = false;
        std::optional<T2> result;
        Client2Server(context, *input, result);
        data2 = context.Jump2Next ? data1 : Wrap(std::move(result));
    }

protected:
    // An empty result is null.
    virtual void Server2Client(ChannelContext& context, std::optional<T1>& data1, const T2& /*data2*/) {
        data1.reset();
        context.Jump2Next = true;
    }
    virtual void Client2Server(ChannelContext& context, const T1& /*data1*/, std::optional<T2>& data2) {
        data2.reset();
        context.Jump2Next = true;
    }

private:
    template <typename T>
    static const T* As(const std::any& value) {
        if constexpr (std::is_same_v<T, std::any>) {
            return value.has_value() ? &value : nullptr;
        } else {
            const T* p = std::any_cast<T>(&value);
            if constexpr (std::is_pointer_v<T>)
                return p && *p ? p : nullptr;
            else
                return p;
        }
    }
    template <typename T>
    static std::any Wrap(std::optional<T> value) {
        if (!value)
            return {};
        if constexpr (std::is_same_v<T, std::any>)
            return *value;
        else
            return std::any(std::move(*value));
    }

    Channel* channel_ = nullptr;
};

} // namespace Velmo::Networking
