// Speed of the framework's hot small services: fixed-width reads of the receive
// buffer (per read, and no allocation), encoding plus decoding of a 16-member
// record, and one draw of each Mersenne Twister form.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/MersenneTwister/mt19937_64_opt_t.h"
#include "core/MersenneTwister/mt19937_64_t.h"
#include "core/MersenneTwister/mt19937ar_cok_opt_t.h"
#include "core/MersenneTwister/mt19937ar_cok_t.h"
#include "core/MersenneTwister/mt19937ar_t.h"
#include "core/Tools/SerializeTools.h"

namespace {

// Covers the whole process, not one benchmark, so a reader takes the value before and after its
// loop and uses the difference.
std::atomic<std::int64_t> allocations{0};

} // namespace

// Counts every allocation, so a benchmark can report how many its loop made. (GCC
// cannot see that this new and delete are a pair.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would pass for a failure here, so a request for
    // 0 asks for 1.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// Replaced together with operator new, because memory from malloc has to go back through free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Velmo::Core::Tools;
using namespace MersenneTwister::MT;

constexpr int kReads = 1024;

// The network subclass's view: it may rewind the read index.
class RewindBuffer : public ByteBuffer {
public:
    using ByteBuffer::ByteBuffer;
    void Rewind() { rIndex = 0; }
};

template <typename T>
void BM_FixedWidthRead(benchmark::State& state) {
    // Room for exactly one pass: 1024 reads of 4, 8 or 2 bytes take 4096, 8192 or 2048 bytes.
    RewindBuffer buffer(kReads * static_cast<int>(sizeof(T)));
    std::vector<std::uint8_t> data(kReads * sizeof(T));
    // The cast keeps the low byte, so the pattern runs 0, 31, 62 and, at i = 9, 279 - 256 = 23.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 31);
    buffer.WriteBytes(data, static_cast<int>(data.size()));
    // Taken once the buffer and the data exist, so that their allocations stay out of the count.
    const std::int64_t before = allocations.load();
    for (auto _ : state) {
        // One pass consumes all the bytes written, so the next iteration has to start at index 0
        // again.
        buffer.Rewind();
        for (int i = 0; i < kReads; ++i) {
            // Chosen at compile time, so no branch is timed. Size alone decides: a float would be
            // measured as ReadInt, and a single byte as ReadUShort.
            if constexpr (sizeof(T) == 4)
                benchmark::DoNotOptimize(buffer.ReadInt());
            else if constexpr (sizeof(T) == 8)
                benchmark::DoNotOptimize(buffer.ReadDouble());
            else
                benchmark::DoNotOptimize(buffer.ReadUShort());
        }
    }
    const auto made = static_cast<double>(allocations.load() - before);
    // The rate is reads per second and kInvert turns it into seconds per read: 2000 iterations in
    // 0.01 s are 2,048,000 reads, about 4.9 ns each.
    state.counters["per_read"] = benchmark::Counter(static_cast<double>(state.iterations()) * kReads,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // A total over all iterations, not a figure per read.
    state.counters["allocations"] = made;
}
BENCHMARK(BM_FixedWidthRead<std::int32_t>)->Name("ByteBuffer/ReadInt");
BENCHMARK(BM_FixedWidthRead<double>)->Name("ByteBuffer/ReadDouble");
BENCHMARK(BM_FixedWidthRead<std::uint16_t>)->Name("ByteBuffer/ReadUShort");

enum class Mode : std::int16_t { Solo = 1, Duel = 2 };

// Sixteen members of the message forms: integers of every width, floats, a flag,
// an enum and two short texts.
struct Record {
    std::int32_t id = 0;
    std::uint32_t seq = 0;
    std::int16_t table = 0;
    std::uint16_t port = 0;
    std::int64_t user = 0;
    std::uint64_t token = 0;
    float x = 0, y = 0, z = 0;
    double time = 0;
    bool ready = false;
    std::uint8_t ball = 0;
    std::int8_t spin = 0;
    Mode mode = Mode::Solo;
    std::string name;
    std::string room;
    static auto Members() {
        using R = Record;
        return std::make_tuple(
            Engine::Member("id", &R::id), Engine::Member("seq", &R::seq), Engine::Member("table", &R::table),
            Engine::Member("port", &R::port), Engine::Member("user", &R::user), Engine::Member("token", &R::token),
            Engine::Member("x", &R::x), Engine::Member("y", &R::y), Engine::Member("z", &R::z),
            Engine::Member("time", &R::time), Engine::Member("ready", &R::ready), Engine::Member("ball", &R::ball),
            Engine::Member("spin", &R::spin), Engine::Member("mode", &R::mode), Engine::Member("name", &R::name),
            Engine::Member("room", &R::room));
    }
};
// Ties the 16 in the benchmark's name to the list in Members(): an entry added or removed there
// stops the build.
static_assert(Engine::MemberCount<Record>() == 16);

void BM_EncodeDecodeRecord(benchmark::State& state) {
    Record r;
    r.id = 7;
    r.seq = 99;
    r.user = 123456789;
    r.x = 0.5f;
    r.time = 12.25;
    r.ready = true;
    r.mode = Mode::Duel;
    r.name = "player";
    r.room = "room-42";
    ByteBuffer buffer(256);
    for (auto _ : state) {
        // The byte vector is made anew in each iteration, so its cost is part of the measured
        // time.
        const std::vector<std::uint8_t> bytes = SerializeTools::GetObjectBytes(r, false);
        // Drops the previous record first, so that GetObject reads the one just written.
        buffer.Clear();
        buffer.WriteBytes(bytes, static_cast<int>(bytes.size()));
        Record back = SerializeTools::GetObject<Record>(buffer, false);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_EncodeDecodeRecord)->Name("SerializeTools/EncodeDecode16Members");

// Seeded once outside the loop, so the time is that of the draws, with the generator's periodic
// state refill spread over them. The fixed seed gives each run the same sequence.
template <typename G>
void BM_Draw32(benchmark::State& state) {
    G g;
    g.init_genrand(5489u);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.genrand_int32());
}
// Separate from BM_Draw32 because the 64-bit generators name their seeding and drawing methods
// differently.
template <typename G>
void BM_Draw64(benchmark::State& state) {
    G g;
    g.init_genrand64(5489ull);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.genrand64_int64());
}
BENCHMARK(BM_Draw32<mt19937ar_t>)->Name("MT/mt19937ar_t");
BENCHMARK(BM_Draw32<mt19937ar_cok_t>)->Name("MT/mt19937ar_cok_t");
BENCHMARK(BM_Draw32<mt19937ar_cok_opt_t>)->Name("MT/mt19937ar_cok_opt_t");
BENCHMARK(BM_Draw64<mt19937_64_t>)->Name("MT/mt19937_64_t");
BENCHMARK(BM_Draw64<mt19937_64_opt_t>)->Name("MT/mt19937_64_opt_t");

} // namespace
