/*
 * Runs the physics check on a newly built BreakScene and passes on what it logs. RunPhyTest reads
 * the table and seed options, adds a PhyTest component to the scene, steps a single frame and
 * picks the check's lines out of the captured log.
 */
#include "apps/voru/PhyTestMode.h"

#include <iostream>
#include <stdexcept>

#include "apps/voru/OptionReader.h"
#include "match/map/PhyTest.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "scenes/BreakScene.h"

namespace Voru::App {

namespace {

SceneSettings Parse(const std::vector<std::string>& args) {
    SceneSettings s;
    s.contentDir = Engine::AppPaths::ContentPath().string();
    OptionReader r(args, "--phy-test");
    while (r.Next()) {
        // The flag that chose this mode is still among the arguments, so it is skipped wherever it
        // stands.
        if (r.Is("--phy-test")) {
            continue;
        }
        if (r.Is("--table")) {
            s.tableId = static_cast<int>(r.Integer(-2147483648LL, 2147483647LL));
        } else if (r.Is("--seed")) {
            s.rackSeed = r.Seed();
        } else {
            r.Refuse();
        }
    }
    return s;
}

} // namespace

std::string PhyTestUsage() {
    return "usage: voru --phy-test [--table ID] [--seed N]\n"
           "  --table ID   table layout id (default: the first layout)\n"
           "  --seed N     seed of the rack (default 1)\n";
}

int RunPhyTest(const std::vector<std::string>& args) {
    SceneSettings settings;
    if (const auto exit = ReadModeOptions(
            settings, [&] { return Parse(args); }, PhyTestUsage()))
        return *exit;
    try {
        BreakScene scene(settings);
        // Opened before the component is added, so that lines logged while it is set up are kept
        // along with those of the frame.
        Engine::Debug::Capture log;
        Engine::GameObject::Create("PhyTest")->AddComponent<PhyTest>();
        Engine::Runtime::RunFrame(1.0f / 60.0f);
        bool ran = false;
        for (const std::string& line : log.Messages()) {
            // The prefix is the only sign that the check ran. Exit code 0 therefore means that it
            // logged something, whatever the lines say about the result.
            if (line.rfind("[PhyTest]", 0) == 0) {
                std::cout << line << "\n";
                ran = true;
            }
        }
        if (!ran) {
            std::cerr << "voru: the physics check did not run\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "voru: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Voru::App
