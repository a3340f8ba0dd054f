#include "os/cups_printers.h"

#include "os/cups_connection.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace rt::os {

namespace {

using Answer = std::unique_ptr<ipp_t, IppFree>;

bool answered(const Answer& a, bool orNotFound = false)
{
    if (!a)
        return false;
    const ipp_status_t status = ippGetStatusCode(a.get());
    return status <= IPP_STATUS_OK_CONFLICTING || (orNotFound && status == IPP_STATUS_ERROR_NOT_FOUND);
}

// A request to the scheduler in the user's name.
ipp_t* request(ipp_op_t op)
{
    ipp_t* r = ippNewRequest(op);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return r;
}

void ask(ipp_t* r, std::initializer_list<const char*> attributes)
{
    ippAddStrings(r, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(attributes.size()), nullptr,
                  attributes.begin());
}

std::string text(ipp_attribute_t* a)
{
    const char* s = a ? ippGetString(a, 0, nullptr) : nullptr;
    return s ? s : "";
}

std::optional<CupsPaper> paperNamed(const char* name)
{
    if (!name)
        return std::nullopt;
    const pwg_media_t* media = pwgMediaForPWG(name);
    if (!media || media->width <= 0 || media->length <= 0)
        return std::nullopt;
    return CupsPaper{name, media->width, media->length};
}

// The "Default name[/instance]" line of an lpoptions file, if it has one
// (the last one counts). A line may be indented, as CUPS reads it.
std::optional<std::string> defaultInOptionsFile(const std::string& file)
{
    std::ifstream in(file);
    std::optional<std::string> found;
    for (std::string line; std::getline(in, line);) {
        line.erase(0, std::min(line.size(), line.find_first_not_of(" \t")));
        if (line.size() < 8 || strncasecmp(line.c_str(), "Default", 7) != 0 || !std::isspace((unsigned char)line[7]))
            continue;
        std::size_t from = line.find_first_not_of(" \t", 7);
        if (from == std::string::npos)
            continue;
        std::size_t to = line.find_first_of(" \t\r", from);
        found = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
    return found;
}

// The defaults the user set for themselves, in the order CUPS clients weigh
// them: LPDEST, PRINTER ("lp" is no choice), the "Default" of the user's
// lpoptions, then of the system's. Each is given as the queue it names: a
// "queue/instance" default is an option set of that queue, printed there.
std::vector<std::string> usersDefaultQueues()
{
    std::vector<std::string> named;
    if (const char* d = std::getenv("LPDEST"); d && *d)
        named.push_back(d);
    if (const char* p = std::getenv("PRINTER"); p && *p && std::strcmp(p, "lp") != 0)
        named.push_back(p);
    if (const char* home = std::getenv("HOME"))
        if (auto d = defaultInOptionsFile(std::string(home) + "/.cups/lpoptions"))
            named.push_back(*d);
    const char* root = std::getenv("CUPS_SERVERROOT");
    if (auto d = defaultInOptionsFile(std::string(root && *root ? root : "/etc/cups") + "/lpoptions"))
        named.push_back(*d);
    for (std::string& name : named)
        name = name.substr(0, name.find('/'));
    return named;
}

} // namespace

std::string cupsQueueUri(const std::string& queue)
{
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.c_str());
    return uri;
}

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
    ipp_t* r = request(IPP_OP_CUPS_GET_PRINTERS);
    ask(r, {"printer-name", "printer-info", "printer-location", "printer-make-and-model", "printer-state",
            "printer-type"});
    const Answer list(cups.ask(r, "/"));
    // "None there" is an answer too.
    if (!answered(list, true)) {
        out.problem = cups.problem("the print system gave no list of printers");
        return out;
    }
    CupsQueue q;
    for (ipp_attribute_t* a = ippFirstAttribute(list.get());; a = ippNextAttribute(list.get())) {
        // Each printer is a group of its own; a separator or another group ends it.
        if (!a || ippGetGroupTag(a) != IPP_TAG_PRINTER || !ippGetName(a)) {
            if (!q.name.empty())
                out.queues.push_back(std::move(q));
            q = CupsQueue();
            if (!a)
                break;
            continue;
        }
        const std::string name = ippGetName(a);
        if (name == "printer-name")
            q.name = text(a);
        else if (name == "printer-info")
            q.info = text(a);
        else if (name == "printer-location")
            q.location = text(a);
        else if (name == "printer-make-and-model")
            q.makeAndModel = text(a);
        else if (name == "printer-type") {
            q.remote = (ippGetInteger(a, 0) & CUPS_PRINTER_REMOTE) != 0;
            q.isDefault = (ippGetInteger(a, 0) & CUPS_PRINTER_DEFAULT) != 0;  // the scheduler's mark
        }
        else if (name == "printer-state") {
            q.processing = ippGetInteger(a, 0) == IPP_PSTATE_PROCESSING;
            q.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
        }
    }

    // The default: the first of the user's own that names a queue of the
    // list (one that names none is passed over, as if it were unset), else
    // the scheduler's. The scheduler marks its default in the list; only a
    // list without the mark has it asked on its own, so that a listing is
    // one answer.
    auto listed = [&out](const std::string& name) {
        return std::any_of(out.queues.begin(), out.queues.end(), [&](const CupsQueue& q) { return q.name == name; });
    };
    std::optional<std::string> chosen;
    for (const std::string& name : usersDefaultQueues())
        if (!chosen && listed(name))
            chosen = name;
    for (const CupsQueue& each : out.queues)
        if (each.isDefault && !chosen)
            chosen = each.name;
    if (!chosen) {
        ipp_t* d = request(IPP_OP_CUPS_GET_DEFAULT);
        ask(d, {"printer-name"});
        const Answer answer(cups.ask(d, "/"));
        if (!answered(answer, true)) {
            out.problem = cups.problem("the print system gave no default printer");
            out.queues.clear();
            return out;
        }
        if (ippGetStatusCode(answer.get()) != IPP_STATUS_ERROR_NOT_FOUND)
            if (ipp_attribute_t* name = ippFindAttribute(answer.get(), "printer-name", IPP_TAG_NAME))
                chosen = text(name);
    }
    out.answered = true;
    for (CupsQueue& each : out.queues)
        each.isDefault = chosen && each.name == *chosen;
    return out;
}

