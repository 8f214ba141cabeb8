#pragma once

#include <optional>
#include <string>

// A game-API reply: an error reply has code "-1". A member may be none (JSON null).
struct ResponseData {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<std::string> data;

    // One JSON object: "code", "message", "data" in this order.
    std::string ToJson() const;
};
