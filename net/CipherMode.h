#pragma once

namespace Velmo::Networking {

// Block-cipher modes the AES encryptor offers (the platform's numbering).
enum class CipherMode { CBC = 1, ECB = 2 };

} // namespace Velmo::Networking
