/*
 * Reads and writes the report file, a line-based text of statements. parseReport runs a Parser
 * that splits the text at line feeds, cuts each line into tokens (bare words, key=value pairs and
 * quoted texts) and hands them by their first word to a handler that fills the ParsedReport's
 * definition, view settings and rows. The statements must come in order: the magic line with the
 * version, the report line, then margins, bands, columns, objects and view, then a rows count with
 * its row lines, and end. serializeReport writes in that order, and quoteFileText escapes texts so
 * that readQuoted reads them back.
 */
#include "report/format.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_set>

#include "report/attributes.h"

namespace rt::report {

namespace {

// Caps on what one file may define. Each is checked before a column or an object is added, so a
// file cannot grow the definition without bound.
constexpr size_t kMaxObjects = 100000;
constexpr size_t kMaxColumns = 4096;
// The first statement must be exactly this word followed by the version number; serializeReport
// writes the same line.
constexpr const char* kMagic = "tavrel-report";
constexpr int kVersion = 1;

// One piece of a line. A key=value pair has both parts; a bare word or a quoted text has only a
// value.
struct Token {
    std::string key;   // empty for a bare word or a cell
    std::string value;
    // Set for a quoted text, even one with a key. It tells a text cell from the null cell ~, and
    // it exempts the value from tokenize's control-character check, since escapes may put line
    // breaks in it.
    bool quoted = false;
};

// One hexadecimal digit in lower case, or -1.
int hexDigit(char h)
{
    // Upper-case digits give -1, so \x escapes must be written in lower case, as quoteFileText
    // writes them.
    return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1;
}

// The escape after a backslash at line[i] (i just past the backslash) onto
// `value`; i moves past it.
bool readEscape(const std::string& line, size_t& i, std::string& value, std::string& error)
{
    const size_t n = line.size();
    // Any character may follow the backslash here; only the six cases below are accepted.
    char e = line[i++];
    switch (e) {
    case '\\': value += '\\'; return true;
    case '"': value += '"'; return true;
    case 'n': value += '\n'; return true;
    case 'r': value += '\r'; return true;
    case 't': value += '\t'; return true;
    case 'x': { // any other control character: \xHH
        // Both digits must lie on the line. With "\x4" at the end, i + 1 equals n, so the escape
        // fails rather than reading past the text.
        int hi = i + 1 < n ? hexDigit(line[i]) : -1, lo = i + 1 < n ? hexDigit(line[i + 1]) : -1;
        if (hi < 0 || lo < 0) {
            error = "bad \\x escape";
            return false;
        }
        // For "\x1b", hi is 1 and lo is 11, which gives the byte 27; any pair, 00 included, is
        // accepted.
        value += char(hi * 16 + lo);
        i += 2;
        return true;
    }
    default:
        error = std::string("unknown escape \\") + e;
        return false;
    }
}

// A quoted text starting at line[i] (the opening quote) into `value`; i
// moves past the closing quote.
bool readQuoted(const std::string& line, size_t& i, std::string& value, std::string& error)
{
    const size_t n = line.size();
    ++i; // opening quote
    while (i < n) {
        char c = line[i++];
        if (c == '"')
            return true;
        if (c == '\\') {
            // A backslash that ends the line leaves the loop, and the text is reported as
            // unterminated.
            if (i >= n)
                break;
            if (!readEscape(line, i, value, error))
                return false;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Raw control characters, tabs included, must be escaped inside quotes; bytes of 0x80
            // and above, such as UTF-8, pass as they are.
            error = "control character in a quoted text";
            return false;
        } else {
            value += c;
        }
    }
    error = "unterminated quoted text";
    return false;
}

// A bare value after "key=": up to the next blank or quote.
std::string readBareValue(const std::string& line, size_t& i)
{
    size_t start = i;
    // An equals sign does not stop a bare value, so "a=b=c" gives the key a and the value "b=c". A
    // quote right after the value makes tokenize fail for want of a blank.
    while (i < line.size() && line[i] != ' ' && line[i] != '"')
        ++i;
    return line.substr(start, i - start);
}

// One token at line[i]: a word, key=value, key="…" or "…".
bool readToken(const std::string& line, size_t& i, Token& t, std::string& error)
{
    const size_t n = line.size();
    if (line[i] == '"') {
        t.quoted = true;
        return readQuoted(line, i, t.value, error);
    }
    size_t start = i;
    // A word stops at a blank, an equals sign or a quote, so the character it stopped at tells
    // "key=" from a bare word.
    while (i < n && line[i] != ' ' && line[i] != '=' && line[i] != '"')
        ++i;
    std::string word = line.substr(start, i - start);
    if (i < n && line[i] == '=') {
        ++i;
        t.key = word;
        if (i < n && line[i] == '"') {
            t.quoted = true;
            return readQuoted(line, i, t.value, error);
        }
        t.value = readBareValue(line, i);
        return true;
    }
    // A quote straight after a bare word, as in ab"c", is rejected rather than split into two
    // tokens.
    if (i < n && line[i] == '"') {
        error = "unexpected quote";
        return false;
    }
    t.value = word;
    return true;
}

// Splits one line into tokens: word, key=value, key="…", "…" or ~.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error)
{
    out.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        Token t;
        if (!readToken(line, i, t, error))
            return false;
        // Tokens must be separated by blanks: in "a"b the b follows the closing quote directly,
        // and the line fails.
        if (i < n && line[i] != ' ') {
            error = "missing blank after a value";
            return false;
        }
        // Keys and unquoted values are checked here; a quoted value's control characters came from
        // escapes and are allowed.
        for (char c : t.key + (t.quoted ? std::string() : t.value))
            if (static_cast<unsigned char>(c) < 0x20) {
                error = "control character in a line";
                return false;
            }
        out.push_back(std::move(t));
    }
    return true;
}

// Reads a column type such as "Char(20)". The text is lowered, and the part before the parenthesis
// must be one of five names. For "char(20)", open is 4 and the digits are the 2 characters from
// index 5, so the length is 20. "number" gets length 0, "char" alone fails, and "decimal(5" fails
// for want of the closing parenthesis.
bool parseColumnType(const std::string& text, ColumnDef& c)
{
    std::string t = lowered(text);
    size_t open = t.find('(');
    std::string base = t.substr(0, open);
    if (base != "char" && base != "number" && base != "long" && base != "real" && base != "decimal")
        return false;
    c.type = base;
    c.length = 0;
    // With no parenthesis, the length stays 0; char is the one type that needs a length given.
    if (open == std::string::npos)
        return base != "char";
    if (t.back() != ')')
        return false;
    Long len = 0;
    // The length must parse as a whole number from 0 to 1000000.
    if (!parseLong(t.substr(open + 1, t.size() - open - 2), len) || len < 0 || len > 1000000)
        return false;
    c.length = len;
    return true;
}

// Reads one file's statements into a ParsedReport, keeping the order the format requires through
// sawMagic_, sawReport_, inRows_ and done_. The first problem ends the run, with error_ set to
// "line N: what".
class Parser {
public:
    Parser(ParsedReport& out, std::string& error) : out_(out), error_(error) {}

