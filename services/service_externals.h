#pragma once
// The Windows functions the service objects declare, under their declared
// lower-case names and argument types. Two sets are declared alike by two
// objects each, so each set is written once and the objects take it over:
// the file dialogs and folder browser (`nvo_commdlg` and `n_fileprop`) and
// the printer spooler set (`nvo_commdlg` and `n_printer`).
//
// A record passed by reference crosses in its Windows layout and is copied
// back; one passed by value is not. A text in a record crosses as the address
// of a zero-terminated copy that lives for the call.
#include "core/types.h"
#include "gdi/gdi.h"
#include "services/service_records.h"
#include "win32/comdlg32.h"
#include "win32/declare.h"
#include "win32/memory.h"
#include "win32/shell32.h"
#include "win32/winspool.h"

// GetOpenFileNameA, GetSaveFileNameA, LocalAlloc, LocalFree, RtlMoveMemory
// (strcopy) and the folder browser's SHBrowseForFolderA,
// SHGetPathFromIDListA and CoTaskMemFree.
struct file_dialog_externals {
    static rt::Long getopenfilenamea(openfilename& openfilename_)
    {
        return callInWindowsLayout<rt::win32::OPENFILENAMEA>(openfilename_,
                                                  [](auto& w) { return rt::win32::GetOpenFileNameA(w); });
    }
    static rt::Long getsavefilenamea(openfilename& savefilename)
    {
        return callInWindowsLayout<rt::win32::OPENFILENAMEA>(savefilename,
                                                  [](auto& w) { return rt::win32::GetSaveFileNameA(w); });
    }
    RT_EXTERNAL(rt::Long, localalloc, LocalAlloc, (rt::Long flags, rt::Long bytes),
                (rt::ULong(flags), rt::ULong(bytes)))
    RT_EXTERNAL(rt::Long, localfree, LocalFree, (rt::Long memhandle), (rt::ULong(memhandle)))
    RT_EXTERNAL(rt::Long, strcopy, RtlMoveMemory, (rt::Long destination, rt::String& source, rt::Long size),
                (destination, source, rt::ULong(size)))
    RT_EXTERNAL(rt::ULong, shgetpathfromidlista, SHGetPathFromIDListA, (rt::ULong pidl, rt::String& pszpath),
                (pidl, pszpath))
    // By value: the browser reads a copy and nothing comes back.
    static rt::ULong shbrowseforfoldera(browseinfo lpbrowseinfo)
    {
        using rt::win32::memory::ScopedBlock;
        ScopedBlock displayName = ScopedBlock::text(lpbrowseinfo.pszdisplayname);
        ScopedBlock title = ScopedBlock::text(lpbrowseinfo.lpsztitle);
        rt::win32::BROWSEINFOA w;
        w.hwndOwner = lpbrowseinfo.howner;
        w.pidlRoot = lpbrowseinfo.pidlroot;
        w.pszDisplayName = displayName.address();
        w.lpszTitle = title.address();
        w.ulFlags = lpbrowseinfo.ulflags;
        w.lpfn = lpbrowseinfo.lpfn.valueOr(0);
        w.lParam = lpbrowseinfo.lparam;
        w.iImage = lpbrowseinfo.iimage;
        return rt::win32::SHBrowseForFolderA(w);
    }
    RT_EXTERNAL_VOID(cotaskmemfree, CoTaskMemFree, (rt::ULong idlist), (idlist))
};

