#include "tools/uo_listview.h"

#include <cctype>
#include <optional>
#include <utility>

#include "core/colors.h"

using namespace rt;

namespace {

// A cell that reads as a count: digits, then at most a unit without digits
// ("1024字节 "). Anything else (a name, a date) is text.
std::optional<unsigned long long> countOf(const String& cell)
{
    std::size_t digits = 0;
    while (digits < cell.size() && std::isdigit(static_cast<unsigned char>(cell[digits])))
        ++digits;
    if (digits == 0 || digits > 19)
        return std::nullopt;
    for (std::size_t i = digits; i < cell.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(cell[i])))
            return std::nullopt;
    return std::stoull(cell.substr(0, digits));
}

// True when every filled cell of the column reads as a count (and one does):
// such a column sorts by value, so that 9 comes before 10.
bool countsOnly(const ListView& list, Integer column)
{
    bool any = false;
    const Long rows = list.TotalItems();
    for (Long row = 1; row <= rows; ++row) {
        String cell;
        list.GetItem(row, column, cell);
        if (cell.empty())
            continue;
        if (!countOf(cell))
            return false;
        any = true;
    }
    return any;
}

// Empty cells (a folder's size) come before every count.
std::pair<bool, unsigned long long> countKey(const String& cell) { return {!cell.empty(), countOf(cell).value_or(0)}; }

} // namespace

uo_listview::uo_listview(std::string name) : rt::ListView(std::move(name))
{
    Width = 549;
    Height = 452;
    BorderStyle = StyleLowered;
    View = ListViewReport;
    TextColor = rt::kColorWindowText;
    LargePictureMaskColor = rt::kColorTransparent;
    SmallPictureMaskColor = rt::kColorTransparent;
    StatePictureMaskColor = rt::kColorTransparent;
    FaceName = "宋体";
    TextSize = -10;
    Weight = 400;
}

Long uo_listview::constructor()
{
    View = ListViewReport;
    return 0;
}

void uo_listview::of_addcolumn(const std::vector<String>& as_colname)
{
    // No captions, no columns: there is no width to share out.
    const std::size_t n = as_colname.size();
    if (n == 0)
        return;
    const Long width = Long(double(Width) / double(n));
    DeleteColumns();
    DeleteItems();
    for (std::size_t i = 0; i < n; ++i)
        AddColumn(as_colname[i], i == 1 ? AlignCenter : AlignLeft, width);
}

Long uo_listview::columnclick(Integer column)
{
    SetRedraw(false);
    const Integer order = ib_sort ? Ascending : Descending;
    if (countsOnly(*this, column))
        Sort(order, column, [](const String& a, const String& b) { return countKey(a) < countKey(b); });
    else
        Sort(order, column);
    ib_sort = !ib_sort;
    SetRedraw(true);
    return 0;
}