    bool run(const std::string& text)
    {
        if (text.size() > kMaxReportFileBytes)
            return fail(0, "file too large");
        size_t pos = 0;
        int lineNo = 0;
        // The test is <= so that a text ending in a line feed yields one last empty line. For
        // "end\n" (size 4), the second pass finds no LF from 4, reads an empty line and sets pos
        // to 5, which ends the loop.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? text.size() + 1 : end + 1;
            ++lineNo;
            // A CR before the LF is dropped, so files with CRLF line ends read the same.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // After end, only empty lines may follow. A line of blanks or a comment there fails,
            // though before end both are skipped.
            if (done_) {
                if (!line.empty())
                    return fail(lineNo, "text after end");
                continue;
            }
            // A comment is a line whose first character is #; a # later on a line is part of a
            // token.
            if (line.empty() || line[0] == '#')
                continue;
            std::vector<Token> tokens;
            std::string why;
            if (!tokenize(line, tokens, why))
                return fail(lineNo, why);
            if (tokens.empty())
                continue; // a line of blanks
            if (!statement(tokens, lineNo))
                return false;
        }
        if (!done_)
            return fail(lineNo, "missing end");
        // The rows read must match the announced count exactly. row already refuses any beyond it,
        // so this catches too few.
        if (expectedRows_ != out_.rows.size())
            return fail(lineNo, "row count does not match");
        // The band heights are checked again now that the real row count is known; band checked
        // them only against zero rows.
        if (const std::string why = out_.def.bandHeightsProblem(out_.rows.size()); !why.empty())
            return fail(lineNo, why);
        return true;
    }

private:
    // Returns false so that handlers can write return fail(...); the message replaces any earlier
    // one.
    bool fail(int line, const std::string& what)
    {
        error_ = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    bool statement(const std::vector<Token>& tokens, int line)
    {
        const Token& head = tokens[0];
        // A statement starts with a bare, unquoted word; a key=value pair or a quoted text there
        // fails.
        if (!head.key.empty() || head.quoted)
            return fail(line, "statement expected");
        const std::string& word = head.value;
        if (!sawMagic_) {
            // The first statement must be the magic word and the version, as exactly two tokens.
            if (word != kMagic || tokens.size() != 2 || tokens[1].value != std::to_string(kVersion))
                return fail(line, "not a report file of version 1");
            sawMagic_ = true;
            return true;
        }
        // Once rows has been read, only row and end are taken. So no column can be added after the
        // row store was reset for the columns read so far.
        if (inRows_ && word != "row" && word != "end")
            return fail(line, "row expected");
        // The report line comes first: a report without its name would save
        // to a file that does not load.
        if (!sawReport_ && word != "report")
            return fail(line, "report line expected");
        if (word == "report") {
            if (sawReport_)
                return fail(line, "report given twice");
            sawReport_ = true;
            if (!report(tokens, line))
                return false;
            // A name key is required, and its value had to pass isIdentifier.
            return out_.def.name.empty() ? fail(line, "report without name") : true;
        }
        if (word == "margins")
            return margins(tokens, line);
        if (word == "band")
            return band(tokens, line);
        if (word == "column")
            return column(tokens, line);
        if (word == "object")
            return object(tokens, line);
        if (word == "view")
            return view(tokens, line);
        if (word == "rows")
            return rowsHeader(tokens, line);
        if (word == "row")
            return row(tokens, line);
        if (word == "end") {
            if (tokens.size() != 1)
                return fail(line, "end takes nothing");
            done_ = true;
            return true;
        }
        return fail(line, "unknown statement '" + word + "'");
    }

    // key=value pairs after the first `skip` tokens, each key once.
    bool pairs(const std::vector<Token>& tokens, size_t skip, int line,
               const std::function<bool(const std::string&, const Token&)>& take)
    {
        // Keys are lowered before the duplicate test, so Name= and name= count as the same key
        // given twice.
        std::set<std::string> seen;
        for (size_t i = skip; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.key.empty())
                return fail(line, "key=value expected");
            std::string key = lowered(t.key);
            if (!seen.insert(key).second)
                return fail(line, "'" + key + "' given twice");
            // The handler sets error_ through fail itself; a false result just stops at the first
            // bad pair.
            if (!take(key, t))
                return false;
        }
        return true;
    }

