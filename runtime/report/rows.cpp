/*
 * Keeps a grid of nullable text cells as one byte string plus a vector of 32-bit row offsets, each
 * cell being a variable-length mark followed by its bytes. Readers start at a row's offset and
 * step over earlier cells with readLength. `set` rewrites a whole row, in place when the row ends
 * the buffer and otherwise at the end, counting the old copy as garbage until `compact` repacks
 * the rows in row order. Bulk loading goes beginRow, then appendCell or appendNull per cell, then
 * endRow, and `rollBack` truncates both buffers to a `mark()`.
 */
#include "report/rows.h"

#include <limits>

namespace rt::report {

namespace {
// Offsets are 32 bits: the rows of one report stay under 4 GiB.
constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();
} // namespace

// A cell's mark: 0 for null, else the text's length + 1, seven bits a byte,
// low bits first, the top bit set on every byte but the last.
std::uint64_t RowStore::readLength(const char*& p)
{
    std::uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        auto b = static_cast<unsigned char>(*p++);
        // Each byte adds its low seven bits at the next position: bytes 0x85 0x01 give 5 | 1<<7 =
        // 133, which is a 132-byte text.
        n |= std::uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return n;
    }
}

void RowStore::writeLength(std::uint64_t n)
{
    // Low seven bits go first, with the top bit set while more remain: 133 writes 0x85 then 0x01,
    // and 0 (null) writes a single zero byte.
    while (n >= 0x80) {
        bytes_ += char(0x80 | (n & 0x7F));
        n >>= 7;
    }
    bytes_ += char(n);
}

void RowStore::reset(std::size_t columns)
{
    columns_ = columns;
    // Assigning fresh objects instead of calling clear() also releases the old capacity.
    bytes_ = std::string();
    offsets_ = std::vector<std::uint32_t>();
    garbage_ = 0;
}

const char* RowStore::cell(std::size_t row, std::size_t column, std::uint64_t& mark) const
{
    // There is no bounds check, so row and column must be in range; the result points just past
    // the wanted cell's mark.
    const char* p = bytes_.data() + offsets_[row];
    for (std::size_t c = 0;; ++c) {
        mark = readLength(p);
        if (c == column)
            return p;
        // A null cell has no bytes after its mark; any other cell skips mark - 1 bytes.
        if (mark)
            p += mark - 1;
    }
}

std::size_t RowStore::rowEnd(std::size_t row) const
{
    // A row with no columns holds no bytes, so it ends where it starts.
    if (columns_ == 0)
        return offsets_[row];
    std::uint64_t mark = 0;
    const char* last = cell(row, columns_ - 1, mark);
    // The row ends after its last cell's text, or right after that cell's mark when it is null.
    return std::size_t(last - bytes_.data()) + (mark ? mark - 1 : 0);
}

bool RowStore::isNull(std::size_t row, std::size_t column) const
{
    std::uint64_t mark = 0;
    cell(row, column, mark);
    return mark == 0;
}

std::string_view RowStore::text(std::size_t row, std::size_t column) const
{
    std::uint64_t mark = 0;
    const char* p = cell(row, column, mark);
    return mark ? std::string_view(p, std::size_t(mark - 1)) : std::string_view();
}

Nullable<String> RowStore::get(std::size_t row, std::size_t column) const
{
    std::uint64_t mark = 0;
    const char* p = cell(row, column, mark);
    if (!mark)
        return Null;
    return String(p, std::size_t(mark - 1));
}

void RowStore::ensureRoom(std::size_t more, bool mayCompact)
{
    if (bytes_.size() + more <= kMaxBytes)
        return;
    // Appends pass false, because compacting moves rows and a Mark taken before them would no
    // longer match the buffer.
    if (mayCompact)
        compact();
    if (bytes_.size() + more > kMaxBytes)
        throw RuntimeError("the rows of a report cannot exceed 4 GiB");
}

