#pragma once
// The printer service: one printer at a time, named by its printer name,
// through the spooler. Queries and changes through the command routine
// of_printer (shared with nvo_commdlg), the printer list, the WIN.INI default
// printer, and the printer and page set-up dialogs.
#include "core/object.h"
#include "core/types.h"
#include "services/printer_service.h"

class n_printer : public rt::Object, public printer_service {
public:
    n_printer() : rt::Object("n_printer", "nonvisualobject") {}

    // The names of the local printers into entries 1..n; n, or -1.
    rt::Integer of_getprinterlist(unbounded_array<rt::String>& printerlist);
    // Opens and at once deletes a device context for the printer; 1.
    rt::Integer of_direct(const rt::String& printername, const rt::String& data);
    // The driver and port names; "" when the printer cannot be read.
    rt::String of_getdrivername(const rt::String& printername);
    rt::String of_getportname(const rt::String& printername);
    // The attribute bits (all 32), or -1.
    rt::Long of_getattribute(const rt::String& printername);
    // The status bits, or -1.
    rt::Long of_getstatus(const rt::String& printername);
    // The paper code, width and length (tenths of a millimetre).
    rt::Integer of_getpapersize(const rt::String& printername, rt::Integer& papersize, rt::Integer& paperwidth,
                                rt::Integer& paperheight);
    // The name in WIN.INI's "device" entry of section "windows"; "" for none.
    rt::String of_getpbprinter();
    // The print dialog; the chosen printer's settings are stored and it
    // becomes the default printer. 1, or -1 when cancelled or not stored.
    rt::Integer of_printsetup(rt::ULong hwnd);
    // The page set-up dialog without owner; the chosen printer's
    // orientation (1 portrait, 2 landscape) once its settings are stored, or -1.
    rt::Integer of_getpaperora();

private:
    // Runs one query command; the by-reference arguments it does not use are
    // locals of this call.
    rt::Integer query(const rt::String& printername, rt::Integer command, any_value& outpara);
};