    // A number must be unquoted, parse as a whole number and lie in [min, max]; by default that is
    // the range of a 32-bit int.
    bool number(const Token& t, Long& out, int line, Long min = -2147483647 - 1, Long max = 2147483647)
    {
        if (t.quoted || !parseLong(t.value, out) || out < min || out > max)
            return fail(line, "bad number '" + t.value + "' for " + t.key);
        return true;
    }

    bool report(const std::vector<Token>& tokens, int line)
    {
        return pairs(tokens, 1, line, [&](const std::string& key, const Token& t) {
            Definition& d = out_.def;
            if (key == "name") {
                if (!isIdentifier(t.value))
                    return fail(line, "report name is no identifier");
                d.name = t.value;
                return true;
            }
            if (key == "presentation") {
                std::string v = lowered(t.value);
                if (v == "freeform")
                    d.presentation = Presentation::FreeForm;
                else if (v == "grid")
                    d.presentation = Presentation::Grid;
                else
                    return fail(line, "unknown presentation '" + t.value + "'");
                return true;
            }
            if (key == "color")
                return number(t, d.color, line);
            return fail(line, "unknown key '" + key + "'");
        });
    }

    bool margins(const std::vector<Token>& tokens, int line)
    {
        return pairs(tokens, 1, line, [&](const std::string& key, const Token& t) {
            Definition& d = out_.def;
            Long* target = key == "left" ? &d.marginLeft
                         : key == "right" ? &d.marginRight
                         : key == "top" ? &d.marginTop
                         : key == "bottom" ? &d.marginBottom : nullptr;
            if (!target)
                return fail(line, "unknown margin '" + key + "'");
            // Margins run from 0 to 100000.
            return number(t, *target, line, 0, 100000);
        });
    }

