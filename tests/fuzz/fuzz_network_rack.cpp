// A rack received from the other player (BallOrder, BallEulerRot) placed by
// BaseVoruGameManager::SetStartBallTriangleDataFromNetwork: any slot count, any ball
// number, any float bits in the rotations (NaN, infinities, huge values), fewer
// rotations than slots. A rack is placed whole or refused with std::out_of_range, and a
// refused rack writes nothing.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "match/BaseVoruGameManager.h"
#include "physics/table/TableDataController.h"

namespace {

// Reads consume the input from the front. Once it runs out each read yields zero bytes, so even an
// empty input decodes to a valid set of choices.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t Byte() {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    // The first byte read becomes the highest: 01 02 03 04 gives 0x01020304.
    std::uint32_t Word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w = (w << 8) | Byte();
        return w;
    }
    // Kinds 0 to 199 map to -5.0 up to about 4.95 in steps of 0.05; from 200 up, the next four
    // bytes become the float's raw bits.
    float Float() {
        const std::uint8_t kind = Byte();
        if (kind < 200) // mostly plain angles
            return static_cast<float>(kind) * 0.05f - 5.0f;
        const std::uint32_t bits = Word();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
};

// Compares bytes rather than values, so an unchanged NaN counts as equal and 0.0 differs from
// -0.0. The sizes are checked first because the loops index b by a's lengths.
bool SameRack(const BaseVoruGameManager& a, const BaseVoruGameManager& b) {
    auto same2 = [](Engine::float2 x, Engine::float2 y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    auto same3 = [](Engine::float3 x, Engine::float3 y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    auto sameQ = [](Engine::quaternion x, Engine::quaternion y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    if (a._delta.size() != b._delta.size() || a._positions.size() != b._positions.size() ||
        a._quaternions.size() != b._quaternions.size())
        return false;
    for (std::size_t i = 0; i < a._delta.size(); ++i)
        if (!same2(a._delta[i], b._delta[i]))
            return false;
    for (std::size_t i = 0; i < a._positions.size(); ++i)
        if (!same3(a._positions[i], b._positions[i]))
            return false;
    for (std::size_t i = 0; i < a._quaternions.size(); ++i)
        if (!sameQ(a._quaternions[i], b._quaternions[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    // Both objects outlive a single input, so the table controller is built only once.
    static BaseVoruGameManager game;
    static BaseVoruGameManager before;
    if (!game.TableDataController_)
        game.TableDataController_ = std::make_unique<Voru::Core::Physics::TableDataController>();
    // Runs ahead of the snapshot below, so what it sets up is not mistaken for a write by a
    // refused rack.
    game.InitStartBallParamsArray();

    const std::size_t slots = in.Byte() % 20;
    // An odd byte matches the rotations to the slots; an even one lets a further byte pick 0 to
    // 19, fewer or more than the slots.
    const std::size_t rotations = (in.Byte() & 1) ? slots : in.Byte() % 20;
    BaseVoruGameManager::BallOrder.assign(slots, 0);
    BaseVoruGameManager::BallEulerRot.assign(rotations, Engine::float3{});
    for (std::size_t i = 0; i < slots; ++i) {
        const std::uint8_t kind = in.Byte();
        // Small kinds give -1 to 16 (17 becomes 16, 18 wraps to -1); from 224 up, a whole word
        // gives any 32-bit number.
        BaseVoruGameManager::BallOrder[i] =
            kind < 224 ? static_cast<int>(kind % 18) - 1 : static_cast<int>(static_cast<std::int32_t>(in.Word()));
    }
    for (Engine::float3& r : BaseVoruGameManager::BallEulerRot)
        r = Engine::float3{in.Float(), in.Float(), in.Float()};

    before._delta = game._delta;
    before._positions = game._positions;
    before._quaternions = game._quaternions;
    try {
        // Takes its input from the static lists filled above. Any exception other than
        // std::out_of_range escapes and ends the run.
        game.SetStartBallTriangleDataFromNetwork();
    } catch (const std::out_of_range&) {
        if (!SameRack(game, before))
            std::abort(); // a refused rack changed the table
        return 0;
    }
    for (const Engine::quaternion& q : game._quaternions)
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
            std::abort(); // a placed rack holds only finite rotations
    return 0;
}