void RowStore::set(std::size_t row, std::size_t column, const Nullable<String>& value)
{
    // The row is written again with the one cell changed: in place when it
    // is the last thing written (a row being filled), else at the end.
    ensureRoom(rowEnd(row) - offsets_[row] + (value.IsNull() ? 0 : value.value().size()) + 10, true);
    // The room asked for above covers the old row, the new text and 10 bytes, the most a 64-bit
    // mark takes at seven bits a byte.
    const std::size_t start = offsets_[row];
    const std::size_t end = rowEnd(row);
    // The old row is copied out first, since truncating or appending to bytes_ would overwrite it
    // or move it.
    std::string old = bytes_.substr(start, end - start);
    if (end == bytes_.size()) {
        bytes_.resize(start);
    } else {
        garbage_ += old.size();
        offsets_[row] = std::uint32_t(bytes_.size());
    }
    const char* p = old.data();
    // Only `column` is replaced: setting column 1 of the row "a","b" to null writes 0x02 'a' 0x00.
    for (std::size_t c = 0; c < columns_; ++c) {
        std::uint64_t mark = readLength(p);
        std::string_view text = mark ? std::string_view(p, std::size_t(mark - 1)) : std::string_view();
        p += text.size();
        if (c != column) {
            writeLength(mark);
            bytes_ += text;
        } else if (value.IsNull()) {
            writeLength(0);
        } else {
            writeLength(value.value().size() + 1);
            bytes_ += value.value();
        }
    }
    // Compaction runs only once dead bytes exceed 64 KiB and also outnumber the live ones.
    if (garbage_ > 65536 && garbage_ > bytes_.size() - garbage_)
        compact();
}

void RowStore::compact()
{
    std::string packed;
    packed.reserve(bytes_.size() - garbage_);
    for (std::uint32_t& offset : offsets_) {
        const std::size_t start = offset;
        // rowEnd must read this row's old offset before the next line replaces it; the pointer
        // difference gives the row's index.
        const std::size_t end = rowEnd(std::size_t(&offset - offsets_.data()));
        offset = std::uint32_t(packed.size());
        packed.append(bytes_, start, end - start);
    }
    bytes_ = std::move(packed);
    garbage_ = 0;
}

void RowStore::insertEmpty(std::size_t row)
{
    // A new row is columns_ zero bytes, one null mark per cell, always appended at the end; only
    // its offset goes in at `row`.
    ensureRoom(columns_, true);
    const auto offset = std::uint32_t(bytes_.size());
    bytes_.append(columns_, '\0');
    offsets_.insert(offsets_.begin() + std::ptrdiff_t(row), offset);
}

void RowStore::erase(std::size_t row)
{
    // The erased row's bytes stay in the buffer as garbage until the next compaction or until the
    // last row goes.
    garbage_ += rowEnd(row) - offsets_[row];
    offsets_.erase(offsets_.begin() + std::ptrdiff_t(row));
    if (offsets_.empty()) {
        bytes_.clear();
        garbage_ = 0;
    }
}

// Appended rows are never moved while they are added: a mark stays valid.
void RowStore::beginRow()
{
    // The room asked for is one all-null row.
    ensureRoom(columns_, false);
    offsets_.push_back(std::uint32_t(bytes_.size()));
    cellsInRow_ = 0;
}

void RowStore::appendCell(std::string_view text)
{
    // Cells past the column count are dropped without error.
    if (cellsInRow_ >= columns_)
        return;
    ensureRoom(text.size() + 10, false);
    writeLength(text.size() + 1);
    bytes_ += text;
    ++cellsInRow_;
}

void RowStore::appendNull()
{
    if (cellsInRow_ >= columns_)
        return;
    bytes_ += '\0';
    ++cellsInRow_;
}

void RowStore::endRow()
{
    // Until this pads the row with nulls, it has fewer than columns_ cells, and readers would walk
    // past its end.
    for (; cellsInRow_ < columns_; ++cellsInRow_)
        bytes_ += '\0';
}

void RowStore::rollBack(Mark m)
{
    // This works because appended rows lie in order at the buffer's end, and appends never
    // compact.
    offsets_.resize(m.rows);
    bytes_.resize(m.bytes);
}

void RowStore::reserve(std::size_t rows, std::size_t bytes)
{
    // Both counts are added to what is already held.
    offsets_.reserve(offsets_.size() + rows);
    bytes_.reserve(bytes_.size() + bytes);
}

} // namespace rt::report