    bool band(const std::vector<Token>& tokens, int line)
    {
        BandId id;
        // The band is named by the second token, a bare word taken without regard to case; the
        // background band cannot be set from the file.
        if (tokens.size() < 2 || !tokens[1].key.empty() || !bandFromName(lowered(tokens[1].value), id)
            || id == BandId::Background)
            return fail(line, "unknown band");
        Band* b = out_.def.band(id);
        // Only the keys this line gives are set on the band.
        return pairs(tokens, 2, line, [&](const std::string& key, const Token& t) {
            if (key == "height") {
                // The rows are checked against the bands when they are all read.
                if (!number(t, b->height, line))
                    return false;
                // The heights are checked with no rows yet after each height, so a bad height is
                // reported on its own line rather than at the end.
                const std::string why = out_.def.bandHeightsProblem(0);
                return why.empty() || fail(line, why);
            }
            if (key == "color")
                return number(t, b->color, line);
            return fail(line, "unknown key '" + key + "'");
        });
    }

    bool column(const std::vector<Token>& tokens, int line)
    {
        // The limit is checked before the line's keys are read, so the 4097th column fails
        // whatever it holds.
        if (out_.def.columns.size() >= kMaxColumns)
            return fail(line, "too many columns");
        ColumnDef c;
        bool ok = pairs(tokens, 1, line, [&](const std::string& key, const Token& t) {
            if (key == "name") {
                if (!isIdentifier(t.value))
                    return fail(line, "column name is no identifier");
                c.name = t.value;
                return true;
            }
            if (key == "type")
                return parseColumnType(t.value, c) ? true : fail(line, "unknown column type '" + t.value + "'");
            if (key == "dbname") {
                c.dbName = t.value;
                return true;
            }
            return fail(line, "unknown key '" + key + "'");
        });
        if (!ok)
            return false;
        if (c.name.empty())
            return fail(line, "column without name");
        // Column names are unique without regard to case. They are kept apart from object names,
        // so a column and an object may share a name.
        if (!columnNames_.insert(lowered(c.name)).second)
            return fail(line, "column '" + c.name + "' defined twice");
        out_.def.columns.push_back(std::move(c));
        return true;
    }

    bool object(const std::vector<Token>& tokens, int line)
    {
        ObjectKind kind;
        if (tokens.size() < 2 || !tokens[1].key.empty() || !kindFromName(lowered(tokens[1].value), kind))
            return fail(line, "unknown object kind");
        if (out_.def.objects.size() >= kMaxObjects)
            return fail(line, "too many objects");
        // The kind's defaults stand for every attribute the line does not give.
        ReportObject o = defaultObject(kind);
        bool ok = pairs(tokens, 2, line, [&](const std::string& key, const Token& t) {
            if (key == "name") {
                if (!isIdentifier(t.value))
                    return fail(line, "object name '" + t.value + "' is no identifier");
                o.name = t.value;
                return true;
            }
            if (key == "band") {
                if (!bandFromName(lowered(t.value), o.band))
                    return fail(line, "unknown band '" + t.value + "'");
                return true;
            }
            // Every other key goes to setAttribute with the definition as read so far; a nonempty
            // result is the error.
            std::string why = setAttribute(out_.def, o, key, t.value);
            return why.empty() ? true : fail(line, why);
        });
        if (!ok)
            return false;
        if (o.name.empty())
            return fail(line, "object without name");
        std::string key = lowered(o.name);
        // The name reportview is refused, in any case of letters.
        if (key == "reportview")
            return fail(line, "reserved object name");
        if (!objectNames_.insert(std::move(key)).second)
            return fail(line, "object '" + o.name + "' defined twice");
        // After its keys are read, a column object needs a columnId of at least 1.
        if (kind == ObjectKind::Column && o.columnId < 1)
            return fail(line, "column object without id");
        out_.def.objects.push_back(std::move(o));
        return true;
    }

