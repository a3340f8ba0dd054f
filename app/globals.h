#pragma once
// The program-wide variables, in the order the application object declares
// them. They live for the run and start from these values every run; nothing
// saves them.
#include "app/ob_dw_properties.h"
#include "app/win32_find_data.h"
#include "core/types.h"

namespace rt {
class Transaction;
class DynamicDescriptionArea;
class DynamicStagingArea;
class ErrorObject;
class MessageObject;
extern MessageObject& message; // ui/visual.h
} // namespace rt

// The system objects: created by the application object's create, destroyed
// by its destroy. The message object is the runtime's own, which lives for
// the run; the application object starts it afresh and clears it.
using rt::message;
extern rt::Transaction* sqlca;
extern rt::DynamicDescriptionArea* sqlda;
extern rt::DynamicStagingArea* sqlsa;
extern rt::ErrorObject* error;

// "T": the main window's close disconnects sqlca.
extern rt::String gs_connect;
// The program folder: the current folder at start-up (set by the start window).
extern rt::String gs_path;
// What the music tag reader found last.
extern rt::String gs_mp3pathname;
extern rt::String gs_mp3filename;
// The Windows folder followed by "\TEMP" (set by the start window).
extern rt::String gs_systmppath;
extern rt::String gs_mp3title;
extern rt::String gs_mp3artist;
extern rt::String gs_album;
extern rt::String gs_genre;
extern rt::String gs_1; // play time "hh:mm:ss"
extern rt::String gs_2;
extern rt::String gs_3;
extern rt::String nmpicname;
// The Windows product name from the registry (set by the start window).
extern rt::String gs_os;
// The cover item last clicked in the designer.
extern ob_dw_properties sstr_properties;
