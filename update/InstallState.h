#pragma once

namespace Velmo::Resources {

// What the content installer reports while it installs the packaged content.
enum class InstallState : int { None = 0, Install = 1, InstallOver = 2, Error = 3 };

} // namespace Velmo::Resources
