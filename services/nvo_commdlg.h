#pragma once
// The common-dialog service: open and save dialogs, the print dialog (which
// makes the chosen printer the default printer), the font and colour
// dialogs, the folder browser, and the printer routines it shares with
// n_printer. A caller creates a short-lived instance, sets the input fields,
// calls one routine and reads the output fields.
#include "core/object.h"
#include "core/types.h"
#include "services/file_dialogs.h"
#include "services/printer_service.h"

namespace rt {
class Window;
}

class nvo_commdlg : public rt::Object, public file_dialog_service, public printer_service {
public:
    nvo_commdlg();

    // Print dialog: the page range in and out, the copies chosen out.
    rt::Integer frompage = 1;
    rt::Integer topage = 1;
    rt::Integer minpage = 1;
    rt::Integer maxpage = 0;
    rt::Integer copies = 1;

    // Font dialog.
    rt::Long rgbcolors = 0;
    rt::Integer fonttype = 0;
    rt::Integer sizemin = 0;
    rt::Integer sizemax = 0;
    rt::String facename;
    rt::Long height = 0;
    rt::Long weight = 0;
    rt::Boolean italic = false;
    rt::Boolean underline = false;
    rt::Boolean strikeout = false;

    // Font-dialog flags; from cf_nooemfonts on one bit above the Windows
    // values, read by the dialog by the Windows meaning of the bit.
    static constexpr rt::Long cf_screenfonts = 1, cf_printerfonts = 2, cf_both = 3, cf_showhelp = 4,
                              cf_enablehook = 8, cf_enabletemplate = 16, cf_enabletemplatehandle = 32,
                              cf_inittologfontstruct = 64, cf_usestyle = 128, cf_effects = 256, cf_apply = 512,
                              cf_ansionly = 1024, cf_scriptsonly = 1024, cf_novectorfonts = 2048,
                              cf_nooemfonts = 4096, cf_nosimulations = 8192, cf_limitsize = 16384,
                              cf_fixedpitchonly = 32768, cf_wysiwyg = 65536, cf_forcefontexist = 131072,
                              cf_scalableonly = 262144, cf_ttonly = 524288, cf_nofacesel = 1048576,
                              cf_nostylesel = 2097152, cf_nosizesel = 4194304, cf_selectscript = 8388608,
                              cf_noscriptsel = 16777216, cf_novertfonts = 33554432;
    static constexpr rt::Integer bold_fonttype = 256, italic_fonttype = 512, regular_fonttype = 1024,
                                 screen_fonttype = 8192, printer_fonttype = 16384,
                                 simulated_fonttype = rt::Integer(-32768);

    // The print dialog; true when confirmed and taken over.
    rt::Boolean printdialog();
    rt::Boolean opendialog();
    rt::Boolean savedialog();
    // Writes a printer into the places where the default printer is kept.
    void setprinter(const rt::String& printername, const rt::String& driver, const rt::String& port);
    rt::Boolean fontdialog();
    rt::String browseforfolder(rt::Window* awi_parent, const rt::String& as_caption);
    rt::Long bitor_(const unbounded_array<rt::Long>& values) { return run_bitor(values); }
    rt::Boolean of_choosecolor(rt::Long& al_rgbresult);

    // The class's own declarations.
    static rt::Boolean choosecolora(os_choosecolor& lpcc);
    static rt::Long printdlga(struct printdlg& printdlg_)
    {
        return callInWindowsLayout<rt::win32::PRINTDLGA>(printdlg_,
                                                  [](auto& w) { return rt::win32::PrintDlgA(w); });
    }
    static rt::Long choosefonta(choosefont& choosefont_)
    {
        return callInWindowsLayout<rt::win32::CHOOSEFONTA>(choosefont_,
                                                  [](auto& w) { return rt::win32::ChooseFontA(w); });
    }
    RT_EXTERNAL(rt::Long, getdevmode, RtlMoveMemory, (devmode & destination, rt::Long source, rt::Long size),
                (destination, source, rt::ULong(size)))
    RT_EXTERNAL(rt::Long, getdevnames, RtlMoveMemory, (devnames & destination, rt::Long source, rt::Long size),
                (destination, source, rt::ULong(size)))
    RT_EXTERNAL(rt::Long, getlogfont, RtlMoveMemory, (logfont & destination, rt::Long source, rt::Long size),
                (destination, source, rt::ULong(size)))
    RT_EXTERNAL(rt::Long, putlogfont, RtlMoveMemory, (rt::Long destination, logfont& source, rt::Long size),
                (destination, source, rt::ULong(size)))
    RT_EXTERNAL(rt::Long, commdlgextendederror, CommDlgExtendedError, (), ())
    RT_EXTERNAL(rt::Long, lstrcpy, lstrcpy, (rt::Long destination, rt::String& source),
                (rt::ULong(destination), source))
    RT_EXTERNAL(rt::Long, locallock, LocalLock, (rt::Long handle), (rt::ULong(handle)))
    RT_EXTERNAL(rt::Long, localunlock, LocalUnlock, (rt::Long handle), (rt::ULong(handle)))
    RT_EXTERNAL(rt::Long, getwindowsdirectorya, GetWindowsDirectoryA, (rt::String & buffer, rt::Long size),
                (buffer, rt::ULong(size)))

private:
    // The colour dialog's record and its 16 custom colours.
    os_choosecolor istr_choosecolor;
    rt::Long il_custominitcolors[16] = {};
    rt::Blob ibl_customcolors = rt::Blob(64, '\0');
};
