// The Qt dialogs behind the dialog host.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fonts.h"
#include "dialogs/dialog_host.h"
#include "os/cups_connection.h"
#include "os/paths.h"
#include "os/printers.h"
#include "ui/dialog_owner.h"
#include "win32/input_state.h"

namespace rt::dialogs {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Runs a dialog modally. A key held down since before it opened (the Enter
// that answered the dialog before it, the Space that pressed the button
// that opened it) goes on repeating into it; such an auto-repeat must not
// answer or press anything in this one, so the repeats of Enter, Esc and
// Space are dropped while it runs, as the input tracking tells them.
// Only a new press of the key answers it.
int execDialog(QDialog& dlg)
{
    // The filter is a local object installed on the whole application, so it sees key events for
    // every widget of the dialog.
    struct HeldKeys : QObject {
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
                const auto* k = static_cast<QKeyEvent*>(e);
                const int key = k->key();
                const win32::KeyStroke stroke = win32::keyStroke(k);
                // Returning true swallows the event. Only repeats of these four keys are dropped,
                // and other keys, including their repeats, pass through.
                if ((stroke == win32::KeyStroke::repeat || stroke == win32::KeyStroke::repeatRelease) &&
                    (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space))
                    return true;
            }
            return QObject::eventFilter(watched, e);
        }
    } held;
    // Installing the input tracking lets keyStroke tell a repeat from a new press.
    win32::installInputTracking();
    qApp->installEventFilter(&held);
    const int result = dlg.exec();
    // Removed right after exec returns, before the filter object goes out of scope.
    qApp->removeEventFilter(&held);
    return result;
}

// The order of each list fixes the 1-based button numbers, matching buttonCount in dialogs.cpp.
// For example, YesNoCancel gives Yes 1, No 2 and Cancel 3.
std::vector<QMessageBox::StandardButton> buttonsOf(Button b)
{
    using SB = QMessageBox::StandardButton;
    switch (b) {
    case Button::OK: return {SB::Ok};
    case Button::OKCancel: return {SB::Ok, SB::Cancel};
    case Button::YesNo: return {SB::Yes, SB::No};
    case Button::YesNoCancel: return {SB::Yes, SB::No, SB::Cancel};
    case Button::RetryCancel: return {SB::Retry, SB::Cancel};
    case Button::AbortRetryIgnore: return {SB::Abort, SB::Retry, SB::Ignore};
    }
    return {SB::Ok};
}

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::StopSign: return QMessageBox::Critical;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

DialogAnswer messageBox(const DialogRequest& r)
{
    QMessageBox box(iconOf(r.icon), qs(r.title), qs(r.text), QMessageBox::NoButton, ui::dialogOwner());
    std::vector<QAbstractButton*> buttons;
    for (QMessageBox::StandardButton sb : buttonsOf(r.buttons)) {
        QAbstractButton* b = box.addButton(sb);
        buttons.push_back(b);
        // Esc presses Cancel, or OK on a box that has only OK. Other boxes get no escape button,
        // so Esc and closing press nothing there.
        if (sb == QMessageBox::Cancel || (sb == QMessageBox::Ok && r.buttons == Button::OK))
            box.setEscapeButton(b);
    }
    int def = r.defaultButton >= 1 && r.defaultButton <= static_cast<int>(buttons.size()) ? r.defaultButton : 1;
    // The default is clamped again because a request can come from any caller, not only
    // MessageBox.
    box.setDefaultButton(static_cast<QPushButton*>(buttons[def - 1]));
    execDialog(box);
    // The answer is the position of the clicked button in the order it was added, plus one.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return DialogAnswer::pressed(static_cast<int>(i) + 1);
    // Reached when no added button was clicked, and the caller then picks the close button.
    return DialogAnswer::cancelled();
}

