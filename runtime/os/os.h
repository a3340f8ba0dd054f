#pragma once
// The operating-system side of the runtime, for program code: files,
// directory lists, registry, INI files, processes, paths and the home.
#include "os/dirlist.h"
#include "os/files.h"
#include "os/home.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/profile.h"
#include "os/registry.h"
#include "os/text_encoding.h"
#include "os/url_handler.h"
