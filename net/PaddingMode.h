#pragma once

namespace Velmo::Networking {

// Paddings the AES encryptor offers (the platform's numbering).
enum class PaddingMode { None = 1, PKCS7 = 2 };

} // namespace Velmo::Networking
