#pragma once

// Row types of the table tests, shared by the CSV, table-asset and benchmark suites.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Members.h"
#include "resources/Csv/ICsvData.h"

namespace TableTests {

enum class Flags : std::int32_t { None = 0, A = 1, B = 2, C = 4 };

// Int keys, mixed columns; fields with non-default starting values show which cells
// were left alone.
struct CsvItem : Velmo::Csv::ICsvData<int> {
    std::string Name = "unset";
    float Weight = -1.0f;
    std::vector<std::int32_t> Parts;
    Flags Mask = Flags::None;
    std::uint16_t Level = 9;
    std::vector<std::string> Tags;
    bool Active = false;
    double Unwritable = 0.5; // no converter has this type

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("ID", &CsvItem::ID), Engine::Member("Name", &CsvItem::Name),
                               Engine::Member("Weight", &CsvItem::Weight), Engine::Member("Parts", &CsvItem::Parts),
                               Engine::Member("Mask", &CsvItem::Mask), Engine::Member("Level", &CsvItem::Level),
                               Engine::Member("Tags", &CsvItem::Tags), Engine::Member("Active", &CsvItem::Active),
                               Engine::Member("Unwritable", &CsvItem::Unwritable),
                               Engine::Member("Saved", &CsvItem::Saved));
    }
};

// Text keys.
struct CsvNamed : Velmo::Csv::ICsvData<std::string> {
    std::string Value;
    std::int32_t Count = 0;

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("ID", &CsvNamed::ID), Engine::Member("Value", &CsvNamed::Value),
                               Engine::Member("Count", &CsvNamed::Count), Engine::Member("Saved", &CsvNamed::Saved));
    }
};

// The (ID, Name, Saved) row of the writer's header log.
struct CsvPair : Velmo::Csv::ICsvData<int> {
    std::string Name;

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("ID", &CsvPair::ID), Engine::Member("Name", &CsvPair::Name),
                               Engine::Member("Saved", &CsvPair::Saved));
    }
};

} // namespace TableTests
