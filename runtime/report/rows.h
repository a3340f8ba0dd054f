#pragma once
// The rows of a report, kept compactly: the cells of a row are written one
// after the other into one byte buffer (a length, or a mark for null, then
// the bytes), and a row is found by its offset there. A row costs its text
// and a few bytes rather than an object per cell, so a grid of millions of
// short rows stays a small multiple of its text. A changed row is written
// anew at the end; the space it leaves is taken back once such space
// outweighs the rows themselves.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"

namespace rt::report {

class RowStore {
public:
    RowStore() = default;
    explicit RowStore(std::size_t columns) : columns_(columns) {}

    // No rows, and rows of `columns` cells from now on.
    void reset(std::size_t columns);
    std::size_t size() const { return offsets_.size(); }
    std::size_t columns() const { return columns_; }

    // Rows and columns count from 0 here.
    bool isNull(std::size_t row, std::size_t column) const;
    std::string_view text(std::size_t row, std::size_t column) const; // "" for null
    Nullable<String> get(std::size_t row, std::size_t column) const;
    void set(std::size_t row, std::size_t column, const Nullable<String>& value);
    // Calls `cell(column, isNull, text)` for every cell of a row, in order.
    template <class F>
    void forEachCell(std::size_t row, F&& cell) const
    {
        const char* p = bytes_.data() + offsets_[row];
        for (std::size_t c = 0; c < columns_; ++c) {
            std::uint64_t mark = readLength(p);
            std::string_view text = mark ? std::string_view(p, std::size_t(mark - 1)) : std::string_view();
            cell(c, mark == 0, text);
            p += text.size();
        }
    }

    // A row of nulls before `row` (size() appends).
    void insertEmpty(std::size_t row);
    void erase(std::size_t row);

    // Appending many rows in one go: cells in column order from the first,
    // the columns a row does not reach stay null. `rollBack` undoes every
    // row appended since `mark()`.
    void beginRow();
    void appendCell(std::string_view text);
    void appendNull();
    void endRow();
    struct Mark {
        std::size_t rows;
        std::size_t bytes;
    };
    Mark mark() const { return {offsets_.size(), bytes_.size()}; }
    void rollBack(Mark m);
    void reserve(std::size_t rows, std::size_t bytes);

    // The bytes the store holds, for the tests of its size.
    std::size_t footprint() const { return bytes_.capacity() + offsets_.capacity() * sizeof(std::uint32_t); }

private:
    static std::uint64_t readLength(const char*& p);
    void writeLength(std::uint64_t n);
    const char* cell(std::size_t row, std::size_t column, std::uint64_t& mark) const;
    std::size_t rowEnd(std::size_t row) const;
    void ensureRoom(std::size_t more, bool mayCompact);
    void compact();

    std::size_t columns_ = 0;
    std::string bytes_;
    std::vector<std::uint32_t> offsets_;
    std::size_t garbage_ = 0;  // bytes of rows written anew elsewhere
    std::size_t cellsInRow_ = 0; // while a row is being appended
};

} // namespace rt::report
