// The preference store file: any file content loads, is set aside as corrupt or is
// left in place as unreadable; a loaded store reads and serialises again.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("voru-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    static Engine::Debug::Capture quiet; // the unreadable-file reports are expected
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::PreferenceStore store(file);
    (void)store.GetInt("a");
    (void)store.GetFloat("a");
    (void)store.GetString("a");
    (void)store.Serialize();
    quiet.Clear();
    return 0;
}
