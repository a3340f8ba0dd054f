#pragma once
// The small system objects the application creates beside its transaction
// object: the error object and the two dynamic SQL areas. The program only
// creates and destroys them, so they carry their names and fields and no
// behaviour.
#include "core/object.h"
#include "core/types.h"

namespace rt {

// Details of the last runtime error, for a system error handler to read.
class ErrorObject : public Object {
public:
    ErrorObject() : Object("error") {}

    Integer Number = 0;
    String Text;
    String WindowMenu;
    String ObjectName;
    String ObjectEvent;
    Integer Line = 0;
};

// Descriptions of a dynamic statement's input and output values.
class DynamicDescriptionArea : public Object {
public:
    DynamicDescriptionArea() : Object("dynamicdescriptionarea") {}

    Integer NumInputs = 0;
    Integer NumOutputs = 0;
};

// The prepared text of a dynamic statement.
class DynamicStagingArea : public Object {
public:
    DynamicStagingArea() : Object("dynamicstagingarea") {}
};

} // namespace rt
