// voru_golden_hash: prints the golden shots' frame counts and hashes, one line per shot
// and physics version. The determinism check builds it natively and for aarch64 and
// compares the two outputs line by line.

#include <cstdio>
#include <exception>
#include <string>

#include "platform/engine/Debug.h"
#include "scenes/GoldenShots.h"

int main(int argc, char** argv) {
    const std::string content = argc > 1 ? argv[1] : VORU_DEFAULT_CONTENT_DIR;
    try {
        for (int version : {0, 1}) {
            Voru::App::SceneSettings settings;
            settings.contentDir = content;
            settings.physicsVersion = version;
            Voru::App::BreakScene scene(settings);
            for (const auto& shot : Voru::App::GoldenShots()) {
                const auto out = Voru::App::RunGoldenShot(scene, shot, 1);
                std::printf("%s v%d frames %d events %d pocketed %d hash %016llx%s\n", shot.name, version, out.frames,
                            out.events, out.pocketed, static_cast<unsigned long long>(out.hash),
                            out.aborted ? " ABORTED" : "");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voru_golden_hash: %s\n", e.what());
        return 1;
    }
    return 0;
}
