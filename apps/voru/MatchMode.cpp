/*
 * Plays whole games between two computer players, or a run of rated breaks, and prints what
 * happens. RunMatch turns the arguments into a MatchOptions, sets the content folder and a log
 * filter, then hands over to RunSeries or RunBreakStudy. Both build a fresh AiBattleScene for each
 * seed and follow it through hooks that update local counters, while RunFrames steps the scene
 * until those counters reach the goal or the frame budget is spent. A series also feeds its game
 * reports into one Table that spans the seeds and is printed after the last of them.
 */
#include "apps/voru/MatchMode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "ai/AIBattleHttpHelper.h"
#include "ai/AIParamHelper.h"
#include "ai/OpenTableScoreHttpHelper.h"
#include "apps/voru/OptionReader.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/WebRequest.h"
#include "scenes/AiBattleScene.h"

namespace Voru::App {

namespace {

using Core::AI::AISkillModel;
using Core::AI::TwoAiBattleParam;

// The match index that plays against itself when no option picks the pairs. The usage text repeats
// the number, so change both together.
constexpr int kDefaultLevel = 255262;
// Engine frames a game may take before the runner calls it stuck (about 2000 s of table
// time: far beyond 50 shots with their searches).
constexpr long long kFramesPerGame = 2000000;

// What the command line asked for; the initialisers are the defaults that MatchUsage describes. At
// most one of levels, pairsFile and pairServer may come from the command line, and a breakStudy of
// 0 means that a series is played.
struct MatchOptions {
    std::string contentDir;
    // Left unset without --table, so that 0 and negative numbers remain ids that can be asked for.
    std::optional<int> tableId;
    int physicsVersion = 0;
    int games = 1;
    std::vector<std::uint32_t> seeds{1};
    std::vector<int> levels;
    bool novice = false;
    std::array<int, 4> skill{50, 50, 50, 50}; // power, spin, line, accuracy
    std::string pairsFile;
    std::string pairServer;
    int breakStudy = 0;
    std::string breakServer;
    int replays = 3;
    bool quiet = false;
    bool help = false;
};

// Splits on commas and keeps empty parts, so that a stray comma in a list of numbers is refused by
// ToInteger instead of being dropped. getline yields no part after a trailing comma, so that one
// is added by hand: "7," gives "7" and "", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) {
        parts.push_back(part);
    }
    if (text.empty() || text.back() == ',') {
        parts.push_back("");
    }
    return parts;
}