    bool view(const std::vector<Token>& tokens, int line)
    {
        ViewSettings& v = out_.view;
        return pairs(tokens, 1, line, [&](const std::string& key, const Token& t) {
            Long n = 0;
            bool b = false;
            if (key == "zoom" || key == "previewzoom") {
                // Zoom values run from 10 to 1000.
                if (!number(t, n, line, 10, 1000))
                    return false;
                (key == "zoom" ? v.zoom : v.previewZoom) = Integer(n);
                return true;
            }
            if (key == "preview" || key == "rulers") {
                // Flags must be unquoted and accepted by parseBoolean; serializeReport writes them
                // as 1 and 0.
                if (t.quoted || !parseBoolean(t.value, b))
                    return fail(line, "bad flag for " + key);
                (key == "preview" ? v.preview : v.rulers) = b;
                return true;
            }
            return fail(line, "unknown key '" + key + "'");
        });
    }

    bool rowsHeader(const std::vector<Token>& tokens, int line)
    {
        Long n = 0;
        // The count is one bare, unquoted whole number from 0 to 10000000.
        if (tokens.size() != 2 || !tokens[1].key.empty() || tokens[1].quoted || !parseLong(tokens[1].value, n) || n < 0
            || n > 10000000)
            return fail(line, "rows needs a count");
        if (inRows_)
            return fail(line, "rows given twice");
        inRows_ = true;
        expectedRows_ = size_t(n);
        // The row store takes as many columns as have been defined so far.
        out_.rows.reset(out_.def.columns.size()); // no column follows the rows
        // Room is reserved for at most 100000 rows up front, so a large announced count allocates
        // nothing ahead of the rows actually read.
        out_.rows.reserve(std::min<size_t>(expectedRows_, 100000), 0);
        return true;
    }

    bool row(const std::vector<Token>& tokens, int line)
    {
        if (!inRows_)
            return fail(line, "row before rows");
        if (out_.rows.size() >= expectedRows_)
            return fail(line, "more rows than announced");
        // tokens holds at least the word row, so tokens.size() - 1 is the cell count and cannot
        // wrap.
        if (tokens.size() - 1 != out_.def.columns.size())
            return fail(line, "row has " + std::to_string(tokens.size() - 1) + " cells for "
                                  + std::to_string(out_.def.columns.size()) + " columns");
        // Every cell is checked before beginRow, so a bad row leaves nothing half appended. With
        // two columns, row "a" ~ gives the text a and a null, row a ~ fails, and a quoted "~" is
        // the text ~ rather than a null.
        for (size_t i = 1; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (!t.key.empty())
                return fail(line, "cell expected");
            if (!t.quoted && t.value != "~")
                return fail(line, "a cell is a quoted text or ~");
        }
        out_.rows.beginRow();
        for (size_t i = 1; i < tokens.size(); ++i) {
            if (tokens[i].quoted)
                out_.rows.appendCell(tokens[i].value);
            else
                out_.rows.appendNull();
        }
        out_.rows.endRow();
        return true;
    }

    ParsedReport& out_;
    std::string& error_;
    bool sawMagic_ = false;
    bool sawReport_ = false;
    bool inRows_ = false;
    // Lower-case names of the columns and objects so far: each new one is
    // checked against them in constant time.
    std::unordered_set<std::string> columnNames_, objectNames_;
    bool done_ = false;
    // The count announced by rows, 0 until then.
    size_t expectedRows_ = 0;
};

} // namespace

