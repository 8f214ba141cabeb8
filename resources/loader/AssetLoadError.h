#pragma once

// Where container load failures go: the content update installs a handler (it may
// fetch the container file again); without one they are logged as errors.

#include <functional>
#include <string>

namespace Velmo::Resources {

struct AssetLoadError {
    using Handler = std::function<void(const std::string& bundleName, const std::string& error)>;
    inline static Handler OnAssetLoadError;

    static void Report(const std::string& bundleName, const std::string& error);
};

} // namespace Velmo::Resources
