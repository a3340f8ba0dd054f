/*
 * Answers questions about the computer for the hidden u_sysinfo object, each by a fresh call to a
 * Windows function declared here, a registry read or the environment record. Methods that return a
 * value hand it back directly; of_getsysteminfo, of_getcpuinfo, of_getvolumeinfo, of_getmemory and
 * of_getdiskvolume also store what they read in the object's public fields, which keep the last
 * answer until the same method runs again. Apart from of_getipaddress, which needs create to have
 * inserted ole_1, no method depends on another having run first. The three folder methods share
 * askFolder's second try when the first buffer is too short.
 */
#include "services/u_sysinfo.h"

#include <cmath>

#include "app/declarations.h"
#include "core/environment.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/dialogs.h"
#include "os/files.h"
#include "os/registry.h"
#include "win32/advapi32.h"
#include "win32/kernel32.h"
#include "win32/sysmisc.h"
#include "win32/user32.h"

using namespace rt;

namespace {

// The object's own declarations of the system functions it asks.
RT_EXTERNAL(ULong, getcomputername, GetComputerNameA, (String& lpbuffer, ULong& nsize), (lpbuffer, nsize))
RT_EXTERNAL(ULong, getdrivetype, GetDriveTypeA, (const String& ndrive), (ndrive))
RT_EXTERNAL(ULong, getdiskfreespace, GetDiskFreeSpaceA,
            (const String& lprootpathname, ULong& lpsectorspercluster, ULong& lpbytespersector,
             ULong& lpnumberoffreeclusters, ULong& lpttoalnumberofclusters),
            (lprootpathname, lpsectorspercluster, lpbytespersector, lpnumberoffreeclusters, lpttoalnumberofclusters))
RT_EXTERNAL(ULong, gettickcount, GetTickCount, (), ())
RT_EXTERNAL(ULong, waveoutgetnumdevs, waveOutGetNumDevs, (), ())
RT_EXTERNAL(ULong, wnetgetuser, WNetGetUserA, (String& lpname, String& lpusername, ULong& lpnlength),
            (lpname, lpusername, lpnlength))
RT_EXTERNAL(ULong, getsystemmetrics, GetSystemMetrics, (ULong nindex), (Long(nindex)))
RT_EXTERNAL(ULong, getwindowsdirectory, GetWindowsDirectoryA, (String& lpbuffer, ULong nsize), (lpbuffer, nsize))
RT_EXTERNAL(ULong, getsystemdirectory, GetSystemDirectoryA, (String& lpbuffer, ULong nsize), (lpbuffer, nsize))
RT_EXTERNAL(ULong, gettemppath, GetTempPathA, (ULong nbufferlength, String& lpbuffer), (nbufferlength, lpbuffer))
RT_EXTERNAL(ULong, getkeyboardtype, GetKeyboardType, (ULong ntypeflag), (Long(ntypeflag)))
RT_EXTERNAL(ULong, regopenkey, RegOpenKeyA, (ULong hkey, const String& lpsubkey, ULong& phkresult),
            (hkey, lpsubkey, phkresult))
RT_EXTERNAL(ULong, regclosekey, RegCloseKey, (ULong hkey), (hkey))
RT_EXTERNAL(ULong, regqueryvalueex, RegQueryValueExA,
            (ULong hkey, const String& lpvaluename, ULong lpreserved, ULong& lptype, Long& lpdata, ULong& lpcbdata),
            (hkey, lpvaluename, lpreserved, lptype, lpdata, lpcbdata))
RT_EXTERNAL(ULong, getvolumeinformation, GetVolumeInformationA,
            (const String& lprootpathname, String& lpvolumenamebuffer, ULong nvolumenamesize,
             ULong& lpvolumeserialnumber, ULong& lpmaximumcomponentlength, ULong& lpfilesystemflags,
             String& lpfilesystemnamebuffer, ULong nfilesystemnamesize),
            (lprootpathname, lpvolumenamebuffer, nvolumenamesize, lpvolumeserialnumber, lpmaximumcomponentlength,
             lpfilesystemflags, lpfilesystemnamebuffer, nfilesystemnamesize))
RT_EXTERNAL(ULong, getmhz, GetMHZ, (), ())

void getsysteminfo(u_sysinfo::ws_info& lpsysteminfo)
{
    win32::SYSTEM_INFO info;
    win32::GetSystemInfo(info);
    // Filled in ws_info's declaration order, so dwOemId goes to dwoemid and so on; the processor
    // level lands in the last field, dwreserved.
    lpsysteminfo = {info.dwOemId, info.dwPageSize, info.lpMinimumApplicationAddress,
                    info.lpMaximumApplicationAddress, info.dwActiveProcessorMask, info.dwNumberOfProcessors,
                    info.dwProcessorType, info.dwAllocationGranularity, info.dwProcessorLevel};
}

void globalmemorystatus(u_sysinfo::ws_memory& lpbuffer)
{
    win32::MEMORYSTATUS status;
    win32::GlobalMemoryStatus(status);
    // The brace order follows ws_memory's fields, dwLength into dlength through dwAvailVirtual
    // into davailvirtual; reordering either list would swap figures without any error.
    lpbuffer = {status.dwLength, status.dwMemoryLoad, status.dwTotalPhys, status.dwAvailPhys,
                status.dwTotalPageFile, status.dwAvailPageFile, status.dwTotalVirtual, status.dwAvailVirtual};
}

// A folder from one of the folder functions: first into 64 bytes, and when
// the system says the path needs more, again into a buffer of that size, so
// that a long path is never answered as an empty text.
template <class Ask>
String askFolder(Ask ask)
{
    ULong size = 64;
    String ls_buffer = Space(Long(size));
    ULong needed = ask(ls_buffer, size);
    // For example, a 100-character path makes the call answer 101, its length with the terminating
    // null. That exceeds 64, so the buffer grows to 101 and the call runs once more. A path that
    // fits returns its length, which is below size, so there is no second call.
    if (needed > size) {
        size = needed;
        ls_buffer = Space(Long(size));
        ask(ls_buffer, size);
    }
    return Trim(ls_buffer);
}

const char* const kNtCurrentVersion = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

} // namespace

