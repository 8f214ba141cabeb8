#pragma once

// A fresh CSV loader state per test (empty caches, default file sources) over a
// temporary content folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/AppPaths.h"
#include "resources/Csv/CsvLoader.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace TableTests {

// Writes a file below `root`, creating its folders.
using ::EngineTest::PutFile;

class CsvLoaderFixture : public ::testing::Test {
protected:
    using IntLoader = Velmo::Csv::CsvLoader<int>;
    using StrLoader = Velmo::Csv::CsvLoader<std::string>;

    void SetUp() override {
        IntLoader::Clear();
        StrLoader::Clear();
        IntLoader::SetCsvFileLoader(std::make_shared<Velmo::Csv::DefaultCsvResourcesLoader>());
        StrLoader::SetCsvFileLoader(std::make_shared<Velmo::Csv::DefaultCsvResourcesLoader>());
        Engine::AppPaths::SetContentPath(temp.path());
    }
    void TearDown() override {
        IntLoader::Clear();
        StrLoader::Clear();
        Engine::AppPaths::Reset();
    }
    // A file of the content folder.
    void Put(const std::string& rel, const std::string& text) { PutFile(temp.path(), rel, text); }
    EngineTest::TempDir temp;
};

} // namespace TableTests
