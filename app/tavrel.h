#pragma once
// The application object: the program's entry object. The runtime creates
// it, runs create, then open, and runs destroy when the application ends.
#include "core/object.h"
#include "core/types.h"

class tavrel : public rt::Object {
public:
    tavrel();
    ~tavrel() override = default;

    rt::ObjectType TypeOf() const override { return rt::ObjectType::Application; }

    rt::String appname;

    // Creates the system objects into their program-wide variables.
    virtual void create();
    // Destroys them, passing over a variable that holds no valid object.
    virtual void destroy();
    // Opens the start window. The program takes no command-line arguments:
    // the command line is not read.
    virtual void open(const rt::String& commandline);
};