// The list scrolls vertically and shows its entries in Arial; its items come from its own
// constructor.
u_sysinfo::lb_1_t::lb_1_t() : rt::ListBox("lb_1")
{
    VScrollBar = true;
    FaceName = "Arial";
}

Long u_sysinfo::lb_1_t::constructor()
{
    // Drives only.
    DirList("", 16384);
    return 0;
}

u_sysinfo::u_sysinfo(std::string name) : rt::UserObject(std::move(name), "userobject")
{
    Width = 142;
    Height = 116;
    Border = true;
}

void u_sysinfo::create()
{
    // ole_2 sits at the origin. ole_1 is the control whose localip property of_getipaddress reads,
    // so that method needs this step to have run.
    ole_2 = insert<OleControl>(0, 0, 100, 100, "ole_2");
    ole_2->ComponentName = "{6FBA474B-43AC-11CE-9A0E-00AA0062BB4C}";
    ole_1 = insert<OleControl>(955, 464, 128, 112, "ole_1");
    ole_1->Border = false;
    ole_1->ComponentName = "{248DD896-BB45-11CF-9ABC-0080C7E7B78D}";
    // lb_1 is inserted last and fills itself with drives when its constructor runs.
    lb_1 = insert<lb_1_t>(1961, 12, 494, 360);
}

Long u_sysinfo::constructor()
{
    // Hidden: the object only answers calls and never shows on screen.
    Visible = false;
    return 0;
}

String u_sysinfo::of_computername()
{
    // Buffer and size are both 256, so the call knows how much it may fill. Only a return of 1
    // counts as success; any other value gives the fixed failure text.
    String ls_buffer = Space(256);
    ULong ll_size = 256;
    if (getcomputername(ls_buffer, ll_size) == 1)
        return ls_buffer;
    return "Get Computer Failure";
}

u_sysinfo::ws_info u_sysinfo::of_getsysteminfo()
{
    // The record is both returned and spread over the object's fields, so a caller may use either
    // afterwards.
    ws_info lstr_info;
    getsysteminfo(lstr_info);
    dwoemid = lstr_info.dwoemid;
    dwpagesize = lstr_info.dwpagesize;
    lpminappaddress = lstr_info.lpminappaddress;
    lpmaxappaddress = lstr_info.lpmaxappaddress;
    dwactiveprocessormask = lstr_info.dwactiveprocessormask;
    dwnumberofprocessors = lstr_info.dwnumberofprocessors;
    dwprocessortype = lstr_info.dwprocessortype;
    dwallocationgranularity = lstr_info.dwallocationgranularity;
    dwreserved = lstr_info.dwreserved;
    return lstr_info;
}

String u_sysinfo::of_gettickcount()
{
    // Milliseconds since the system started, split into whole hours, minutes and seconds, each
    // truncated. For example, 3,725,000 ms gives 3725 s: hour 1, minute trunc(125/60) = 2, second
    // 3725 - 3600 - 120 = 5, so "1 H 2 M 5 S".
    const double seconds = double(gettickcount()) / 1000;
    const Integer li_hour = Integer(std::trunc(seconds / 3600));
    const Integer li_minute = Integer(std::trunc((seconds - li_hour * 3600.0) / 60));
    const Integer li_second = Integer(std::trunc(seconds - li_hour * 3600.0 - li_minute * 60.0));
    return to::String(li_hour) + " H " + to::String(li_minute) + " M " + to::String(li_second) + " S";
}

