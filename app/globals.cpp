/*
 * Defines the program-wide variables with their start values. The system-object pointers stay null
 * until the application object creates them, gs_connect starts as "T", and everything else starts
 * empty or zero.
 */
#include "app/globals.h"

rt::Transaction* sqlca = nullptr;
rt::DynamicDescriptionArea* sqlda = nullptr;
rt::DynamicStagingArea* sqlsa = nullptr;
rt::ErrorObject* error = nullptr;

rt::String gs_connect = "T";
rt::String gs_path;
rt::String gs_mp3pathname;
rt::String gs_mp3filename;
rt::String gs_systmppath;
rt::String gs_mp3title;
rt::String gs_mp3artist;
rt::String gs_album;
rt::String gs_genre;
rt::String gs_1;
rt::String gs_2;
rt::String gs_3;
rt::String nmpicname;
rt::String gs_os;
ob_dw_properties sstr_properties;
