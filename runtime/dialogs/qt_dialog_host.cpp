// The Qt dialogs behind the dialog host.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

#include "dialogs/dialog_host.h"
#include "os/paths.h"

namespace rt::dialogs {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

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
    QMessageBox box(iconOf(r.icon), qs(r.title), qs(r.text), QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<QAbstractButton*> buttons;
    for (QMessageBox::StandardButton sb : buttonsOf(r.buttons)) {
        QAbstractButton* b = box.addButton(sb);
        buttons.push_back(b);
        if (sb == QMessageBox::Cancel || (sb == QMessageBox::Ok && r.buttons == Button::OK))
            box.setEscapeButton(b);
    }
    int def = r.defaultButton >= 1 && r.defaultButton <= static_cast<int>(buttons.size()) ? r.defaultButton : 1;
    box.setDefaultButton(static_cast<QPushButton*>(buttons[def - 1]));
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return DialogAnswer::pressed(static_cast<int>(i) + 1);
    return DialogAnswer::cancelled();
}

// Windows patterns match without regard to case; the Qt filter lists each
// pattern as given, in lower case and in upper case.
QString qtFilter(const FileFilter& f)
{
    QStringList patterns;
    for (const QString& p : qs(f.pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        for (const QString& form : {p.trimmed(), p.trimmed().toLower(), p.trimmed().toUpper()})
            if (!patterns.contains(form))
                patterns << form;
    }
    return qs(f.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

DialogAnswer fileDialog(const DialogRequest& r)
{
    QFileDialog dlg(QApplication::activeWindow(), qs(r.title));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The description as given is what shows; the patterns stay behind it.
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    if (r.kind == DialogKind::FileSave) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setDefaultSuffix(qs(r.defaultExtension));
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
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
            dlg.selectNameFilter(filters[r.filterIndex - 1]);
    }
    std::string folder = os::hostPathFor(r.folder.empty() ? os::currentFolder() : r.folder);
    if (!folder.empty() && QFileInfo(qs(folder)).isDir())
        dlg.setDirectory(qs(folder));
    if (!r.fileName.empty())
        dlg.selectFile(qs(r.fileName));
    if (dlg.exec() != QDialog::Accepted)
        return DialogAnswer::cancelled();

    DialogAnswer a = DialogAnswer::chosen({}, static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1);
    for (const QString& file : dlg.selectedFiles()) {
        std::string windows = os::toWindowsPath(file.toStdString());
        if (windows.empty())
            return DialogAnswer::failed(); // outside every drive: no path the program can use
        a.files.push_back(windows);
    }
    if (a.files.empty())
        return DialogAnswer::failed();
    if (r.kind == DialogKind::Folder)
        a.folder = a.files.front();
    return a;
}

} // namespace

DialogAnswer QtDialogHost::show(const DialogRequest& request)
{
    switch (request.kind) {
    case DialogKind::MessageBox:
        return messageBox(request);
    case DialogKind::FileOpen:
    case DialogKind::FileSave:
    case DialogKind::Folder:
        return fileDialog(request);
    default:
        return DialogAnswer::failed();
    }
}

} // namespace rt::dialogs
