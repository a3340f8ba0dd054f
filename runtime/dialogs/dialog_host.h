#pragma once
// Every dialog the runtime shows (message boxes, the common dialogs) goes
// through one host: a request says what is asked, the answer what the user
// chose. The default host shows Qt dialogs; tests install a scripted host
// that answers from a queue and records every request. Paths in requests
// and answers are Windows paths; the Qt host converts at its boundary.
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace rt {

enum class Icon { Information, StopSign, Exclamation, Question, None };
enum class Button { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

} // namespace rt

namespace rt::dialogs {

enum class DialogKind { MessageBox, FileOpen, FileSave, Folder, Color, Font, Print, PageSetup, PrinterChoice };

struct FileFilter {
    std::string description; // "BMP Files (*.BMP)"
    std::string pattern;     // "*.BMP", several separated by ";"
};

struct DialogRequest {
    DialogKind kind = DialogKind::MessageBox;
    std::string title;
    // Message boxes.
    std::string text;
    Icon icon = Icon::Information;
    Button buttons = Button::OK;
    int defaultButton = 1; // 1-based
    // File and folder dialogs.
    std::vector<FileFilter> filters;
    int filterIndex = 1;          // 1-based
    std::string folder;           // where the dialog starts
    std::string fileName;         // the name proposed
    std::string defaultExtension; // without the dot
    bool multiSelect = false;
    // What the other dialog kinds need (initial colour, font, copies ...),
    // by name, so that they travel the same way.
    std::map<std::string, std::string> options;
};

enum class DialogOutcome { Accepted, Cancelled, Failed };

struct DialogAnswer {
    DialogOutcome outcome = DialogOutcome::Cancelled;
    int button = 0;                 // message boxes: the 1-based button pressed
    std::vector<std::string> files; // full Windows paths
    std::string folder;
    int filterIndex = 0;
    std::map<std::string, std::string> values; // the other kinds' results, by name

    static DialogAnswer pressed(int button);
    static DialogAnswer chosen(std::vector<std::string> files, int filterIndex = 1);
    static DialogAnswer cancelled();
    static DialogAnswer failed();
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Shows the dialog modally and returns what the user chose.
    virtual DialogAnswer show(const DialogRequest& request) = 0;
};

// Qt dialogs (never the platform's native ones). Message boxes and the file
// and folder dialogs; other kinds answer Failed until they are built.
class QtDialogHost : public DialogHost {
public:
    DialogAnswer show(const DialogRequest& request) override;
};

// Answers each dialog with the next queued answer (Cancelled when the queue
// is empty) and records every request.
class ScriptedDialogHost : public DialogHost {
public:
    void push(DialogAnswer answer) { answers_.push_back(std::move(answer)); }
    DialogAnswer show(const DialogRequest& request) override;
    const std::vector<DialogRequest>& requests() const { return requests_; }
    std::size_t pending() const { return answers_.size(); }

private:
    std::deque<DialogAnswer> answers_;
    std::vector<DialogRequest> requests_;
};

// The host in use (the Qt host unless another is installed).
DialogHost& dialogHost();
// Installs a host (nullptr: the Qt host) and returns the one it replaces.
DialogHost* setDialogHost(DialogHost* host);

// Installs a host for the lifetime of the guard.
class ScopedDialogHost {
public:
    explicit ScopedDialogHost(DialogHost& host) : previous_(setDialogHost(&host)) {}
    ~ScopedDialogHost() { setDialogHost(previous_); }
    ScopedDialogHost(const ScopedDialogHost&) = delete;
    ScopedDialogHost& operator=(const ScopedDialogHost&) = delete;

private:
    DialogHost* previous_;
};

} // namespace rt::dialogs
