#include "apps/voru/PhyTestMode.h"

#include <iostream>
#include <stdexcept>

#include "apps/voru/AppOptions.h"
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
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--phy-test")
            continue;
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--table") {
            s.tableId = static_cast<int>(AppOptions::Integer(a, value()));
        } else if (a == "--seed") {
            const long long seed = AppOptions::Integer(a, value());
            if (seed < 0 || seed > 0xFFFFFFFFLL)
                throw std::invalid_argument("--seed needs a whole number from 0 to 4294967295");
            s.rackSeed = static_cast<std::uint32_t>(seed);
        } else if (a.rfind("--", 0) == 0) {
            throw std::invalid_argument("option " + a + " is not an option of --phy-test");
        } else {
            throw std::invalid_argument("unknown argument " + a);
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
    try {
        settings = Parse(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "voru: " << e.what() << "\n" << PhyTestUsage();
        return 2;
    }
    try {
        BreakScene scene(settings);
        Engine::Debug::Capture log;
        Engine::GameObject::Create("PhyTest")->AddComponent<PhyTest>();
        Engine::Runtime::RunFrame(1.0f / 60.0f);
        bool ran = false;
        for (const std::string& line : log.Messages()) {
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
