#include "os/cups_printers.h"

#include "os/cups_connection.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cstring>
#include <memory>

namespace rt::os {

namespace {

std::string option(const cups_dest_t& dest, const char* name)
{
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? value : "";
}

struct DestsFree {
    int count = 0;
    cups_dest_t* dests = nullptr;
    ~DestsFree() { cupsFreeDests(count, dests); }
};

struct InfoFree {
    void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};

std::optional<CupsPaper> paperNamed(const char* name)
{
    if (!name)
        return std::nullopt;
    const pwg_media_t* media = pwgMediaForPWG(name);
    if (!media || media->width <= 0 || media->length <= 0)
        return std::nullopt;
    return CupsPaper{name, media->width, media->length};
}

} // namespace

std::string cupsScheduler()
{
    const char* server = cupsServer();
    return server ? server : "";
}

CupsQueues listCupsQueues()
{
    CupsQueues out;
    out.scheduler = cupsScheduler();
    CupsConnection cups;
    if (!cups.http()) {
        out.problem = cups.problem("");
        return out;
    }
    DestsFree list;
    list.count = cupsGetDests2(cups.http(), &list.dests);
    // No queue at all and an error other than "none there": the scheduler
    // did not give its list.
    const ipp_status_t status = cupsLastError();
    if (list.count == 0
        && (cups.timedOut() || (status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND))) {
        out.problem = cups.problem("the print system gave no list of printers");
        return out;
    }
    out.answered = true;
    for (int i = 0; i < list.count; ++i) {
        const cups_dest_t& d = list.dests[i];
        if (d.instance)
            continue;  // instances are the user's option sets of a queue listed already
        CupsQueue q;
        q.name = d.name;
        q.info = option(d, "printer-info");
        q.location = option(d, "printer-location");
        q.makeAndModel = option(d, "printer-make-and-model");
        q.isDefault = d.is_default != 0;
        q.remote = (std::strtoul(option(d, "printer-type").c_str(), nullptr, 10) & CUPS_PRINTER_REMOTE) != 0;
        const std::string state = option(d, "printer-state");
        q.processing = state == "4";
        q.stopped = state == "5";
        out.queues.push_back(std::move(q));
    }
    return out;
}

std::optional<CupsQueueDetails> cupsQueueDetails(const std::string& queue)
{
    CupsConnection cups;
    if (!cups.http())
        return std::nullopt;
    std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(cupsGetNamedDest(cups.http(), queue.c_str(), nullptr),
                                                             [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!dest)
        return std::nullopt;
    std::unique_ptr<cups_dinfo_t, InfoFree> info(cupsCopyDestInfo(cups.http(), dest.get()));
    if (!info)
        return std::nullopt;

    CupsQueueDetails d;
    http_t* http = cups.http();
    if (ipp_attribute_t* media = cupsFindDestSupported(http, dest.get(), info.get(), CUPS_MEDIA)) {
        for (int i = 0; i < ippGetCount(media); ++i) {
            const char* name = ippGetString(media, i, nullptr);
            if (name && (std::strncmp(name, "custom_min_", 11) == 0 || std::strncmp(name, "custom_max_", 11) == 0))
                d.customPapers = true;
            else if (std::optional<CupsPaper> p = paperNamed(name))
                d.papers.push_back(*p);
        }
    }
    if (ipp_attribute_t* media = cupsFindDestDefault(http, dest.get(), info.get(), CUPS_MEDIA))
        d.defaultPaper = paperNamed(ippGetString(media, 0, nullptr));
    const char* color = nullptr;
    if (ipp_attribute_t* mode = cupsFindDestDefault(http, dest.get(), info.get(), CUPS_PRINT_COLOR_MODE))
        color = ippGetString(mode, 0, nullptr);
    if (!color)
        color = cupsGetOption(CUPS_PRINT_COLOR_MODE, dest->num_options, dest->options);
    d.monochromeByDefault = color && std::strcmp(color, CUPS_PRINT_COLOR_MODE_MONOCHROME) == 0;
    if (ipp_attribute_t* sides = cupsFindDestDefault(http, dest.get(), info.get(), CUPS_SIDES))
        if (const char* s = ippGetString(sides, 0, nullptr))
            d.sidesByDefault = s;
    if (ipp_attribute_t* res = cupsFindDestSupported(http, dest.get(), info.get(), "printer-resolution")) {
        for (int i = 0; i < ippGetCount(res); ++i) {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int x = ippGetResolution(res, i, &y, &units);
            d.resolutions.push_back(units == IPP_RES_PER_CM ? int(x * 2.54 + 0.5) : x);
        }
    }
    return d;
}

} // namespace rt::os
