#pragma once

// Walks one mode's command-line arguments: flags, options with a value, numbers in a
// range. Every refusal is a std::invalid_argument whose text names the option; the mode
// prints it with its usage.

#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Voru::App {

class OptionReader {
public:
    // mode: the flag that chose the mode ("--match"), which the mode itself skips; an
    // option the mode does not take is named as not one of its options. Empty: the
    // default mode, whose refusals say "unknown option".
    explicit OptionReader(const std::vector<std::string>& args, std::string mode = {});

    // Moves onto the next argument; false after the last.
    bool Next();
    const std::string& Arg() const { return args_[i_]; }
    bool Is(std::string_view name) const { return args_[i_] == name; }
    // The next argument when there is one that is not an option (it is consumed), else empty.
    std::string Operand();

    // The current option's value, the argument after it.
    const std::string& Value();
    long long Integer(long long lo, long long hi);
    std::uint32_t Seed() { return static_cast<std::uint32_t>(Integer(0, 4294967295LL)); }
    float Float();

    // Refuses the current argument: an option this mode does not take, or a stray argument.
    [[noreturn]] void Refuse() const;

    // A whole number / a float's text; throws naming the option.
    static long long ToInteger(const std::string& option, const std::string& text);
    static long long ToInteger(const std::string& option, const std::string& text, long long lo, long long hi);
    static float ToFloat(const std::string& option, const std::string& text);

private:
    const std::vector<std::string>& args_;
    std::string mode_;
    size_t i_ = 0;
    bool started_ = false;
};

// Reads a mode's options with parse(): a refusal prints "voru: <why>" and the usage and
// gives exit code 2; options with a help flag that is set print the usage and give 0;
// none: run the mode.
template <class Options, class Parse>
std::optional<int> ReadModeOptions(Options& options, Parse parse, const std::string& usage) {
    try {
        options = parse();
    } catch (const std::invalid_argument& e) {
        std::cerr << "voru: " << e.what() << "\n" << usage;
        return 2;
    }
    if constexpr (requires { options.help; }) {
        if (options.help) {
            std::cout << usage;
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace Voru::App