Integer u_sysinfo::of_getwavedevice()
{
    // Only the low 16 bits of the count are kept; a result that comes out zero or negative as an
    // Integer is answered as 0.
    const Integer li_count = Integer(waveoutgetnumdevs() & 0xFFFF);
    return li_count > 0 ? li_count : Integer(0);
}

String u_sysinfo::of_getloginid()
{
    String ls_local;
    String ls_user = Space(64);
    // ll_length matches the 64-character buffer. A return of 0 is success; anything else gives the
    // text Error.
    ULong ll_length = 64;
    if (wnetgetuser(ls_local, ls_user, ll_length) == 0)
        return ls_user;
    return "Error";
}

String u_sysinfo::of_getwindowmode()
{
    // Only the metric's values 1 and 2 name a safe mode; 0 and any other value read as normal.
    switch (getsystemmetrics(67)) {
    case 1:
        return "Safe Mode";
    case 2:
        return "Safe Mode With NetSupport";
    default:
        return "Normal Mode";
    }
}

String u_sysinfo::of_getwindowdir()
{
    return askFolder([](String& buffer, ULong size) { return getwindowsdirectory(buffer, size); });
}

String u_sysinfo::of_getsystemdir()
{
    return askFolder([](String& buffer, ULong size) { return getsystemdirectory(buffer, size); });
}

String u_sysinfo::of_gettemppath()
{
    return askFolder([](String& buffer, ULong size) { return gettemppath(size, buffer); });
}

Long u_sysinfo::of_getcpustatus()
{
    // ll_size starts at 4, the size of the Long the value is read into; the call may overwrite
    // ll_type, which is passed by reference.
    ULong ll_key = 0, ll_type = 4, ll_size = 4;
    Long ll_data = 0;
    regopenkey(win32::HKEY_DYN_DATA, "PerfStats\\StatData", ll_key);
    regqueryvalueex(ll_key, "KERNEL\\CPUUsage", 0, ll_type, ll_data, ll_size);
    regclosekey(ll_key);
    return ll_data;
}

String u_sysinfo::of_getosversion()
{
    Environment lenv;
    GetEnvironment(lenv);
    // The version text is used only for Macintosh and AIX; the Windows branch names a release from
    // the numbers instead.
    const String ls_version = to::String(lenv.OSMajorRevision) + "." + to::String(lenv.OSMinorRevision);
    switch (lenv.OSType) {
    case ostypes::Macintosh:
        return "Macintosh " + ls_version;
    case ostypes::AIX:
        return "Aix " + ls_version;
    case ostypes::Windows:
        // Both parts must pass: 4.10 gives Windows 98, while 4.0 or any 3.x gives Windows 95.
        return lenv.OSMajorRevision >= 4 && lenv.OSMinorRevision > 0 ? "Windows 98" : "Windows 95";
    case ostypes::WindowsNT: {
        String ls_type;
        RegistryGet("HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\ProductOptions", "ProductType", ls_type);
        if (ls_type == "WinNT")
            return "Windows NT WorkStation";
        if (ls_type == "ServerNT")
            return "Windows NT Server";
        // Only the domain controller's own product type names it; a missing
        // or unknown type is not taken for one.
        if (ls_type == "LanmanNT")
            return "Windows NT Domain Controler";
        return "Unknown OS";
    }
    default:
        return "Unknown OS";
    }
}

String u_sysinfo::of_getservicepack()
{
    String ls_pack;
    // Only -1 from RegistryGet is taken as failure; any other result returns ls_pack as it stands.
    if (RegistryGet(kNtCurrentVersion, "CSDVersion", ls_pack) == -1)
        return "ERROR";
    return ls_pack;
}

void u_sysinfo::of_getcpuinfo()
{
    // Only the key of the first processor, ending in 0, is read, and both values come from it.
    const String ls_key = "HKEY_LOCAL_MACHINE\\Hardware\\Description\\System\\CentralProcessor\\0";
    String ls_value;
    RegistryGet(ls_key, "Identifier", ls_value);
    cpuid = ls_value;
    // Cleared, so that a missing vendor is empty rather than the identifier.
    ls_value = "";
    RegistryGet(ls_key, "VendorIdentifier", ls_value);
    cpuprovider = ls_value;
}

