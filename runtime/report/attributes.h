#pragma once
// The attributes of report objects, by the names that Describe, Modify, the
// object property chain and the definition files use: one table for all.
#include <functional>
#include <string>

#include "report/model.h"

namespace rt::report {

// Text forms the engine accepts: booleans 1/0, yes/no, true/false in any case;
// numbers as optionally signed decimal integers.
bool parseBoolean(const std::string& text, bool& out);
bool parseLong(const std::string& text, Long& out);

// The attribute's value as Describe answers it; false when the object has no
// such attribute. `attr` is lower case.
bool describeAttribute(const Definition& def, const ReportObject& object, const std::string& attr, std::string& out);
// The same as a value: `unset` tells an empty text that Describe answers
// with "?" from any value, which comes back as it is.
bool describeAttributeValue(const Definition& def, const ReportObject& object, const std::string& attr,
                            std::string& out, bool& unset);

// Sets one attribute from its text; returns "" or an error text. With
// `apply` false the value is only checked.
std::string setAttribute(const Definition& def, ReportObject& object, const std::string& attr,
                         const std::string& value, bool apply = true);

// Every stored attribute of an object (those that differ from a fresh
// object of its kind), as (name, text, quoted?) in a fixed order: what a
// definition file holds.
void forEachStoredAttribute(const ReportObject& object,
                            const std::function<void(const char*, const std::string&, bool)>& visit);

// A fresh object of a kind, with that kind's defaults.
ReportObject defaultObject(ObjectKind kind);

} // namespace rt::report
