#pragma once

#include <SQLiteCpp/Database.h>

#include <array>
#include <string>

#include "model/Numbers.h"

namespace quorvex {

// The zone letters of the 35 numbers: column 1 the base zone ("A".."D"), column 2 the
// custom zone ("A" = I, "B" = II, "C" = III, "N" = none). Letters compare exactly.
class NumberZones {
  public:
    static constexpr int kBaseZone = 1;
    static constexpr int kCustomZone = 2;

    std::string& operator()(int number, int column) { return letters_[number - 1][column - 1]; }
    const std::string& operator()(int number, int column) const {
        return letters_[number - 1][column - 1];
    }

  private:
    std::array<std::array<std::string, 2>, kHighestNumber> letters_{};
};

// Reads the first 35 rows of 号码特性 in stored order, row i giving number i. False (zones
// unchanged) when the table has fewer than 35 rows.
bool LoadNumberZones(SQLite::Database& db, NumberZones& zones);

// Writes both letters of every number back into the first 35 rows of 号码特性, all or nothing
// (inside a caller's transaction too). False when the table has fewer than 35 rows or
// anything fails; never throws.
bool SaveNumberZones(SQLite::Database& db, const NumberZones& zones) noexcept;

}  // namespace quorvex
