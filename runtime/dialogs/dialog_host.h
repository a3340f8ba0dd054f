#pragma once
// Every dialog the runtime shows (message boxes, the common dialogs) goes
// through one host: a request says what is asked, the answer what the user
// chose. The default host shows Qt dialogs; tests install a scripted host
// that answers from a queue and records every request. Paths in requests
// and answers are Windows paths; the Qt host converts at its boundary.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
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

// A colour: 0x00BBGGRR, as the program counts colours.
struct ColorChoice {
    std::uint32_t color = 0;
    std::vector<std::uint32_t> custom; // the custom colours (16); empty in an answer: unchanged
};

// A font: the face as the program names it, the size in tenths of a point.
struct FontChoice {
    std::string face;
    int pointSize = 0; // tenths of a point
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint32_t color = 0; // 0x00BBGGRR
};

enum class PageRange { All, Pages, Selection };

// Margins in hundredths of a millimetre.
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margins&) const = default;
};

// What the print, printer and page set-up dialogs show and answer. In an
// answer, an empty printer and a paper, orientation or number of copies of
// 0 leave the value the dialog started with.
struct PrintChoice {
    std::string printer;
    int copies = 0;
    bool collate = false;
    PageRange range = PageRange::All;
    int fromPage = 0, toPage = 0;
    bool printToFile = false;
    int paperSize = 0;              // a paper code of os/printers.h
    int paperWidth = 0, paperLength = 0; // tenths of a millimetre, for paper 256
    int orientation = 0;            // 1 portrait, 2 landscape
    std::optional<Margins> margins; // page set-up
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
    bool overwritePrompt = false; // save: confirm replacing a file
    // Colour dialog: the starting colour and the custom colours.
    ColorChoice color;
    // Font dialog: the starting font (face empty: none), the effects
    // (underline, strike-out, colour), a size range in points (0: none) and
    // the kinds of fonts listed.
    FontChoice font;
    bool fontEffects = false;
    int fontSizeMin = 0, fontSizeMax = 0;
    bool scalableFontsOnly = false;
    bool fixedPitchFontsOnly = false;
    // Print, printer choice and page set-up: the starting choice, the page
    // numbers allowed and which parts of the dialog can be used.
    PrintChoice print;
    int minPage = 0, maxPage = 0;
    bool pageNumbersEnabled = true;
    bool selectionEnabled = true;
    bool printToFileShown = true;
    bool printToFileEnabled = true;
    bool printerEnabled = true;
    bool paperEnabled = true;
    bool orientationEnabled = true;
    bool marginsEnabled = true;
    // Anything else a dialog kind needs, by name.
    std::map<std::string, std::string> options;
};

enum class DialogOutcome { Accepted, Cancelled, Failed };

struct DialogAnswer {
    DialogOutcome outcome = DialogOutcome::Cancelled;
    int button = 0;                 // message boxes: the 1-based button pressed
    std::vector<std::string> files; // full Windows paths
    std::string folder;
    int filterIndex = 0;
    ColorChoice color;
    FontChoice font;
    PrintChoice print;
    std::map<std::string, std::string> values; // anything else a kind answers, by name

    static DialogAnswer pressed(int button);
    static DialogAnswer chosen(std::vector<std::string> files, int filterIndex = 1);
    static DialogAnswer chosenColor(std::uint32_t color, std::vector<std::uint32_t> custom = {});
    static DialogAnswer chosenFont(FontChoice font);
    static DialogAnswer chosenPrint(PrintChoice print);
    static DialogAnswer cancelled();
    static DialogAnswer failed();
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Shows the dialog modally and returns what the user chose.
    virtual DialogAnswer show(const DialogRequest& request) = 0;
};

// Qt dialogs (never the platform's native ones): message boxes, the file and
// folder dialogs, the colour and font dialogs, and dialogs of our own for
// printing, the printer's settings and the page set-up over the runtime's
// printers.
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
