/*
 * Builds the dialog answers and keeps the one process-wide choice of dialog host. A host installed
 * through setDialogHost is used while it is set; otherwise dialogHost falls back to a static Qt
 * host. The scripted host records each request before answering from its queue, so a test can
 * still inspect the requests after the answers run out.
 */
#include "dialogs/dialog_host.h"

namespace rt::dialogs {

namespace {
DialogHost*& installed()
{
    // A function-local static is zero-initialised before its first use, whatever the order of
    // static initialisation. Null here means the Qt host is in use.
    static DialogHost* host = nullptr;
    return host;
}
} // namespace

DialogAnswer DialogAnswer::pressed(int button)
{
    DialogAnswer a;
    a.outcome = DialogOutcome::Accepted;
    a.button = button;
    return a;
}

DialogAnswer DialogAnswer::chosen(std::vector<std::string> files, int filterIndex)
{
    DialogAnswer a;
    a.outcome = DialogOutcome::Accepted;
    a.files = std::move(files);
    a.filterIndex = filterIndex;
    return a;
}

DialogAnswer DialogAnswer::chosenColor(std::uint32_t color, std::vector<std::uint32_t> custom)
{
    DialogAnswer a;
    a.outcome = DialogOutcome::Accepted;
    a.color = ColorChoice{color, std::move(custom)};
    return a;
}

DialogAnswer DialogAnswer::chosenFont(FontChoice font)
{
    DialogAnswer a;
    a.outcome = DialogOutcome::Accepted;
    a.font = std::move(font);
    return a;
}

DialogAnswer DialogAnswer::chosenPrint(PrintChoice print)
{
    DialogAnswer a;
    a.outcome = DialogOutcome::Accepted;
    a.print = std::move(print);
    return a;
}

DialogAnswer DialogAnswer::cancelled() { return DialogAnswer{}; }

DialogAnswer DialogAnswer::failed()
{
    DialogAnswer a;
    a.outcome = DialogOutcome::Failed;
    return a;
}

DialogAnswer ScriptedDialogHost::show(const DialogRequest& request)
{
    requests_.push_back(request);
    // An empty queue answers Cancelled, but the request has already been recorded above.
    if (answers_.empty())
        return DialogAnswer::cancelled();
    // Answers are consumed first in, first out, so the first answer pushed answers the first
    // dialog shown.
    DialogAnswer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

DialogHost& dialogHost()
{
    static QtDialogHost qtHost;
    // The Qt host is built on the first call, even when another host is installed.
    return installed() ? *installed() : qtHost;
}

DialogHost* setDialogHost(DialogHost* host)
{
    DialogHost* previous = installed();
    installed() = host;
    return previous;
}

} // namespace rt::dialogs
