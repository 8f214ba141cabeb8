#pragma once

// The development tools' database stub: every operation does nothing. The
// two-computer test match and the match scene call it with their records.

struct MySqlHelper {
    static void InitDatabase() {}
    static void InitOpenTableScoreDatabase() {}
    template <typename... Records>
    static void InsertOpenTableScoreData(const Records&...) {}
    template <typename... Records>
    static void InsertRecord(const Records&...) {}
};