String u_sysinfo::of_getdrivetype(const String& a_drivename)
{
    // Codes 0 to 6 each get a text; any other code gives an empty text.
    switch (getdrivetype(a_drivename)) {
    case 0:
        return "Unknown Driver";
    case 1:
        return "Drive Does Not exist";
    case 2:
        return "Floppy driver";
    case 3:
        return "HardDisk driver";
    case 4:
        return "Network driver";
    case 5:
        return "CD-ROM driver";
    case 6:
        return "RAM driver";
    default:
        return "";
    }
}

void u_sysinfo::of_getvolumeinfo(const String& as_drive)
{
    // Both buffers hold 64 blanks, and Len passes that same 64 as their size.
    String ls_volume = Space(64), ls_filesystem = Space(64);
    ULong ll_serial = 0, ll_maxlength = 0, ll_flags = 0;
    // A failed call leaves the buffers as they were: their blanks are no name.
    if (getvolumeinformation(as_drive, ls_volume, Len(ls_volume), ll_serial, ll_maxlength, ll_flags, ls_filesystem,
                             Len(ls_filesystem)) == 0) {
        ls_volume = "";
        ls_filesystem = "";
    }
    // The fields are overwritten on every call, so after a failed call the two names are empty.
    filesystem = ls_filesystem;
    volumename = ls_volume;
    volumeserialnumber = ll_serial;
    maxcomponentlength = ll_maxlength;
    filesystemflags = ll_flags;
}

String u_sysinfo::of_getipaddress()
{
    // Goes through checked with the control's name before reading the localip property of its
    // object; ole_1 exists only after create has run.
    return checked(ole_1, "ole_1")->Object().GetProperty("localip");
}

void u_sysinfo::of_getmemory()
{
    // Works like of_getsysteminfo, except that the record is only spread over the fields and not
    // returned.
    ws_memory lstr_memory;
    globalmemorystatus(lstr_memory);
    dlength = lstr_memory.dlength;
    dmemoryload = lstr_memory.dmemoryload;
    dtotalphys = lstr_memory.dtotalphys;
    davailphys = lstr_memory.davailphys;
    dtotalpagefile = lstr_memory.dtotalpagefile;
    davailpagefile = lstr_memory.davailpagefile;
    dtotalvirtual = lstr_memory.dtotalvirtual;
    davailvirtual = lstr_memory.davailvirtual;
}

ULong u_sysinfo::of_getmhz()
{
    // The library function is called only when the file is found; otherwise a message box is shown
    // and 0 returned.
    if (FileExists("Mydll.dll"))
        return getmhz();
    MessageBox("错误", "无法找到 MyDll.dll !!!");
    return 0;
}

Integer u_sysinfo::of_getkeyboardtype()
{
    // Asks with 0 and keeps the low 16 bits of the answer.
    return Integer(getkeyboardtype(0) & 0xFFFF);
}

String u_sysinfo::of_getnetcard()
{
    Environment lenv;
    GetEnvironment(lenv);
    String ls_card;
    // On Windows the adapter key 0000 is tried first, and 0001 only when that read does not return
    // 1. If neither returns 1, a fixed text is returned.
    if (lenv.OSType == ostypes::Windows) {
        if (RegistryGet("HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Net\\0000", "DriverDesc",
                        ls_card) != 1 &&
            RegistryGet("HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Net\\0001", "DriverDesc",
                        ls_card) != 1)
            ls_card = "Ether Netword Card can not be detected";
    } else if (lenv.OSType == ostypes::WindowsNT) {
        // On NT only the Title under NetworkCards\1 is read; any other system gets the empty text.
        RegistryGet(String(kNtCurrentVersion) + "\\NetworkCards\\1", "Title", ls_card);
    }
    return ls_card;
}

void u_sysinfo::of_getdiskvolume(const String& as_driver)
{
    ULong ll_sectors = 0, ll_bytes = 0, ll_free = 0, ll_total = 0;
    getdiskfreespace(as_driver, ll_sectors, ll_bytes, ll_free, ll_total);
    sectorspercluster = ll_sectors;
    bytespersector = ll_bytes;
    numberoffreeclusters = ll_free;
    totalnumberofclusters = ll_total;
    // The byte counts can pass 32 bits: formed in full before the division.
    const double clusterBytes = double(ll_sectors) * double(ll_bytes);
    // 0.0009765625 is 1/1024, applied twice to turn bytes into megabytes. For example, 8 sectors
    // of 512 bytes make 4096-byte clusters, and 262,144 of them are 1,073,741,824 bytes, so 1024.
    mbfree = ULong(std::trunc(clusterBytes * ll_free * 0.0009765625 * 0.0009765625));
    mbtotal = ULong(std::trunc(clusterBytes * ll_total * 0.0009765625 * 0.0009765625));
}
