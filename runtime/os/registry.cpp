#include "os/registry.h"

#include "os/paths.h"

#include <QDir>
#include <QFileInfo>

#include <map>

#include "os/atomic_file.h"
#include "os/home.h"
#include "os/text_encoding.h"

namespace rt::os::registry {

namespace {

const char* const kHeader = "tavrel registry 1";

std::string lower(const std::string& s)
{
    return QString::fromStdString(s).toLower().toStdString();
}

struct StoredValue {
    std::string name;
    Value value;
};

struct StoredKey {
    std::string path; // canonical spelling
    std::map<std::string, StoredValue> values; // by lower-case name
};

// Keys by lower-case canonical path.
using Store = std::map<std::string, StoredKey>;

// Bytes that would break a line of the store are written as %XX.
std::string escape(const std::string& s)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c == '%' || c == '\t' || c < 0x20 || c == 0x7F) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> unescape(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        if (i + 2 >= s.size())
            return std::nullopt;
        int hi = digit(s[i + 1]), lo = digit(s[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = line.find('\t', pos);
        if (end == std::string::npos) {
            out.push_back(line.substr(pos));
            return out;
        }
        out.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
}

void addKey(Store& store, const std::string& canonical)
{
    // A key brings its ancestors with it (below the root).
    std::size_t pos = canonical.find('\\');
    while (pos != std::string::npos) {
        std::string prefix = canonical.substr(0, pos);
        auto& k = store[lower(prefix)];
        if (k.path.empty())
            k.path = prefix;
        pos = canonical.find('\\', pos + 1);
    }
    auto& k = store[lower(canonical)];
    if (k.path.empty())
        k.path = canonical;
}

// The store file: a header line, then "key" lines and "value" lines:
//   key <TAB> path
//   value <TAB> path <TAB> name <TAB> type <TAB> data
// with %XX escapes, and lines ending in LF or CR LF. Lines that do not read
// are skipped. A missing file is an empty store; a file that is there but is
// not a store (or cannot be read) gives nullopt, so that nothing is written
// over it.
std::optional<Store> load()
{
    Store store;
    const QString host = QString::fromStdString(registryFileHost());
    auto text = readWholeFile(registryFileHost());
    if (!text) {
        if (QFileInfo::exists(host))
            return std::nullopt;
        return store;
    }
    bool first = true;
    for (std::string_view lineBytes : fileLines(*text)) {
        const std::string line(lineBytes);
        if (first) {
            first = false;
            if (line != kHeader)
                return std::nullopt; // not our file: read as empty, never written over
            continue;
        }
        auto fields = splitTabs(line);
        if (fields.size() == 2 && fields[0] == "key") {
            auto path = unescape(fields[1]);
            if (path && !canonicalKey(*path).empty())
                addKey(store, canonicalKey(*path));
        } else if (fields.size() == 5 && fields[0] == "value") {
            auto path = unescape(fields[1]);
            auto name = unescape(fields[2]);
            auto data = unescape(fields[4]);
            bool okType = !fields[3].empty() && fields[3].find_first_not_of("0123456789") == std::string::npos
                          && fields[3].size() < 10;
            if (!path || !name || !data || !okType || canonicalKey(*path).empty())
                continue;
            std::string canonical = canonicalKey(*path);
            addKey(store, canonical);
            store[lower(canonical)].values[lower(*name)] =
                StoredValue{*name, Value{static_cast<ULong>(std::stoul(fields[3])), *data}};
        }
    }
    if (first && !text->empty())
        return std::nullopt;
    return store;
}

// The store as it reads, or an empty one for the readers when it does not.
Store loadForReading() { return load().value_or(Store{}); }

bool save(const Store& store)
{
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [_, key] : store) {
        if (key.values.empty()) {
            text += "key\t" + escape(key.path) + "\n";
            continue;
        }
        for (const auto& [__, v] : key.values)
            text += "value\t" + escape(key.path) + "\t" + escape(v.name) + "\t" + std::to_string(v.value.type) + "\t"
                    + escape(v.value.data) + "\n";
    }
    QDir().mkpath(QString::fromStdString(homeFolder()));
    return writeFileAtomically(registryFileHost(), text);
}

const std::map<std::string, std::string>& roots()
{
    static const std::map<std::string, std::string> r = {
        {"hkey_local_machine", "HKEY_LOCAL_MACHINE"},
        {"hkey_current_user", "HKEY_CURRENT_USER"},
    };
    return r;
}

} // namespace

std::string canonicalKey(const std::string& keyPath)
{
    if (keyPath.find('\0') != std::string::npos)
        return {};
    std::vector<std::string> parts = splitOnBackslash(keyPath);
    if (parts.empty())
        return {};
    auto root = roots().find(lower(parts[0]));
    if (root == roots().end())
        return {};
    std::string out = root->second;
    for (std::size_t i = 1; i < parts.size(); ++i)
        out += "\\" + parts[i];
    return out;
}

std::string rootKeyName(ULong predefinedKey)
{
    switch (predefinedKey) {
    case 0x80000001u: return "HKEY_CURRENT_USER";
    case 0x80000002u: return "HKEY_LOCAL_MACHINE";
    default: return {};
    }
}

bool keyExists(const std::string& keyPath)
{
    ensureHome();
    std::string canonical = canonicalKey(keyPath);
    if (canonical.empty())
        return false;
    if (canonical.find('\\') == std::string::npos)
        return true; // a root always exists
    return loadForReading().count(lower(canonical)) > 0;
}

bool createKey(const std::string& keyPath)
{
    ensureHome();
    std::string canonical = canonicalKey(keyPath);
    if (canonical.empty())
        return false;
    std::optional<Store> store = load();
    if (!store)
        return false;
    if (store->count(lower(canonical)))
        return true;
    addKey(*store, canonical);
    return save(*store);
}

std::optional<Value> getValue(const std::string& keyPath, const std::string& name)
{
    ensureHome();
    std::string canonical = canonicalKey(keyPath);
    if (canonical.empty())
        return std::nullopt;
    Store store = loadForReading();
    auto key = store.find(lower(canonical));
    if (key == store.end())
        return std::nullopt;
    auto v = key->second.values.find(lower(name));
    if (v == key->second.values.end())
        return std::nullopt;
    return v->second.value;
}

bool setValue(const std::string& keyPath, const std::string& name, const Value& value)
{
    ensureHome();
    std::string canonical = canonicalKey(keyPath);
    if (canonical.empty() || canonical.find('\\') == std::string::npos)
        return false; // values live in keys below a root
    std::optional<Store> loaded = load();
    if (!loaded)
        return false;
    Store& store = *loaded;
    addKey(store, canonical);
    auto& values = store[lower(canonical)].values;
    auto existing = values.find(lower(name));
    // The values refreshed at every start are mostly what the store holds:
    // the file (and its sync to the disk) is spared then.
    if (existing != values.end() && existing->second.value.type == value.type
        && existing->second.value.data == value.data)
        return true;
    std::string spelling = existing != values.end() ? existing->second.name : name;
    values[lower(name)] = StoredValue{spelling, value};
    return save(store);
}

std::vector<std::string> subKeys(const std::string& keyPath)
{
    ensureHome();
    std::vector<std::string> out;
    std::string canonical = canonicalKey(keyPath);
    if (canonical.empty())
        return out;
    // A direct sub-key is one whose parent path is this key. Parent and
    // name are cut from the key's own spelling and only then compared
    // lower-cased: lower-casing may change a text's length in bytes.
    const std::string wanted = lower(canonical);
    for (const auto& [_, key] : loadForReading()) {
        std::size_t cut = key.path.rfind('\\');
        if (cut != std::string::npos && lower(key.path.substr(0, cut)) == wanted)
            out.push_back(key.path.substr(cut + 1));
    }
    return out;
}

std::vector<std::string> valueNames(const std::string& keyPath)
{
    ensureHome();
    std::vector<std::string> out;
    std::string canonical = canonicalKey(keyPath);
    if (canonical.empty())
        return out;
    Store store = loadForReading();
    auto key = store.find(lower(canonical));
    if (key != store.end())
        for (const auto& [_, v] : key->second.values)
            out.push_back(v.name);
    return out;
}

} // namespace rt::os::registry

namespace rt {

Integer RegistryGet(const String& key, const String& valuename, String& value)
{
    auto v = os::registry::getValue(key, valuename);
    if (!v || (v->type != os::registry::String && v->type != os::registry::ExpandString))
        return -1;
    // A string value ends at its first NUL, as text does.
    value = v->data.substr(0, v->data.find('\0'));
    return 1;
}

Integer RegistrySet(const String& key, const String& valuename, const String& value)
{
    return os::registry::setValue(key, valuename, os::registry::Value{os::registry::String, value}) ? 1 : -1;
}

} // namespace rt