// The printer spooler set: EnumPrintersA, OpenPrinterA, GetPrinterA,
// SetPrinterA, DocumentPropertiesA, DeviceCapabilitiesA, the global memory
// functions, PrintDlgA and PageSetupDlgA, and RtlMoveMemory as `copymem`
// between the printer records, buffers and addresses.
struct printer_externals {
    // A null printer name reaches the spooler as no name.
    static rt::Boolean enumprinters(rt::ULong flags, const rt::Nullable<rt::String>& name, rt::ULong level,
                                    rt::Blob& buffer, rt::ULong cbbuf, rt::ULong& cbneeded, rt::ULong& returned)
    {
        return rt::win32::EnumPrintersA(flags, name.valueOr(""), level, buffer, cbbuf, cbneeded, returned);
    }
    RT_EXTERNAL(rt::ULong, copymem, RtlMoveMemory, (str_printer_info_1 & dest, rt::Blob& source, rt::ULong length),
                (dest, source, length))
    RT_EXTERNAL(rt::ULong, copymem, RtlMoveMemory, (str_printer_info_2 & dest, rt::Blob& source, rt::ULong length),
                (dest, source, length))
    // The first argument receives the bytes.
    RT_EXTERNAL(rt::ULong, copymem, RtlMoveMemory, (rt::Blob & source, str_printer_info_2& dest, rt::ULong length),
                (source, dest, length))
    RT_EXTERNAL(rt::Boolean, openprinter, OpenPrinterA,
                (const rt::String& printername, rt::ULong& hprinter, rt::ULong null), (printername, hprinter, null))
    static rt::Boolean openprinter(const rt::String& printername, rt::ULong& hprinter, str_printer_defaults& null)
    {
        return rt::win32::OpenPrinterA(printername, hprinter, windowsLayout<rt::win32::PRINTER_DEFAULTS>(null));
    }
    RT_EXTERNAL(rt::Boolean, closeprinter, ClosePrinter, (rt::ULong hprinter), (hprinter))
    RT_EXTERNAL(rt::Boolean, getprinter, GetPrinterA,
                (rt::ULong hprinter, rt::ULong level, rt::Blob& printer, rt::ULong cbbuf, rt::ULong& cbneeded),
                (hprinter, level, printer, cbbuf, cbneeded))
    RT_EXTERNAL(rt::Boolean, setprintera, SetPrinterA,
                (rt::ULong hprinter, rt::ULong level, rt::Blob& printer, rt::ULong command),
                (hprinter, level, printer, command))
    RT_EXTERNAL(rt::ULong, copymem, RtlMoveMemory, (str_devmode & dest, rt::Blob& src, rt::ULong length),
                (dest, src, length))
    RT_EXTERNAL(rt::ULong, copymem, RtlMoveMemory, (str_devmode & dest, rt::ULong src, rt::ULong length),
                (dest, src, length))
    RT_EXTERNAL(rt::ULong, copymem, RtlMoveMemory, (rt::Blob & src, str_devmode& dest, rt::ULong length),
                (src, dest, length))
    RT_EXTERNAL(rt::ULong, copymem, RtlMoveMemory, (rt::ULong src, str_devmode& dest, rt::ULong length),
                (src, dest, length))
    RT_EXTERNAL(rt::Long, documentproperties, DocumentPropertiesA,
                (rt::ULong hwnd, rt::ULong hprinter, const rt::String& null, rt::Blob& devmodeoutput,
                 rt::Long null_1, rt::ULong fmode),
                (hwnd, hprinter, null, devmodeoutput, null_1, fmode))
    static rt::Long documentproperties(rt::ULong hwnd, rt::ULong hprinter, const rt::String& null, rt::ULong null_1,
                                       str_devmode& pdevmodeinput, rt::ULong fmode)
    {
        return rt::win32::DocumentPropertiesA(hwnd, hprinter, null, null_1,
                                              windowsLayout<rt::win32::DEVMODEA>(pdevmodeinput), fmode);
    }
    RT_EXTERNAL(rt::Long, documentproperties, DocumentPropertiesA,
                (rt::ULong hwnd, rt::ULong hprinter, const rt::String& null, rt::ULong null_1,
                 rt::Blob& pdevmodeinput, rt::ULong fmode),
                (hwnd, hprinter, null, null_1, pdevmodeinput, fmode))
    RT_EXTERNAL(rt::Long, devicecapabilities, DeviceCapabilitiesA,
                (const rt::String& device, const rt::String& port, rt::UInt fwcapability, rt::Blob& poutput,
                 rt::Long devmode),
                (device, port, fwcapability, poutput, devmode))
    RT_EXTERNAL(rt::Long, devicecapabilities, DeviceCapabilitiesA,
                (const rt::String& device, const rt::String& port, rt::UInt fwcapability, rt::Long null,
                 rt::Long devmode),
                (device, port, fwcapability, null, devmode))
    // Printers get no device context of their own (they print through the
    // runtime's print jobs); the display does.
    static rt::ULong createdc(rt::Long driver, const rt::String& device, rt::Long output, rt::Long devmode)
    {
        return rt::win32::CreateDCA(driver ? rt::win32::memory::textAt(rt::ULong(driver)) : std::string(), 0,
                                    rt::ULong(output), rt::ULong(devmode));
    }
    RT_EXTERNAL(rt::Boolean, deletedc, DeleteDC, (rt::ULong hdc), (hdc))
    RT_EXTERNAL(rt::ULong, globalalloc, GlobalAlloc, (rt::UInt uflags, rt::ULong dwbytes), (uflags, dwbytes))
    RT_EXTERNAL(rt::ULong, globalfree, GlobalFree, (rt::ULong hmem), (hmem))
    RT_EXTERNAL(rt::ULong, globallock, GlobalLock, (rt::ULong hmem), (hmem))
    RT_EXTERNAL(rt::Boolean, globalunlock, GlobalUnlock, (rt::ULong hmem), (hmem))
    RT_EXTERNAL(rt::ULong, globalsize, GlobalSize, (rt::ULong hem), (hem))
    static rt::Long printdlg(str_printdlg& printdlg_)
    {
        return callInWindowsLayout<rt::win32::PRINTDLGA>(printdlg_,
                                                  [](auto& w) { return rt::win32::PrintDlgA(w); });
    }
    RT_EXTERNAL(rt::ULong, copymem, RtlMoveMemory, (str_devnames & dest, rt::ULong src, rt::ULong length),
                (dest, src, length))
    RT_EXTERNAL(rt::ULong, copymem, RtlMoveMemory, (rt::Blob & dest, rt::ULong src, rt::ULong length),
                (dest, src, length))
    static rt::Boolean pagesetupdlg(str_pagesetupdlg& ll)
    {
        return callInWindowsLayout<rt::win32::PAGESETUPDLGA>(ll,
                                                  [](auto& w) { return rt::win32::PageSetupDlgA(w); });
    }
};

