#pragma once
// The environment record: what the program asks about the system it runs on.
// This runtime stands in for a Windows of the NT family.
#include "core/object.h"

namespace rt {

// Operating-system types (Macintosh is 2, as the program's code expects).
enum class ostypes : Integer { Windows = 0, WindowsNT = 1, Macintosh = 2, AIX = 3, Other = 4 };

class Environment : public Object {
public:
    Environment() : Object("environment") {}
    ObjectType TypeOf() const override { return ObjectType::Environment; }

    ostypes OSType = ostypes::Other;
    Integer OSMajorRevision = 0;
    Integer OSMinorRevision = 0;
    Integer OSFixesRevision = 0;
    // The primary screen in pixels.
    Long ScreenWidth = 0;
    Long ScreenHeight = 0;
    // The runtime's own version.
    Integer MajorRevision = 0;
    Integer MinorRevision = 0;
    Integer FixesRevision = 0;
};

// Fills the record; 1 when it was read.
Integer GetEnvironment(Environment& env);

} // namespace rt
