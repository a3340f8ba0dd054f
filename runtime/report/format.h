#pragma once
// The engine's own text format for definitions (".rvd") and report files
// (".rvr": a definition with its rows and view settings). Versioned, one
// statement per line, values bare or double-quoted with \\ \" \n \r \t \xHH.
//
//   tavrel-report 1
//   report name=d_12cm presentation=freeform color=33554431
//   margins left=110 right=110 top=96 bottom=96
//   band detail height=1816 color=536870912
//   column name=title_left type=char(100) dbname=title_left
//   object column name=title_left band=detail x=32 y=28 width=2011 height=124 id=1 …
//   view zoom=100 preview=0 previewzoom=100 rulers=0
//   rows 1
//   row "text" ~ "more"          (~ is a null cell)
//   end
//
// The parser is strict: unknown statements, keys, kinds, bands and
// non-identifier names are errors; nothing is evaluated.
#include <string>
#include <vector>

#include "core/types.h"
#include "report/model.h"
#include "report/rows.h"

namespace rt::report {

constexpr size_t kMaxReportFileBytes = 64u << 20;
// The farthest an object's position or size reach, in units (a band's
// height: kMaxBandHeight).
constexpr Long kMaxReportGeometry = 1000000;

struct ViewSettings {
    Integer zoom = 100;
    bool preview = false;
    Integer previewZoom = 100;
    bool rulers = false;
};

struct ParsedReport {
    Definition def;
    ViewSettings view;
    RowStore rows;
};

// True on success; otherwise `error` says where and what ("line 7: …").
bool parseReport(const std::string& text, ParsedReport& out, std::string& error);

std::string serializeReport(const Definition& def, const ViewSettings* view,
                            const RowStore* rows);

std::string quoteFileText(const std::string& text);

} // namespace rt::report