std::optional<CupsQueueDetails> cupsQueueDetails(const std::string& queue)
{
    CupsConnection cups;
    if (!cups.http())
        return std::nullopt;
    ipp_t* r = request(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, cupsQueueUri(queue).c_str());
    ask(r, {"media-supported", "media-default", "print-color-mode-default", "sides-default",
            "printer-resolution-supported"});
    const Answer info(cups.ask(r, "/"));
    if (!answered(info))
        return std::nullopt;

    CupsQueueDetails d;
    if (ipp_attribute_t* media = ippFindAttribute(info.get(), "media-supported", IPP_TAG_ZERO)) {
        for (int i = 0; i < ippGetCount(media); ++i) {
            const char* name = ippGetString(media, i, nullptr);
            if (name && (std::strncmp(name, "custom_min_", 11) == 0 || std::strncmp(name, "custom_max_", 11) == 0))
                d.customPapers = true;
            else if (std::optional<CupsPaper> p = paperNamed(name))
                d.papers.push_back(*p);
        }
    }
    if (ipp_attribute_t* media = ippFindAttribute(info.get(), "media-default", IPP_TAG_ZERO))
        d.defaultPaper = paperNamed(ippGetString(media, 0, nullptr));
    d.monochromeByDefault =
        text(ippFindAttribute(info.get(), "print-color-mode-default", IPP_TAG_ZERO)) == CUPS_PRINT_COLOR_MODE_MONOCHROME;
    d.sidesByDefault = text(ippFindAttribute(info.get(), "sides-default", IPP_TAG_ZERO));
    if (ipp_attribute_t* res = ippFindAttribute(info.get(), "printer-resolution-supported", IPP_TAG_RESOLUTION)) {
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
