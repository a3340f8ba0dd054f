#include "os/cups_jobs.h"

#include "os/cups_connection.h"
#include "os/cups_printers.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <memory>

namespace rt::os {

namespace {

using Answer = std::unique_ptr<ipp_t, IppFree>;

bool accepted(const Answer& a) { return a && ippGetStatusCode(a.get()) <= IPP_STATUS_OK_CONFLICTING; }

// The job's settings as IPP job attributes.
struct JobOptions {
    int count = 0;
    cups_option_t* list = nullptr;
    explicit JobOptions(const CupsJobOptions& o)
    {
        add(CUPS_COPIES, std::to_string(o.copies));
        if (o.copies > 1)
            add("multiple-document-handling",
                o.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
        // The paper by its PWG name; a size CUPS has no name for gets one
        // that spells out its millimetres.
        if (const pwg_media_t* media = pwgMediaForSize(o.paperWidth * 10, o.paperLength * 10))
            add(CUPS_MEDIA, media->pwg);
        add(CUPS_ORIENTATION, o.landscape ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT);
        add(CUPS_PRINT_COLOR_MODE, o.monochrome ? CUPS_PRINT_COLOR_MODE_MONOCHROME : CUPS_PRINT_COLOR_MODE_COLOR);
        add(CUPS_SIDES, o.sides);
    }
    ~JobOptions() { cupsFreeOptions(count, list); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    void add(const char* name, const std::string& value) { count = cupsAddOption(name, value.c_str(), count, &list); }
};

// A request about the queue at `uri`, in the user's name.
ipp_t* request(ipp_op_t op, const std::string& uri)
{
    ipp_t* r = ippNewRequest(op);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return r;
}

} // namespace

std::string submitPdfToCups(const std::string& queue, const std::string& title, const std::string& pdf,
                            const CupsJobOptions& options, bool* unconfirmed)
{
    if (unconfirmed)
        *unconfirmed = false;
    CupsConnection cups;
    if (!cups.http())
        return cups.problem("");
    const std::string uri = cupsQueueUri(queue);

    // The job first, with its options; the scheduler refuses it here when
    // the queue is unknown or takes no jobs.
    ipp_t* create = request(IPP_OP_CREATE_JOB, uri);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    JobOptions job(options);
    cupsEncodeOptions2(create, job.count, job.list, IPP_TAG_OPERATION);
    cupsEncodeOptions2(create, job.count, job.list, IPP_TAG_JOB);
    const Answer created(cups.ask(create, "/"));
    ipp_attribute_t* id = accepted(created) ? ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    if (!id)
        return cups.problem("the printer took no job");
    const int jobId = ippGetInteger(id, 0);

    // Then the document, as the job's one and last.
    ipp_t* send = request(IPP_OP_SEND_DOCUMENT, uri);
    ippAddInteger(send, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, title.c_str());
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    ippAddBoolean(send, IPP_TAG_OPERATION, "last-document", 1);
    const Answer sent(cups.ask(send, "/", &pdf));
    if (accepted(sent))
        return {};
    std::string why = cups.problem("the document did not reach the printer");
    if (cups.unanswered()) {
        // The scheduler may have the whole document: the job is not
        // cancelled, it may be printing.
        if (unconfirmed)
            *unconfirmed = true;
        return why;
    }
    // A job without its document is of no use; a scheduler that went mute
    // is not asked again (the connection refuses at once). One that took
    // the document too slowly still answers: the job is called off on a
    // connection of its own, the first one having been reset with the
    // document's rest, so that no job is left waiting for a document.
    ipp_t* cancel = request(IPP_OP_CANCEL_JOB, uri);
    ippAddInteger(cancel, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    if (why != kPrintSystemSlowToTake) {
        Answer(cups.ask(cancel, "/"));
        return why;
    }
    CupsConnection again;
    if (again.http())
        Answer(again.ask(cancel, "/"));
    else
        ippDelete(cancel);
    return why;
}

} // namespace rt::os