// Throws std::invalid_argument for whatever it refuses, which ReadModeOptions turns into the usage
// text and exit code 2. A repeated option replaces its earlier value. Combinations are checked
// after the loop, so the order of the options on the line makes no difference to them.
MatchOptions Parse(const std::vector<std::string>& args, const std::string& contentDir) {
    static const std::set<std::string> kBreakOptions = {"--power", "--tip-x",     "--tip-z",
                                                        "--angle", "--elevation", "--every"};
    MatchOptions o;
    o.contentDir = contentDir;
    OptionReader r(args);
    while (r.Next()) {
        // Refers to the argument itself and not to the reader's position, so it still names the
        // option after Value() has moved on.
        const std::string& a = r.Arg();
        if (a == "-h" || a == "--help") {
            // Reading goes on after the help flag, so a bad option later on the line is still
            // refused with exit code 2.
            o.help = true;
            continue;
        }
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (a == "--novice") {
            o.novice = true;
            continue;
        }
        if (kBreakOptions.count(a) != 0) {
            throw std::invalid_argument(a + " is an option of the --break mode (voru --break " + a + " ...)");
        }
        static const std::set<std::string> kValueOptions = {
            "--content", "--table", "--physics-version", "--games",       "--seed",    "--levels",
            "--skill",   "--pairs", "--pair-server",     "--break-study", "--replays", "--break-server"};
        // Checked before Value(), so that an unknown option at the end of the line is called
        // unknown and not one that lacks a value. A new option with a value needs an entry in the
        // set and a branch below; with the entry alone its value would be read and ignored.
        if (kValueOptions.count(a) == 0) {
            r.Refuse();
        }
        const std::string& value = r.Value();
        if (a == "--content") {
            o.contentDir = value;
        } else if (a == "--table") {
            // The bounds are those of a 32-bit int, so the cast keeps the value.
            o.tableId = static_cast<int>(OptionReader::ToInteger(a, value, -2147483648LL, 2147483647LL));
        } else if (a == "--physics-version") {
            o.physicsVersion = static_cast<int>(OptionReader::ToInteger(a, value, 0, 1000));
        } else if (a == "--games") {
            o.games = static_cast<int>(OptionReader::ToInteger(a, value, 1, 1000000));
        } else if (a == "--seed") {
            // Drops the default seed first; otherwise --seed 5 would play the seeds 1 and 5.
            o.seeds.clear();
            for (const std::string& s : Split(value)) {
                o.seeds.push_back(static_cast<std::uint32_t>(OptionReader::ToInteger(a, s, 0, 4294967295LL)));
            }
        } else if (a == "--levels") {
            o.levels.clear();
            for (const std::string& s : Split(value)) {
                o.levels.push_back(static_cast<int>(OptionReader::ToInteger(a, s, 0, 2147483647LL)));
            }
        } else if (a == "--skill") {
            const auto parts = Split(value);
            if (parts.size() != 4) {
                throw std::invalid_argument(a + ": four values P,S,L,A (power, spin, line, accuracy), not \"" + value +
                                            "\"");
            }
            for (size_t k = 0; k < 4; ++k) {
                o.skill[k] = static_cast<int>(OptionReader::ToInteger(a, parts[k], 0, 100));
            }
        } else if (a == "--pairs") {
            o.pairsFile = value;
        } else if (a == "--pair-server") {
            o.pairServer = value;
        } else if (a == "--break-study") {
            o.breakStudy = static_cast<int>(OptionReader::ToInteger(a, value, 1, 1000000));
        } else if (a == "--break-server") {
            o.breakServer = value;
        } else if (a == "--replays") {
            o.replays = static_cast<int>(OptionReader::ToInteger(a, value, 0, 1000));
        }
    }
    // Counted before the default level is added below, which would otherwise look like a given
    // --levels.
    const int sources = (o.levels.empty() ? 0 : 1) + (o.pairsFile.empty() ? 0 : 1) + (o.pairServer.empty() ? 0 : 1);
    if (sources > 1) {
        throw std::invalid_argument("--levels, --pairs and --pair-server choose the pairs: give one of them");
    }
    if (o.breakStudy > 0 && sources > 0) {
        throw std::invalid_argument("--break-study plays no pairs: it takes no --levels, --pairs or --pair-server");
    }
    if (!o.breakServer.empty() && o.breakStudy == 0) {
        throw std::invalid_argument("--break-server belongs to --break-study");
    }
    // This also happens for a break study, where nothing reads the levels.
    if (o.levels.empty() && sources == 0) {
        o.levels.push_back(kDefaultLevel);
    }
    return o;
}

// Builds one player from the stored parameters of a match index and the skill given on the command
// line. The skill values and the novice setting are the same for every level of a run, so the
// levels can differ only in their base parameters and id.
AISkillModel Level(const MatchOptions& o, int level) {
    AISkillModel row;
    // Fills the base part of the row alone. It comes first so that the values set below win over
    // any that the base part carries.
    static_cast<Core::AI::AIParamModel&>(row) = Core::AI::AIParamHelper::GetParamModelByMatchIndex(level);
    // Table and the printed game lines tell the players apart by id.
    row.id = level;
    row.aiType = o.novice ? 0 : 1;
    row.power = o.skill[0];
    row.spin = o.skill[1];
    row.line = o.skill[2];
    row.accuracy = o.skill[3];
    return row;
}