// Windows patterns match without regard to case; the Qt filter lists each
// pattern as given, in lower case and in upper case.
QString qtFilter(const FileFilter& f)
{
    QStringList patterns;
    // Each ";"-separated pattern is trimmed and expanded, and duplicates are skipped. For "*.BMP"
    // the forms are "*.BMP", "*.bmp" and "*.BMP", so the list is "*.BMP *.bmp".
    for (const QString& p : qs(f.pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "*.*" takes names without a dot as well, as on Windows.
        QString pattern = p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed();
        // The pattern is kept as given, then in lower and upper case, each only once.
        for (const QString& form : {pattern, pattern.toLower(), pattern.toUpper()})
            if (!patterns.contains(form))
                patterns << form;
    }
    return qs(f.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

DialogAnswer fileDialog(const DialogRequest& r)
{
    QFileDialog dlg(ui::dialogOwner(), qs(r.title));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The description as given is what shows; the patterns stay behind it.
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    // Save dialogs accept names that do not exist yet and get the default extension. Only the
    // overwrite prompt flag decides whether replacing a file is confirmed.
    if (r.kind == DialogKind::FileSave) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setDefaultSuffix(qs(r.defaultExtension));
        if (!r.overwritePrompt)
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
    } else if (r.kind == DialogKind::Folder) {
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dlg.setFileMode(r.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    QStringList filters;
    for (const FileFilter& f : r.filters)
        filters << qtFilter(f);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // An out-of-range filter index leaves Qt's own choice, which is the first filter.
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
            dlg.selectNameFilter(filters[r.filterIndex - 1]);
    }
    // The request's folder is a Windows path and is converted for the host. An empty folder means
    // the current one.
    std::string folder = os::hostPathFor(r.folder.empty() ? os::currentFolder() : r.folder);
    // A folder that does not convert or does not exist leaves the dialog's own starting directory.
    if (!folder.empty() && QFileInfo(qs(folder)).isDir())
        dlg.setDirectory(qs(folder));
    if (!r.fileName.empty())
        dlg.selectFile(qs(r.fileName));
    if (execDialog(dlg) != QDialog::Accepted)
        return DialogAnswer::cancelled();

    // indexOf gives -1 when the selected filter is not in the list, including when there are no
    // filters at all, so the answer's filter index is then 0.
    DialogAnswer a = DialogAnswer::chosen({}, static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1);
    for (const QString& file : dlg.selectedFiles()) {
        // Every chosen file must map back to a Windows path. One that does not fails the whole
        // answer rather than dropping that file.
        std::string windows = os::toWindowsPath(file.toStdString());
        if (windows.empty())
            return DialogAnswer::failed(); // outside every drive: no path the program can use
        a.files.push_back(windows);
    }
    if (a.files.empty())
        return DialogAnswer::failed();
    // A folder dialog answers both in files and in folder.
    if (r.kind == DialogKind::Folder)
        a.folder = a.files.front();
    return a;
}

// The colour is read as 0x00BBGGRR. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue
// 0xFF, and colorRef packs it back the same way.
QColor qtColor(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

std::uint32_t colorRef(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

DialogAnswer colorDialog(const DialogRequest& r)
{
    QColorDialog dlg(qtColor(r.color.color), ui::dialogOwner());
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (!r.title.empty())
        dlg.setWindowTitle(qs(r.title));
    // At most 16 custom colours are exchanged, or fewer if Qt has fewer slots. Request entries
    // past that are ignored.
    const int count = std::min(QColorDialog::customCount(), 16);
    // A shorter custom list leaves the remaining slots as they were. These custom colours are Qt's
    // process-wide ones, so they persist between dialogs.
    for (int i = 0; i < count && i < int(r.color.custom.size()); ++i)
        QColorDialog::setCustomColor(i, qtColor(r.color.custom[std::size_t(i)]));
    if (execDialog(dlg) != QDialog::Accepted)
        return DialogAnswer::cancelled();
    std::vector<std::uint32_t> custom;
    // After acceptance every slot is read back, so the answer always carries the full custom set,
    // not just the ones supplied.
    for (int i = 0; i < count; ++i)
        custom.push_back(colorRef(QColorDialog::customColor(i)));
    return DialogAnswer::chosenColor(colorRef(dlg.selectedColor()), std::move(custom));
}

DialogAnswer fontDialog(const DialogRequest& r)
{
    QFont initial;
    if (!r.font.face.empty()) {
        // A face named by the program is mapped to the host's family for display, and mapped back
        // by comparison after the dialog.
        initial = QFont(hostFamily(r.font.face));
        if (r.font.pointSize > 0)
            initial.setPointSizeF(r.font.pointSize / 10.0);
        // The weight is clamped into the 100..900 range so the cast to QFont::Weight stays valid.
        initial.setWeight(QFont::Weight(std::clamp(r.font.weight, 100, 900)));
        initial.setItalic(r.font.italic);
        initial.setUnderline(r.font.underline);
        initial.setStrikeOut(r.font.strikeOut);
    }
    QFontDialog dlg(initial, ui::dialogOwner());
    dlg.setOption(QFontDialog::DontUseNativeDialog);
    dlg.setOption(QFontDialog::ScalableFonts, r.scalableFontsOnly);
    dlg.setOption(QFontDialog::MonospacedFonts, r.fixedPitchFontsOnly);
    if (!r.title.empty())
        dlg.setWindowTitle(qs(r.title));
    if (execDialog(dlg) != QDialog::Accepted)
        return DialogAnswer::cancelled();
    QFont f = dlg.selectedFont();
    FontChoice c;
    // The face the program named stays its name while the user keeps it.
    c.face = !r.font.face.empty() && f.family() == hostFamily(r.font.face) ? r.font.face : f.family().toStdString();
    // The size is converted back to tenths with rounding, so 10.5 points gives 105.
    c.pointSize = int(std::lround(f.pointSizeF() * 10));
    if (r.fontSizeMax > 0)
        c.pointSize = std::clamp(c.pointSize, r.fontSizeMin * 10, r.fontSizeMax * 10);
    c.weight = f.weight();
    c.italic = f.italic();
    // Without effects, underline and strike-out keep the request's values whatever the dialog
    // shows. The colour always comes from the request.
    c.underline = r.fontEffects ? f.underline() : r.font.underline;
    c.strikeOut = r.fontEffects ? f.strikeOut() : r.font.strikeOut;
    c.color = r.font.color;
    return DialogAnswer::chosenFont(std::move(c));
}

// The print, printer and page set-up dialog over the runtime's printers.
// The print, printer-choice and page set-up dialog: its parts, each built
// where the request asks for it, and the choice read back from them.
class PrintForm {
public:
    // The widgets are parented through the layouts to dlg, so the dialog owns them. r_ refers to
    // the request, which printDialog keeps alive for the whole life of the form.
    PrintForm(QDialog& dlg, const DialogRequest& r) : r_(r)
    {
        auto* layout = new QVBoxLayout(&dlg);
        auto* form = new QFormLayout;
        layout->addLayout(form);
        addPrinterAndPaper(dlg, form);
        addOrientation(form);
        // Copies show in the print and printer-choice dialogs. The page range and print-to-file
        // controls show only when printing, and margins show only in page set-up.
        if (print() || r.kind == DialogKind::PrinterChoice)
            addCopies(form);
        if (print())
            addRangeAndFile(layout);
        if (pageSetup())
            addMargins(layout);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        layout->addWidget(buttons);
    }

    PrintChoice choice() const
    {
        // The reply starts from the request's choice, so fields a kind does not show, such as
        // paper width and length, pass through unchanged.
        PrintChoice c = r_.print;
        c.printer = printer_->currentText().toStdString();
        c.paperSize = paper_->currentData().toInt();
        c.orientation = landscape_->isChecked() ? os::kOrientLandscape : os::kOrientPortrait;
        // copies_ stays null in the page set-up dialog, where copies and collate keep the
        // request's values.
        if (copies_) {
            c.copies = copies_->value();
            c.collate = collate_->isChecked();
        }
        if (print()) {
            c.range = pages_->isChecked()       ? PageRange::Pages
                      : selection_->isChecked() ? PageRange::Selection
                                                : PageRange::All;
            c.fromPage = from_->value();
            // The last page is never below the first: from 5 and to 3 gives toPage 5.
            c.toPage = std::max(from_->value(), to_->value());
            c.printToFile = toFile_->isChecked();
        }
        if (pageSetup()) {
            auto hundredths = [&](int i) { return int(std::lround(margin_[i]->value() * 100)); };
            // margin_ is ordered left, right, top, bottom, while Margins takes left, top, right,
            // bottom, hence the index order. A value of 12.5 mm becomes 1250.
            c.margins = Margins{hundredths(0), hundredths(2), hundredths(1), hundredths(3)};
        }
        return c;
    }

private:
    bool print() const { return r_.kind == DialogKind::Print; }
    bool pageSetup() const { return r_.kind == DialogKind::PageSetup; }

    // The printer, and the papers of the printer chosen.
    void addPrinterAndPaper(QDialog& dlg, QFormLayout* form)
    {
        printer_ = new QComboBox;
        printer_->setObjectName(QStringLiteral("printer"));
        for (const os::PrinterInfo& p : os::Printers())
            printer_->addItem(qs(p.name));
        // A printer the list does not contain leaves the first one selected.
        printer_->setCurrentText(qs(r_.print.printer));
        printer_->setEnabled(r_.printerEnabled);
        form->addRow(QStringLiteral("Printer:"), printer_);
        // The list above asked the print system; when it did not answer,
        // only the PDF printer is there, and the dialog says why.
        if (const std::string problem = os::hostPrintersProblem(); !problem.empty()) {
            // Only a print system gone or mute was not reached; one that
            // refused, was slow or hung up did answer, and says so.
            const bool unreached = problem == os::kPrintSystemGone || problem == os::kPrintSystemMute;
            const QString said = unreached ? QStringLiteral("The system's printers could not be reached: %1.")
                                           : QStringLiteral("The system's printers are not listed: %1.");
            auto* note = new QLabel(said.arg(qs(problem)));
            note->setObjectName(QStringLiteral("printSystemNote"));
            note->setWordWrap(true);
            form->addRow(note);
        }

        paper_ = new QComboBox;
        auto fillPapers = [this] {
            // The first fill selects the request's paper. After a printer change, the paper chosen
            // before stays if the new printer has it; otherwise the first paper is selected.
            int keep = paper_->count() ? paper_->currentData().toInt() : r_.print.paperSize;
            paper_->clear();
            for (const os::Paper& p : os::printerPapers(printer_->currentText().toStdString()))
                paper_->addItem(p.code == os::kPaperUser ? QStringLiteral("Custom") : qs(p.name), p.code);
            int at = paper_->findData(keep);
            paper_->setCurrentIndex(at >= 0 ? at : 0);
        };
        fillPapers();
        // dlg is the connection's context, so the connection goes away with the dialog. The lambda
        // only captures this, the form, which lives in printDialog for as long as the dialog does.
        QObject::connect(printer_, &QComboBox::currentTextChanged, &dlg, fillPapers);
        paper_->setEnabled(r_.paperEnabled);
        form->addRow(QStringLiteral("Paper:"), paper_);
    }

    void addOrientation(QFormLayout* form)
    {
        auto* portrait = new QRadioButton(QStringLiteral("Portrait"));
        landscape_ = new QRadioButton(QStringLiteral("Landscape"));
        (r_.print.orientation == os::kOrientLandscape ? landscape_ : portrait)->setChecked(true);
        auto* orientation = new QHBoxLayout;
        orientation->addWidget(portrait);
        orientation->addWidget(landscape_);
        portrait->setEnabled(r_.orientationEnabled);
        landscape_->setEnabled(r_.orientationEnabled);
        form->addRow(QStringLiteral("Orientation:"), orientation);
    }

    void addCopies(QFormLayout* form)
    {
        copies_ = new QSpinBox;
        copies_->setRange(1, 9999);
        // A request with 0 copies starts the box at 1.
        copies_->setValue(std::max(1, r_.print.copies));
        collate_ = new QCheckBox(QStringLiteral("Collate"));
        collate_->setChecked(r_.print.collate);
        auto* row = new QHBoxLayout;
        row->addWidget(copies_);
        row->addWidget(collate_);
        form->addRow(QStringLiteral("Copies:"), row);
    }

    // All pages, a range of them or the selection, and printing to a file.
    void addRangeAndFile(QVBoxLayout* layout)
    {
        auto* range = new QGroupBox(QStringLiteral("Print range"));
        auto* grid = new QVBoxLayout(range);
        auto* all = new QRadioButton(QStringLiteral("All"));
        pages_ = new QRadioButton(QStringLiteral("Pages"));
        selection_ = new QRadioButton(QStringLiteral("Selection"));
        // The page bounds never go below 0, and a maximum of 0 means no limit beyond 65535. With
        // minPage 1 and maxPage 0, both boxes range from 1 to 65535.
        int low = std::max(0, r_.minPage), high = std::max(low, r_.maxPage > 0 ? r_.maxPage : 0xFFFF);
        from_ = new QSpinBox;
        to_ = new QSpinBox;
        for (QSpinBox* box : {from_, to_})
            box->setRange(low, high);
        // QSpinBox clamps values into the range set above, so a start page of 0 with a minimum of
        // 1 shows 1.
        from_->setValue(r_.print.fromPage);
        to_->setValue(r_.print.toPage);
        auto* pageRow = new QHBoxLayout;
        pageRow->addWidget(pages_);
        pageRow->addWidget(new QLabel(QStringLiteral("from")));
        pageRow->addWidget(from_);
        pageRow->addWidget(new QLabel(QStringLiteral("to")));
        pageRow->addWidget(to_);
        grid->addWidget(all);
        grid->addLayout(pageRow);
        grid->addWidget(selection_);
        pages_->setEnabled(r_.pageNumbersEnabled);
        from_->setEnabled(r_.pageNumbersEnabled);
        to_->setEnabled(r_.pageNumbersEnabled);
        selection_->setEnabled(r_.selectionEnabled);
        (r_.print.range == PageRange::Pages       ? pages_
         : r_.print.range == PageRange::Selection ? selection_
                                                  : all)
            ->setChecked(true);
        layout->addWidget(range);
        toFile_ = new QCheckBox(QStringLiteral("Print to file"));
        toFile_->setChecked(r_.print.printToFile);
        // Print to file can be hidden and disabled independently.
        toFile_->setVisible(r_.printToFileShown);
        toFile_->setEnabled(r_.printToFileEnabled);
        layout->addWidget(toFile_);
    }

    void addMargins(QVBoxLayout* layout)
    {
        auto* box = new QGroupBox(QStringLiteral("Margins (millimetres)"));
        auto* grid = new QFormLayout(box);
        Margins m = r_.print.margins.value_or(Margins{});
        const int values[4] = {m.left, m.right, m.top, m.bottom};
        const char* names[4] = {"Left:", "Right:", "Top:", "Bottom:"};
        for (int i = 0; i < 4; ++i) {
            margin_[i] = new QDoubleSpinBox;
            margin_[i]->setDecimals(2);
            margin_[i]->setRange(0, 999.99);
            margin_[i]->setValue(values[i] / 100.0);
            margin_[i]->setEnabled(r_.marginsEnabled);
            grid->addRow(QString::fromLatin1(names[i]), margin_[i]);
        }
        layout->addWidget(box);
    }

    const DialogRequest& r_;
    QComboBox* printer_ = nullptr;
    QComboBox* paper_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QCheckBox* collate_ = nullptr;
    QRadioButton* pages_ = nullptr;
    QRadioButton* selection_ = nullptr;
    QSpinBox* from_ = nullptr;
    QSpinBox* to_ = nullptr;
    QCheckBox* toFile_ = nullptr;
    QDoubleSpinBox* margin_[4] = {};
};

DialogAnswer printDialog(const DialogRequest& r)
{
    QDialog dlg(ui::dialogOwner());
    dlg.setWindowTitle(qs(r.title));
    // The form is built after the dialog, so it is destroyed first, and its widget pointers are
    // still valid when choice() reads them below.
    PrintForm form(dlg, r);
    if (execDialog(dlg) != QDialog::Accepted)
        return DialogAnswer::cancelled();
    return DialogAnswer::chosenPrint(form.choice());
}

} // namespace

DialogAnswer QtDialogHost::show(const DialogRequest& request)
{
    // Each print-related kind shares the one form, which decides internally which parts to show.
    switch (request.kind) {
    case DialogKind::MessageBox:
        return messageBox(request);
    case DialogKind::FileOpen:
    case DialogKind::FileSave:
    case DialogKind::Folder:
        return fileDialog(request);
    case DialogKind::Color:
        return colorDialog(request);
    case DialogKind::Font:
        return fontDialog(request);
    case DialogKind::Print:
    case DialogKind::PrinterChoice:
    case DialogKind::PageSetup:
        return printDialog(request);
    }
    // Reached only for a kind value outside the enumeration.
    return DialogAnswer::failed();
}

} // namespace rt::dialogs
