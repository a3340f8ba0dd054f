#include "os/profile.h"

#include <QFileInfo>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

#include "os/atomic_file.h"
#include "os/home.h"
#include "os/paths.h"
#include "os/text_encoding.h"

namespace rt::os {

namespace {

std::string trim(const std::string& s)
{
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool sameNoCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// An INI file as lines: `lines` is each line as UTF-8 text for lookups,
// `raw` the same line as the file holds it. A file that is not UTF-8 is
// written back with its untouched lines byte for byte and its new or changed
// lines in GB18030, the encoding it was read in.
struct IniText {
    std::vector<std::string> lines;
    std::vector<std::string> raw;
    std::string eol = "\r\n";
    bool bom = false;
    bool legacy = false;

    // The bytes of a line of text as this file stores them.
    std::optional<std::string> stored(const std::string& text) const
    {
        return legacy ? encodeGb18030(text) : std::optional<std::string>(text);
    }
};

// A file's bytes as lines; nullopt when they are not text.
std::optional<IniText> parseIni(std::string_view bytes)
{
    IniText ini;
    if (bytes.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (bytes.starts_with(kUtf8Bom)) {
        ini.bom = true;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    ini.legacy = !isValidUtf8(std::string(bytes));
    // New lines end as the file's first line does.
    const std::size_t firstBreak = bytes.find_first_of("\r\n");
    if (firstBreak != std::string_view::npos)
        ini.eol = bytes.compare(firstBreak, 2, "\r\n") == 0 ? "\r\n" : std::string(1, bytes[firstBreak]);
    // A line break byte never occurs inside a GB18030 sequence, so the file
    // splits into lines before it is decoded. Each line of such a file is
    // GB18030, also one whose bytes happen to form UTF-8.
    for (std::string_view line : fileLines(bytes)) {
        ini.raw.emplace_back(line);
        ini.lines.push_back(ini.legacy ? decodeGb18030(ini.raw.back()) : ini.raw.back());
    }
    return ini;
}

// The file as lines; nullopt when it is not a text file. A missing file is an
// empty one.
std::optional<IniText> readIni(const std::string& host)
{
    auto data = readWholeFile(host);
    if (!data) {
        if (QFileInfo::exists(QString::fromStdString(host)))
            return std::nullopt; // a folder or unreadable
        return IniText{};
    }
    return parseIni(*data);
}

// "[name]" -> name; nullopt for any other line.
std::optional<std::string> sectionName(const std::string& line)
{
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    std::size_t close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return trim(t.substr(1, close - 1));
}

// The key of a "key=value" line; nullopt for comments and other lines.
std::optional<std::string> keyName(const std::string& line)
{
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[')
        return std::nullopt;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return trim(t.substr(0, eq));
}

// The range of lines [first, end) of a section's body, or nullopt.
std::optional<std::pair<std::size_t, std::size_t>> findSection(const IniText& ini, const std::string& section)
{
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        auto name = sectionName(ini.lines[i]);
        if (!name || !sameNoCase(*name, section))
            continue;
        std::size_t end = i + 1;
        while (end < ini.lines.size() && !sectionName(ini.lines[end]))
            ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

// The value of a key in a section, trimmed; nullopt when either is missing.
std::optional<std::string> lookup(const IniText& ini, const std::string& section, const std::string& key)
{
    auto range = findSection(ini, section);
    if (!range)
        return std::nullopt;
    for (std::size_t i = range->first; i < range->second; ++i) {
        auto name = keyName(ini.lines[i]);
        if (name && sameNoCase(*name, key)) {
            const std::string& line = ini.lines[i];
            return trim(line.substr(line.find('=') + 1));
        }
    }
    return std::nullopt;
}

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Names that would not read back as themselves: the reader trims blanks
// around them, takes a key starting with ";", "#" or "[" for a comment or a
// section, and ends a section name at its "]".
bool readsBack(const std::string& section, const std::string& key)
{
    if (hasLineBreak(section) || section.find(']') != std::string::npos || trim(section) != section)
        return false;
    if (hasLineBreak(key) || key.find('=') != std::string::npos || key.empty() || trim(key) != key)
        return false;
    return key[0] != ';' && key[0] != '#' && key[0] != '[';
}

} // namespace

std::string profileHostPath(const std::string& file)
{
    if (file.empty())
        return {};
    if (file.find_first_of("\\/:") == std::string::npos && sameNoCase(file, "win.ini")) {
        ensureHome();
        return winIniHost();
    }
    return hostPathFor(file);
}

} // namespace rt::os

namespace rt {

String ProfileString(const String& file, const String& section, const String& key, const String& default_)
{
    std::string host = os::profileHostPath(file);
    if (host.empty())
        return default_;
    auto ini = os::readIni(host);
    if (!ini)
        return default_;
    return os::lookup(*ini, section, key).value_or(default_);
}

Integer SetProfileString(const String& file, const String& section, const String& key, const String& value)
{
    // Text in the program is UTF-8: other bytes would be read back in
    // another encoding, as another name.
    if (!os::readsBack(section, key) || os::hasLineBreak(value) || (section + key + value).find('\0') != std::string::npos
        || !os::isValidUtf8(section) || !os::isValidUtf8(key) || !os::isValidUtf8(value))
        return -1;
    std::string host = os::profileHostPath(file);
    if (host.empty())
        return -1;
    auto ini = os::readIni(host);
    if (!ini)
        return -1;
    auto insertLine = [&](std::size_t at, const std::string& text) {
        auto bytes = ini->stored(text);
        if (!bytes)
            return false;
        ini->lines.insert(ini->lines.begin() + static_cast<std::ptrdiff_t>(at), text);
        ini->raw.insert(ini->raw.begin() + static_cast<std::ptrdiff_t>(at), *bytes);
        return true;
    };
    auto range = os::findSection(*ini, section);
    if (!range) {
        if (!insertLine(ini->lines.size(), "[" + section + "]") || !insertLine(ini->lines.size(), key + "=" + value))
            return -1;
    } else {
        bool replaced = false;
        std::size_t lastContent = range->first; // insert after the section's last non-blank line
        for (std::size_t i = range->first; i < range->second; ++i) {
            if (!os::trim(ini->lines[i]).empty())
                lastContent = i + 1;
            auto name = os::keyName(ini->lines[i]);
            if (!replaced && name && os::sameNoCase(*name, key)) {
                // Keep the key as the file spells it. "=" is never part of
                // a multi-byte sequence, so the stored bytes cut at it too.
                auto bytes = ini->stored(value);
                if (!bytes)
                    return -1;
                std::string& line = ini->lines[i];
                line = line.substr(0, line.find('=') + 1) + value;
                std::string& raw = ini->raw[i];
                raw = raw.substr(0, raw.find('=') + 1) + *bytes;
                replaced = true;
            }
        }
        if (!replaced && !insertLine(lastContent, key + "=" + value))
            return -1;
    }
    std::string text = ini->bom ? std::string(os::kUtf8Bom) : "";
    for (const std::string& line : ini->raw)
        text += line + ini->eol;
    // A set that would not read back is not written: a legacy file whose
    // only bytes that are not UTF-8 the change replaces would be read as
    // UTF-8 afterwards, and its names with it.
    auto back = os::parseIni(text);
    if (!back || os::lookup(*back, section, key) != os::trim(value))
        return -1;
    // A value written again as it stands leaves the file alone.
    if (os::readWholeFile(host) == text)
        return 1;
    return os::writeFileAtomically(host, text) ? 1 : -1;
}

} // namespace rt