// The games of one series, in order: every pair of levels N times with the sides
// alternating (one level: N games against itself), or the file's pairs N times.
std::vector<TwoAiBattleParam> SeriesPairs(const MatchOptions& o) {
    std::vector<TwoAiBattleParam> list;
    if (!o.pairsFile.empty()) {
        std::string text;
        try {
            text = Engine::Files::ReadGuarded(o.pairsFile);
        } catch (const std::exception& e) {
            // A file that can't be read or parsed is a runtime error raised after the options were
            // accepted, so RunMatch reports it with exit code 1 and without the usage text.
            throw std::runtime_error("--pairs " + o.pairsFile + ": " + e.what());
        }
        std::vector<TwoAiBattleParam> file;
        try {
            file = AIBattleHttpHelper::ParsePairs(text);
        } catch (const std::exception& e) {
            throw std::runtime_error("--pairs " + o.pairsFile + ": " + e.what());
        }
        // Repeats the file as a whole: the pairs X and Y with two games come out as X, Y, X, Y.
        for (int g = 0; g < o.games; ++g) {
            list.insert(list.end(), file.begin(), file.end());
        }
        return list;
    }
    if (o.levels.size() == 1) {
        list.assign(static_cast<size_t>(o.games), {Level(o, o.levels[0]), Level(o, o.levels[0])});
        return list;
    }
    // j starts past i, so two positions in the list are paired once. The levels A, B and C with
    // two games give six entries: AB, BA, AC, CA, BC, CB.
    for (size_t i = 0; i < o.levels.size(); ++i) {
        for (size_t j = i + 1; j < o.levels.size(); ++j) {
            for (int g = 0; g < o.games; ++g) {
                const AISkillModel a = Level(o, o.levels[i]);
                const AISkillModel b = Level(o, o.levels[j]);
                // Even games seat the level listed earlier as player 1. With an odd number of
                // games it gets that seat once more than the other: three games are AB, BA, AB.
                list.push_back(g % 2 == 0 ? TwoAiBattleParam{a, b} : TwoAiBattleParam{b, a});
            }
        }
    }
    return list;
}

