#pragma once

// The cipher slot of a listed file: None is plain, Key0..Key15 the key slot.

namespace Velmo::AssetBuilder {

enum class EncryptKeyType : int {
    None = -1,
    Key0 = 0,
    Key15 = 15,
    KeyCount = 16,
};

} // namespace Velmo::AssetBuilder
