#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvex {

// Finds rows by ID among rows held in ascending ID, for a statement that visits the table in
// the same order: the row sought is mostly the one after the last found, and anything else
// is searched for. Row needs an `id` member.
template <typename Row>
class RowsById {
  public:
    explicit RowsById(const std::vector<Row>& rows) : rows_(rows) {}

    // The position of the row with this ID; rows.size() when there is none.
    std::size_t Find(std::int64_t id) {
        while (at_ < rows_.size() && rows_[at_].id < id) ++at_;
        if (at_ == rows_.size() || rows_[at_].id != id) {
            at_ = static_cast<std::size_t>(
                std::lower_bound(rows_.begin(), rows_.end(), id,
                                 [](const Row& row, std::int64_t v) { return row.id < v; }) -
                rows_.begin());
            if (at_ == rows_.size() || rows_[at_].id != id) return rows_.size();
        }
        return at_;
    }

  private:
    const std::vector<Row>& rows_;
    std::size_t at_ = 0;
};

}  // namespace quorvex
