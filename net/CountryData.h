/*
 * Holds the five texts of a country lookup and lists them by name for generic code.
 */
#pragma once

#include <string>
#include <tuple>

#include "platform/engine/Members.h"

// The country lookup's reply.
struct CountryData {
    std::string IP;
    std::string CountryCode;
    std::string CountryName;
    std::string CityName;
    std::string Subdivision;

    // Pairs each field's name with its member pointer; a new field needs an entry here to be part
    // of the list.
    static auto Members() {
        return std::make_tuple(Engine::Member("IP", &CountryData::IP),
                               Engine::Member("CountryCode", &CountryData::CountryCode),
                               Engine::Member("CountryName", &CountryData::CountryName),
                               Engine::Member("CityName", &CountryData::CityName),
                               Engine::Member("Subdivision", &CountryData::Subdivision));
    }
};
