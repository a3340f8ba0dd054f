// Another program that owns X11's primary selection, for the cell editor's
// tests (cell_editor_test.cpp): this executable run again with
// TAVREL_TEST_ONE_ANSWER_OWNER set to a text becomes that program, before
// any test runs. Apart from the tests, so that Xlib's names stay out of them.
#ifdef TAVREL_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Run as a process of its own (this executable, started with
// TAVREL_TEST_ONE_ANSWER_OWNER set to a text): another program that owns
// X11's primary selection, tells its formats as often as asked, answers one
// request for its text and leaves, as `xclip -loops 1`, a clipboard manager
// or a program that quits does.
[[noreturn]] void ownPrimaryForOneAnswer(const char* text)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        _exit(2);
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom targets = XInternAtom(d, "TARGETS", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    XSetSelectionOwner(d, XA_PRIMARY, w, CurrentTime);
    if (XGetSelectionOwner(d, XA_PRIMARY) != w)
        _exit(3);
    std::printf("owner ready\n");
    std::fflush(stdout);
    for (bool answered = false; !answered;) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == SelectionClear)
            break;
        if (ev.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& r = ev.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = d;
        reply.requestor = r.requestor;
        reply.selection = r.selection;
        reply.target = r.target;
        reply.time = r.time;
        reply.property = r.property != None ? r.property : r.target;
        if (r.target == targets) {
            const Atom formats[] = {targets, utf8, XA_STRING};
            XChangeProperty(d, r.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(formats), 3);
        } else if (r.target == utf8 || r.target == XA_STRING) {
            XChangeProperty(d, r.requestor, reply.property, r.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)));
            answered = true;
        } else {
            reply.property = None;
        }
        XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(d);
    }
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    _exit(0);
}

// The owner's process starts here, before any test runs.
const bool ownerProcess = [] {
    if (const char* text = std::getenv("TAVREL_TEST_ONE_ANSWER_OWNER"))
        ownPrimaryForOneAnswer(text);
    return false;
}();

} // namespace
#endif
