/*
 * Gives the steps' shared statics their starting values and keeps the reader passed to the
 * constructor, which current() calls on each use to reach the main window.
 */
#include "wizard/wizard.h"

rt::Integer wizard::si_oldindex = 0;
rt::Integer wizard::si_newindex = 0;
rt::String wizard::ss_path;
rt::String wizard::ss_subdir;
rt::String wizard::ss_tab_2_path;
rt::String wizard::ls_rtn = "T";
rt::String wizard::ss_rule = "T";
rt::String wizard::ss_colobject;
rt::Integer wizard::si_i = 1;
rt::String wizard::ss_sort = "T";

namespace {

wizard* (*window_variable)() = nullptr;

} // namespace

wizard::wizard(std::string className, wizard* (*variable)()) : rt::Window(std::move(className))
{
    // Each construction replaces the stored reader, so the latest wizard built decides.
    window_variable = variable;
}

// Null until some wizard has been constructed.
wizard* wizard::current() { return window_variable ? window_variable() : nullptr; }
