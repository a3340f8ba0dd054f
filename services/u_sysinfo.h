#pragma once
// The system-information object: facts about the computer and its system
// (name, processor, memory, system version, folders, drives, network), asked
// afresh on every call. It has no face of its own: the main window holds one
// hidden instance, which the print step's report and the track list ask.
#include "ui/ui.h"

class u_sysinfo : public rt::UserObject {
public:
    // The processor facts, in the system's record layout.
    struct ws_info {
        rt::ULong dwoemid = 0, dwpagesize = 0, lpminappaddress = 0, lpmaxappaddress = 0;
        rt::ULong dwactiveprocessormask = 0, dwnumberofprocessors = 0, dwprocessortype = 0;
        rt::ULong dwallocationgranularity = 0, dwreserved = 0;
    };
    // The memory figures, in the system's record layout.
    struct ws_memory {
        rt::ULong dlength = 0, dmemoryload = 0, dtotalphys = 0, davailphys = 0;
        rt::ULong dtotalpagefile = 0, davailpagefile = 0, dtotalvirtual = 0, davailvirtual = 0;
    };

    // The drive list, filled when it is constructed; nothing reads it.
    struct lb_1_t : rt::ListBox {
        lb_1_t();
        rt::Long constructor() override;
    };

    explicit u_sysinfo(std::string name = "u_sysinfo");

    rt::OleControl* ole_2 = nullptr; // system information component
    rt::OleControl* ole_1 = nullptr; // network component: the local address
    lb_1_t* lb_1 = nullptr;

    rt::String cpuid, cpuprovider;
    rt::String filesystem, volumename;
    rt::ULong volumeserialnumber = 0, maxcomponentlength = 0, filesystemflags = 0;
    rt::ULong dlength = 0, dmemoryload = 0, dtotalphys = 0, davailphys = 0;
    rt::ULong dtotalpagefile = 0, davailpagefile = 0, dtotalvirtual = 0, davailvirtual = 0;
    rt::ULong dwoemid = 0, dwpagesize = 0, lpminappaddress = 0, lpmaxappaddress = 0;
    rt::ULong dwactiveprocessormask = 0, dwnumberofprocessors = 0, dwprocessortype = 0;
    rt::ULong dwallocationgranularity = 0, dwreserved = 0;
    rt::ULong sectorspercluster = 0, bytespersector = 0, numberoffreeclusters = 0, totalnumberofclusters = 0;
    rt::ULong mbtotal = 0, mbfree = 0;

    void create() override;
    rt::Long constructor() override;

    rt::String of_computername();
    ws_info of_getsysteminfo();
    rt::String of_gettickcount();
    rt::Integer of_getwavedevice();
    rt::String of_getloginid();
    rt::String of_getwindowmode();
    rt::String of_getwindowdir();
    rt::String of_getsystemdir();
    // The system's temporary folder, ending with a backslash.
    rt::String of_gettemppath();
    rt::Long of_getcpustatus();
    rt::String of_getosversion();
    rt::String of_getservicepack();
    void of_getcpuinfo();
    rt::String of_getdrivetype(const rt::String& a_drivename);
    void of_getvolumeinfo(const rt::String& as_drive);
    rt::String of_getipaddress();
    void of_getmemory();
    rt::ULong of_getmhz();
    rt::Integer of_getkeyboardtype();
    rt::String of_getnetcard();
    void of_getdiskvolume(const rt::String& as_driver);
};

static_assert(sizeof(u_sysinfo::ws_info) == 36);
static_assert(sizeof(u_sysinfo::ws_memory) == 32);