// Writes text as a quoted text that readQuoted reads back to the same bytes. Backslash, quote, LF,
// CR and tab get their own escapes; other control characters and DEL become \x with two lower-case
// hex digits; everything else, UTF-8 included, is copied as is.
std::string quoteFileText(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                const char* digits = "0123456789abcdef";
                out += "\\x";
                // For the byte 27, the high nibble 1 and the low nibble 11 give "\x1b".
                out += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
                out += digits[static_cast<unsigned char>(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

bool parseReport(const std::string& text, ParsedReport& out, std::string& error)
{
    // out is cleared before the run and again on failure, so a caller never sees a part-read
    // report; error holds the line number and the problem.
    out = ParsedReport{};
    Parser p(out, error);
    if (p.run(text))
        return true;
    out = ParsedReport{};
    return false;
}

std::string serializeReport(const Definition& def, const ViewSettings* view,
                            const RowStore* rows)
{
    std::string s;
    // A starting capacity only: 4096 bytes for the definition plus 64 per row.
    s.reserve(4096 + (rows ? rows->size() * 64 : 0));
    s += std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    // The report line follows the magic line directly, as statement requires. The presentation is
    // written as the lower-case word the parser compares with.
    s += "report name=" + def.name + " presentation="
         + (def.presentation == Presentation::Grid ? "grid" : "freeform") + " color=" + std::to_string(def.color)
         + "\n";
    s += "margins left=" + std::to_string(def.marginLeft) + " right=" + std::to_string(def.marginRight)
         + " top=" + std::to_string(def.marginTop) + " bottom=" + std::to_string(def.marginBottom) + "\n";
    // The four bands are written, but not the background, which band refuses.
    for (BandId id : {BandId::Header, BandId::Detail, BandId::Summary, BandId::Footer}) {
        const Band* b = def.band(id);
        s += std::string("band ") + bandName(id) + " height=" + std::to_string(b->height)
             + " color=" + std::to_string(b->color) + "\n";
    }
    // Columns are written before objects and rows, since the parser sizes the row store for the
    // columns read before rows.
    for (const ColumnDef& c : def.columns) {
        s += "column name=" + c.name + " type=" + c.typeText();
        if (!c.dbName.empty())
            s += " dbname=" + quoteFileText(c.dbName);
        s += "\n";
    }
    for (const ReportObject& o : def.objects) {
        s += std::string("object ") + kindName(o.kind) + " name=" + o.name + " band=" + bandName(o.band);
        // Each stored attribute says whether it is written quoted. An unquoted value reads back as
        // one token only if it holds no blank, quote or control character.
        forEachStoredAttribute(o, [&](const char* name, const std::string& value, bool quoted) {
            s += ' ';
            s += name;
            s += '=';
            s += quoted ? quoteFileText(value) : value;
        });
        s += "\n";
    }
    // The view line is written only when view settings are given; the parser then leaves out.view
    // as ParsedReport{} left it.
    if (view)
        s += "view zoom=" + std::to_string(view->zoom) + " preview=" + (view->preview ? "1" : "0")
             + " previewzoom=" + std::to_string(view->previewZoom) + " rulers=" + (view->rulers ? "1" : "0") + "\n";
    if (rows) {
        // The count line comes before the rows, and its value is the number of row lines that
        // follow, which the parser checks at the end.
        s += "rows " + std::to_string(rows->size()) + "\n";
        for (size_t r = 0; r < rows->size(); ++r) {
            s += "row";
            rows->forEachCell(r, [&](size_t, bool null, std::string_view text) {
                s += ' ';
                // A null cell is written as a bare ~, and any text, the empty one and "~"
                // included, is quoted, so the two read back apart.
                s += null ? std::string("~") : quoteFileText(std::string(text));
            });
            s += "\n";
        }
    }
    // The end line closes the file. Its final LF gives the parser one empty line, which is all it
    // allows after end.
    s += "end\n";
    return s;
}

} // namespace rt::report
