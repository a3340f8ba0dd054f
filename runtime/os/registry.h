#pragma once
// The registry: a store of keys under HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER, kept in a file of our own in the runtime home. Key paths
// and value names are matched without regard to case and keep the spelling
// they were created with. Every change rewrites the file atomically.
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"

namespace rt {

// Reads a string value; 1, or -1 (no such key or value, not a string value),
// in which case `value` keeps what it held.
Integer RegistryGet(const String& key, const String& valuename, String& value);
// Writes a string value, creating the key as needed; 1 or -1.
Integer RegistrySet(const String& key, const String& valuename, const String& value);

} // namespace rt

namespace rt::os::registry {

// Value types, numbered as the Windows API numbers them.
enum ValueType : ULong { String = 1, ExpandString = 2, Binary = 3, DWord = 4, MultiString = 7 };

struct Value {
    ULong type = String;
    std::string data; // string types without their closing NUL; a DWord is 4 bytes, little-endian
};

// "HKEY_LOCAL_MACHINE\Software\x" in the form the store uses: the root's
// canonical name, the components joined by single "\". Empty when the root
// is not one the store keeps.
std::string canonicalKey(const std::string& keyPath);
// The root key name of a predefined handle (0x80000001 HKEY_CURRENT_USER,
// 0x80000002 HKEY_LOCAL_MACHINE), or "" for the others.
std::string rootKeyName(ULong predefinedKey);

bool keyExists(const std::string& keyPath);
bool createKey(const std::string& keyPath);
std::optional<Value> getValue(const std::string& keyPath, const std::string& name);
bool setValue(const std::string& keyPath, const std::string& name, const Value& value);
// Immediate subkeys and value names, in the spelling they were created with,
// in the order of the store (sorted without regard to case).
std::vector<std::string> subKeys(const std::string& keyPath);
std::vector<std::string> valueNames(const std::string& keyPath);

} // namespace rt::os::registry
