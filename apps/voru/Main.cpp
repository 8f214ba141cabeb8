// voru: loads the built-in table layout and physics set, builds the table, strikes the
// cue ball from the head spot and steps it with the free-motion step until it rests.

#include <cmath>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/voru/AppOptions.h"
#include "apps/voru/TableReport.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/TableDataController.h"
#include "platform/engine/Debug.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const TableData& ChooseLayout(const TableConfig& config, const std::optional<int>& id) {
    if (config.TableDatas.empty()) {
        throw std::runtime_error("the table configuration holds no layout");
    }
    if (!id) {
        return config.TableDatas.front();
    }
    const TableData* found = nullptr;
    for (const TableData& t : config.TableDatas) {
        if (t.ID == *id) {
            found = &t; // the last one of that id wins
        }
    }
    if (found == nullptr) {
        throw std::runtime_error("--table: no layout with ID " + std::to_string(*id));
    }
    return *found;
}

int Run(const Voru::App::AppOptions& o) {
    using P = PhysicsStaticParams;
    const std::string layoutPath = o.contentDir + "/TableConfig.json";
    const std::string paramsPath = o.contentDir + "/PhysicsParams.json";

    // The physics test scene's set, quietly: the engine log would echo the whole text.
    {
        Engine::Debug::Capture quiet;
        P::LogToParams(ReadText(paramsPath));
    }
    TableDataController::TableConfigStr(ReadText(layoutPath));
    const TableData& layout = ChooseLayout(TableDataController::TableConfigData, o.tableId);
    TableDataController table;
    table.InitTable(layout, 0.0f, 0.0f, 1.0f, 1.0f);
    Voru::App::PrintTable(std::cout, layout, table);

    Physics& phy = Physics::Instance();
    phy.init1(true, true, false, true, 0, false);
    phy.setSeed(o.seed);

    BallListener cue;
    cue.ID = 0;
    cue.Type = BallType::Cue;
    cue.localPosition = {table.HeadSpot.x, 0.0f, table.HeadSpot.z};
    cue.PhysicsPosition = cue.localPosition;
    cue.Init();

    const double a = static_cast<double>(o.angleDeg) * 3.14159265358979323846 / 180.0;
    // An aim direction (x, z) goes to the physics as the cue vector (z, x).
    const float2 aim{static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
    const float R = P::BallRadius;
    const float phi = o.elevationDeg * Physics::k;
    std::cout << "\nShot from the head spot: power " << o.power << ", tip (" << o.tipX << ", " << o.tipZ
              << ") radii, aim " << o.angleDeg << " deg, elevation " << o.elevationDeg << " deg, seed " << o.seed
              << "\n";
    cue.Shot(o.power, o.tipX * R, o.tipZ * R, phi, aim, 0.0f, false);

    Voru::App::PrintStateHeader(std::cout);
    Voru::App::PrintState(std::cout, 0, 0.0f, cue);
    constexpr int kMaxSteps = 100000; // 2000 s of table time
    int step = 0;
    bool left = false;
    cue.IsSleeping(true);
    while (step < kMaxSteps) {
        cue.PhysicsUpdate(P::PhyInterval, true);
        ++step;
        const bool asleep = cue.IsSleeping(true);
        if (!MathHelper::PointInSpace(table, cue.PhysicsPosition, AreaEnum::PhysicsTableArea)) {
            left = true;
        }
        if (asleep || left || step % o.every == 0) {
            Voru::App::PrintState(std::cout, step, static_cast<float>(step) * P::PhyInterval, cue);
        }
        if (asleep || left) {
            break;
        }
    }
    if (left) {
        std::cout << "The ball left the table surface at step " << step
                  << " (cushion contacts are not simulated yet); try a lower --power.\n";
        return 0;
    }
    if (step >= kMaxSteps) {
        std::cout << "The ball was still moving after " << kMaxSteps << " steps.\n";
        return 0;
    }
    std::cout << "At rest after " << step << " steps (" << static_cast<float>(step) * P::PhyInterval << " s) at ("
              << cue.PhysicsPosition.x << ", " << cue.PhysicsPosition.z << ").\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Voru::App::AppOptions options;
    try {
        options = Voru::App::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc),
                                               std::getenv("VORU_CONTENT_DIR"), VORU_DEFAULT_CONTENT_DIR);
    } catch (const std::invalid_argument& e) {
        std::cerr << "voru: " << e.what() << "\n" << Voru::App::AppOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << Voru::App::AppOptions::Usage();
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "voru: " << e.what() << "\n";
        return 1;
    }
}
