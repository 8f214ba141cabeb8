#pragma once

// Script snippets run against the rule bindings: each either runs through or fails with
// an error text that contains the expected part.

#include <gtest/gtest.h>

#include <exception>
#include <ostream>
#include <string>

#include "tests/platform/lua/LuaTestFixture.h"

namespace RuleTest {

struct Snippet {
    const char* name;
    const char* code;
    const char* error; // expected part of the error text, or empty
};

inline void PrintTo(const Snippet& s, std::ostream* os) {
    *os << s.name;
}

// A Lua state per snippet; a derived fixture registers the bindings in SetUp.
class SnippetFixture : public LuaTest::LuaFixture, public testing::WithParamInterface<Snippet> {
protected:
    void ExpectSnippet(const Snippet& s) {
        std::string error;
        try {
            Run(s.code);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (*s.error == '\0') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(s.error), std::string::npos) << error;
        }
    }
};

} // namespace RuleTest
