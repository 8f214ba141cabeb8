#pragma once

// The content-server environments.

namespace Velmo::Resources {

enum class HotfixCDNServerType : int { Test = 0, Product = 1, Sandbox = 2, Dev = 3 };

} // namespace Velmo::Resources