// Formats twice: the first text shows whether the value rounds to zero at this precision, and the
// second is the result. For -0.004 with two digits the first pass gives "-0.00", which reads back
// as equal to 0, so the second pass prints "0.00".
std::string Fixed(double v, int digits) {
    char buf[64];
    // No "-0.00" for a value that rounds to zero.
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    if (std::strtod(buf, nullptr) == 0.0) {
        v = 0.0;
    }
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Players count from 0 in the reports and from 1 in print.
std::string Who(int player) {
    return "player " + std::to_string(player + 1);
}

// Puts one shot on one line. The numbers go through Fixed with a set count of digits, so tiny
// negative values don't show up as a signed zero.
std::string ShotLine(const AiBattleGameManager::ShotReport& r) {
    std::string l = "  " + std::to_string(r.number) + ". " + Who(r.shooter) + " from (" + Fixed(r.cueBall.x, 3) + ", " +
                    Fixed(r.cueBall.z, 3) + ")" + (r.inHand ? " in hand" : "") + ": power " + Fixed(r.power, 3) +
                    ", aim " + Fixed(r.direction, 2) + " deg, tip (" + Fixed(r.tipX, 2) + ", " + Fixed(r.tipZ, 2) +
                    "), deviation " + Fixed(r.deviation, 4) + "; pots ";
    if (r.pots.empty()) {
        l += "none";
    }
    for (size_t i = 0; i < r.pots.size(); ++i) {
        const auto [ball, pocket] = r.pots[i];
        // Ball 0 is the cue ball, so a pot of it is spelled out in words.
        l += (i ? ", " : "") + (ball == 0 ? std::string("cue ball") : "ball " + std::to_string(ball)) + " -> pocket " +
             std::to_string(pocket);
    }
    l += "; foul " + std::to_string(r.foulReason) + "; ";
    l += r.over ? std::string("game over") : "next " + Who(r.nextShooter);
    // Naming player 1's group is enough, since the other player has the other one. Until groups
    // are set, player0Solids is not looked at.
    l += r.groups ? std::string("; player 1 ") + (r.player0Solids ? "solids" : "stripes") : "; table open";
    return l;
}

std::string Rack(const std::vector<int>& rack) {
    std::string out;
    for (size_t i = 0; i < rack.size(); ++i) {
        out += (i ? " " : "") + std::to_string(rack[i]);
    }
    return out;
}

// Per pair of rows (in the order first met), from the first row's side.
struct PairStats {
    // Set from the pair's first game and not changed afterwards; they fix which level is side A in
    // the row.
    int a = 0, b = 0; // row ids
    // winsA + winsB + undecided equals games. The shots here and the totals below cover decided
    // games only.
    int games = 0, winsA = 0, winsB = 0, undecided = 0, shots = 0;
    int potsA = 0, potsB = 0, visitsA = 0, visitsB = 0, foulsA = 0, foulsB = 0;
};

// Collects results over all seeds, with one row for a pair of levels whichever of them is player
// 1.
class Table {
public:
    // Looks for the pair in either order and turns the report to the row's side. Say the row is 7
    // vs 9 and the report is 9 vs 7 with winner 0: the swap makes ia 1, the winner is not 1, so
    // the win goes to winsB, which is level 9.
    void Add(const AiBattleGameManager::GameReport& r) {
        const int p = r.player1.id;
        const int q = r.player2.id;
        PairStats* s = nullptr;
        bool swapped = false;
        for (PairStats& e : rows_) {
            // A level that plays itself matches here before the swapped test, so its side A is
            // simply player 1.
            if (e.a == p && e.b == q) {
                s = &e;
            } else if (e.a == q && e.b == p) {
                s = &e;
                swapped = true;
            }
        }
        if (s == nullptr) {
            rows_.push_back({});
            // The pointer leads into the vector and could be invalidated by another push_back, so
            // it must not be kept beyond this call.
            s = &rows_.back();
            s->a = p;
            s->b = q;
        }
        const size_t ia = swapped ? 1 : 0;
        const size_t ib = 1 - ia;
        s->games += 1;
        // Leaves before the totals are touched, because Print divides shots and fouls by the
        // number of decided games.
        if (!r.decided) {
            s->undecided += 1;
            return;
        }
        (static_cast<size_t>(r.winner) == ia ? s->winsA : s->winsB) += 1;
        s->shots += r.shots;
        s->potsA += r.pots[ia];
        s->potsB += r.pots[ib];
        s->visitsA += r.visits[ia];
        s->visitsB += r.visits[ib];
        s->foulsA += r.fouls[ia];
        s->foulsB += r.fouls[ib];
    }

    void Print(std::ostream& out) const {
        out << "\nStrength table (sides alternating):\n";
        // Divides as double, and prints a dash where there is nothing to divide by.
        const auto per = [](int n, int d) { return d > 0 ? Fixed(static_cast<double>(n) / d, 2) : std::string("-"); };
        for (const PairStats& s : rows_) {
            // Win rates ignore undecided games: 5 games with 1 undecided and 3 wins are 3 of 4,
            // printed as 75.0%.
            const int decided = s.games - s.undecided;
            out << "  " << s.a << " vs " << s.b << ": " << s.games << " games, " << s.a << " wins " << s.winsA << " ("
                << (decided > 0 ? Fixed(100.0 * s.winsA / decided, 1) : std::string("-")) << "%), " << s.b << " wins "
                << s.winsB << ", undecided " << s.undecided << "; pots per visit " << per(s.potsA, s.visitsA) << " / "
                << per(s.potsB, s.visitsB) << "; fouls per game " << per(s.foulsA, decided) << " / "
                << per(s.foulsB, decided) << "; shots per game " << per(s.shots, decided) << "\n";
        }
    }

private:
    std::vector<PairStats> rows_;
};

// Holds what both modes share. The caller still sets the mode and the hooks, and a series may add
// its pairs.
AiBattleSettings Settings(const MatchOptions& o, std::uint32_t seed) {
    AiBattleSettings s;
    s.contentDir = o.contentDir;
    s.tableId = o.tableId;
    s.physicsVersion = o.physicsVersion;
    s.seed = seed;
    s.replayLimit = o.replays;
    s.realTimeFetches = true;
    return s;
}

// Plays the full set of games once per seed. The first seed that fails ends the run with 1, so
// later seeds are not played and the strength table is not printed.
int RunSeries(const MatchOptions& o) {
    const std::vector<TwoAiBattleParam> list = o.pairServer.empty() ? SeriesPairs(o) : std::vector<TwoAiBattleParam>{};
    // With a pair server the list stays empty and --games is the total; otherwise --games is
    // already multiplied into the list.
    const int total = o.pairServer.empty() ? static_cast<int>(list.size()) : o.games;
    if (!o.pairServer.empty()) {
        AIBattleHttpHelper::PairServerUrl = o.pairServer;
    }
    Table table;
    int played = 0;
    for (std::uint32_t seed : o.seeds) {
        std::cout << "Series with seed " << seed << ": " << total << (total == 1 ? " game" : " games") << "\n";
        AiBattleSettings s = Settings(o, seed);
        s.mode = AIBattleMatchMode::RandomTwoAiScore;
        if (!list.empty()) {
            // Hands the list over at the first request and leaves later ones unanswered. The
            // lambda owns a copy of the list and its served flag, so each seed starts with a new
            // one.
            s.pairs = [list, served = false](auto onPairs, auto) mutable {
                if (!served) {
                    served = true;
                    onPairs(list);
                }
            };
        }
        // Counts this seed's games, while played holds those of the seeds before. With 3 games per
        // seed, the first game of the second seed is printed as 3 + 1 = 4.
        int ended = 0;
        std::string failed;
        // The hooks refer to locals of this function and of this loop pass, so those must outlive
        // the scene that calls the hooks.
        s.hooks = [&](AiBattleGameManager& m) {
            m.onShot = [&](const AiBattleGameManager::ShotReport& r) {
                if (!o.quiet) {
                    std::cout << ShotLine(r) << "\n";
                }
            };
            m.onAbort = [&](const std::string& why) { std::cout << "  game aborted (" << why << "), replayed\n"; };
            m.onGame = [&](const AiBattleGameManager::GameReport& r) {
                ended += 1;
                table.Add(r);
                std::cout << "Game " << played + ended << " (" << r.player1.id << " vs " << r.player2.id
                          << ", startRandSeed " << r.startRandSeed << ", rack " << Rack(r.rack) << "): ";
                if (!r.decided) {
                    std::cout << "undecided after " << r.aborts + 1 << " aborted games\n";
                    return;
                }
                std::cout << Who(r.winner) << " wins" << (r.winnerPottedBlack ? ", potting the black" : " on a foul")
                          << ", in " << r.shots << " shots; visits " << r.visits[0] << "-" << r.visits[1] << ", pots "
                          << r.pots[0] << "-" << r.pots[1] << ", fouls " << r.fouls[0] << "-" << r.fouls[1]
                          << ", aborts " << r.aborts << "\n";
            };
            // The text doubles as the stop signal: RunFrames ends below as soon as it is not
            // empty.
            m.onFetchFailed = [&](const std::string& e) { failed = e; };
        };
        {
            // The inner block destroys the scene before the counts are evaluated and before the
            // next seed builds its own.
            AiBattleScene scene(s);
            // The budget grows with the series, so 6 games may take 12,000,000 frames. It is
            // worked out in long long because larger series go beyond an int, and max keeps it
            // above zero for an empty list.
            scene.RunFrames([&] { return ended >= total || !failed.empty(); },
                            kFramesPerGame * static_cast<long long>(std::max(1, total)));
        }
        played += ended;
        if (!failed.empty()) {
            std::cerr << "voru: the pair server " << o.pairServer << " gave up: " << failed << "\n";
            return 1;
        }
        // A failed fetch has returned by now, so too few games here means that the run ended
        // without reaching its goal.
        if (ended < total) {
            std::cerr << "voru: the series stopped after " << ended << " of " << total << " games\n";
            return 1;
        }
    }
    // A single game already has its result on its own line.
    if (played > 1) {
        table.Print(std::cout);
    }
    std::vector<std::string> files;
    for (const char* name :
         {"AIHoleRoundResult.txt", "AIHoleRoundIndex.txt", "AIRoomParam.txt", "AITestErrorInfo.txt"}) {
        if (std::filesystem::exists(Engine::AppPaths::DataPath() / name)) {
            files.push_back(name);
        }
    }
    if (!files.empty() && !o.quiet) {
        std::cout << "Result files in " << Engine::AppPaths::DataPath().string() << ":";
        for (const auto& f : files) {
            std::cout << " " << f;
        }
        std::cout << "\n";
    }
    return 0;
}

// Runs the asked number of breaks for each seed, counted through onBreak, and returns 1 at the
// first seed that falls short.
int RunBreakStudy(const MatchOptions& o) {
    if (!o.breakServer.empty()) {
        OpenTableScoreHttpHelper::BreakServerUrl = o.breakServer;
    }
    for (std::uint32_t seed : o.seeds) {
        std::cout << "Break study with seed " << seed << ": " << o.breakStudy << " breaks\n";
        AiBattleSettings s = Settings(o, seed);
        s.mode = AIBattleMatchMode::OpenTableScore;
        int shot = 0;
        int uploaded = 0;
        s.hooks = [&](AiBattleGameManager& m) {
            m.onBreak = [&](const AiBattleGameManager::BreakReport& r) {
                // Both counts come before the quiet check, because the stop condition and the
                // summary need them even when no line is printed.
                shot += 1;
                uploaded += r.uploaded ? 1 : 0;
                if (o.quiet) {
                    return;
                }
                const auto& res = r.result;
                std::cout << "  " << shot << ". power " << r.shot.I / 100000 << ", seed " << r.shot.RandSeed
                          << ": pocketed " << res.BallInPocketCount << (res.HasFoul ? ", foul" : "") << "; score "
                          << res.Score << " (cue ball to solids " << res.ScoreWhite2BallSolid << ", stripes "
                          << res.ScoreWhite2BallStripe << "; solids to pockets " << res.ScoreBall2PocketSolid
                          << ", stripes " << res.ScoreBall2PocketStripe << ")" << (r.uploaded ? "; uploaded" : "")
                          << "\n";
            };
        };
        AiBattleScene scene(s);
        // Allows 100000 frames per break, so 3 breaks may take 300000 before the study gives up.
        scene.RunFrames([&] { return shot >= o.breakStudy; }, 100000LL * o.breakStudy);
        // Uploads still in flight end (or time out) before the scene goes.
        scene.RunFrames([] { return Engine::WebRequest::RunningCount() == 0; }, 60000);
        std::cout << "Breaks: " << shot << ", uploaded " << uploaded << "\n";
        if (shot < o.breakStudy) {
            std::cerr << "voru: the break study stopped after " << shot << " breaks\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

// Shown for --help and after a refused option. The defaults are written out by hand, so they have
// to follow MatchOptions and kDefaultLevel.
std::string MatchUsage() {
    return "usage: voru [options]          whole games between two computer players (default)\n"
           "       voru --break [options]  one break, played back (voru --break --help)\n"
           "       voru --boot [options]   boot as on the phone\n"
           "  --games N            games per pair (default 1)\n"
           "  --seed S[,S...]      seed of the engine's random source; one series per seed (default 1)\n"
           "  --levels A,B,...     match indices; every pair of them plays N games, sides alternating\n"
           "                       (default: 255262 against itself)\n"
           "  --skill P,S,L,A      power, spin, line and accuracy of every level, 0-100 (default 50 each)\n"
           "  --novice             the levels play as novices\n"
           "  --pairs FILE         the pairs from a JSON array of {\"ai1\": {...}, \"ai2\": {...}}\n"
           "  --pair-server URL    the pairs from the test server (getAiBattleDifList); N games\n"
           "  --replays N          aborted games replayed per pair before it counts as undecided (default 3)\n"
           "  --break-study N      N random breaks rated for their leave; good ones uploaded\n"
           "  --break-server URL   where good breaks go (uploadControlData)\n"
           "  --table ID, --physics-version N, --content DIR, --data-dir DIR (result files), --quiet\n";
}

int RunMatch(const std::vector<std::string>& args) {
    MatchOptions o;
    if (const auto exit = ReadModeOptions(
            o, [&] { return Parse(args, Engine::AppPaths::ContentPath().string()); }, MatchUsage()))
        return *exit;
    // Done after parsing, so a refused line or --help leaves the path alone, and before a scene is
    // built.
    Engine::AppPaths::SetContentPath(o.contentDir);
    // The runner prints its own lines; the engine log keeps only warnings and errors.
    Engine::Debug::SetSink([](const Engine::LogEntry& e) {
        if (e.type != Engine::LogType::Log) {
            std::cerr << (e.type == Engine::LogType::Error ? "[error] " : "[warning] ") << e.message << "\n";
        }
    });
    int code = 1;
    try {
        // Errors thrown by either run are caught here, so they become exit code 1 and the sink is
        // still reset below.
        code = o.breakStudy > 0 ? RunBreakStudy(o) : RunSeries(o);
    } catch (const std::exception& e) {
        std::cerr << "voru: " << e.what() << "\n";
        code = 1;
    }
    Engine::Debug::SetSink(nullptr);
    return code;
}

} // namespace Voru::App
