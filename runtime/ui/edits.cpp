#include "ui/edits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "core/colors.h"
#include "core/mark_runs.h"
#include "core/supplementary_lines.h"
#include "ui/boundedtextedit.h"
#include "ui/checks.h"

namespace rt {

namespace {
QString fromCrLf(const String& text)
{
    QString s = QString::fromStdString(text);
    if (s.contains(u'\r')) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(u'\r', u'\n');
    }
    return s;
}

String toCrLf(const QString& text)
{
    QString s = text;
    s.replace("\n", "\r\n");
    return s.toStdString();
}

void frame(QWidget* w, const DragObject& c)
{
    if (auto* f = qobject_cast<QFrame*>(w))
        f->setFrameShape(c.Border || c.BorderStyle ? QFrame::StyledPanel : QFrame::NoFrame);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setFrame(c.Border || c.BorderStyle);
}

Qt::Alignment align(Integer a)
{
    return a == AlignRight ? Qt::AlignRight : a == AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}
} // namespace

SingleLineEdit::SingleLineEdit(std::string name) : DragObject(std::move(name), "singlelineedit")
{
    BackColor.assignQuiet(0x00FFFFFF);
    Border.assignQuiet(true);
    auto look = [this] { applyText(); };
    DisplayOnly.onChange(look);
    Password.onChange(look);
    Limit.onChange(look);
    bindEvent("modified", [this] { return modified(); });
}

QWidget* SingleLineEdit::makeWidget(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    QObject::connect(e, &QLineEdit::textEdited, e, [this, e](const QString& text) {
        if (!AutoHScroll) {
            // Without horizontal scrolling the text may not grow past the
            // visible width.
            QMargins m = e->textMargins();
            int room = e->width() - m.left() - m.right() - 8;
            if (e->fontMetrics().horizontalAdvance(text) > room) {
                QString old = QString::fromStdString(Text);
                int pos = e->cursorPosition() - (text.size() - old.size());
                e->setText(old);
                e->setModified(true);
                e->setCursorPosition(std::max(0, pos));
                return;
            }
        }
        Text.assignQuiet(text.toStdString());
    });
    QObject::connect(e, &QLineEdit::editingFinished, e, [this, e] {
        if (!e->isModified())
            return;
        e->setModified(false);
        raise("modified", [this] { return modified(); });
    });
    return e;
}

void SingleLineEdit::applyText()
{
    auto* e = static_cast<QLineEdit*>(widget());
    if (!e)
        return;
    QString t = QString::fromStdString(Text);
    if (e->text() != t)
        e->setText(t);
    e->setReadOnly(DisplayOnly);
    e->setEchoMode(Password ? QLineEdit::Password : QLineEdit::Normal);
    e->setMaxLength(Limit > 0 ? int(Limit) : 32767);
    e->setAlignment(align(Alignment));
    frame(e, *this);
    ui::styleNative(e, *this, true);
}

MultiLineEdit::MultiLineEdit(std::string name) : DragObject(std::move(name), "multilineedit")
{
    BackColor.assignQuiet(0x00FFFFFF);
    Border.assignQuiet(true);
    // Only an assignment by the program puts the text into the widget again;
    // the look properties leave the text where it is.
    Text.onChange([this] {
        textPending_ = true;
        nativeDirty_ = true;
        applyText();
    });
    // What the user typed is taken from the widget when the program reads it,
    // not at every key: a large text costs its conversion once.
    Text.onRead([this](String& text) {
        if (auto* e = static_cast<QPlainTextEdit*>(widget()))
            text = toCrLf(e->toPlainText());
    });
    auto look = [this] { applyText(); };
    AutoHScroll.onChange(look);
    HScrollBar.onChange(look);
    VScrollBar.onChange(look);
    DisplayOnly.onChange(look);
    bindEvent("modified", [this] { return modified(); });
}

QWidget* MultiLineEdit::makeWidget(QWidget* parent)
{
    auto* e = new BoundedTextEdit(parent);
    // The text is set whole and never undone step by step.
    e->setUndoRedoEnabled(false);
    textPending_ = true;
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this, e] {
        if (e->signalsBlocked())
            return;
        Text.markStale();
        e->document()->setModified(true);
    });
    return e;
}

void MultiLineEdit::destruct()
{
    Text.get(); // what the user typed outlives the widget
    DragObject::destruct();
}

void MultiLineEdit::applyText()
{
    auto* e = static_cast<QPlainTextEdit*>(widget());
    if (!e)
        return;
    // The look first: a change of wrapping, scroll bars or font lays the
    // document out again, which is cheap only while it is still empty or
    // holds the old text the new one replaces.
    e->setReadOnly(DisplayOnly);
    const auto wrap = AutoHScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth;
    if (e->lineWrapMode() != wrap)
        e->setLineWrapMode(wrap);
    // Scroll bars stay in place, as an edit's do, disabled while there is
    // nothing to scroll: a bar that came and went would resize the text area,
    // and every resize lays out each line of the document anew.
    const auto hbar = HScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (e->horizontalScrollBarPolicy() != hbar)
        e->setHorizontalScrollBarPolicy(hbar);
    const auto vbar = VScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (e->verticalScrollBarPolicy() != vbar)
        e->setVerticalScrollBarPolicy(vbar);
    frame(e, *this);
    ui::styleNative(e, *this, true);
    if (!textPending_)
        return;
    textPending_ = false;
    // Handed to the document once, as a whole: its plain-text layout lays
    // out only the lines that are shown. Line separators break their lines;
    // marks beyond the limit in a row, and characters beyond U+FFFF past the
    // limit of a line, are left out, as they are from what the user types.
    const QString text = fromCrLf(Text);
    const QString broken = withLineSeparatorsAsBreaks(text);
    const QString shown = withinMarkLimit(withinSupplementaryLimit(broken));
    e->blockSignals(true);
    e->setPlainText(shown);
    e->blockSignals(false);
    e->document()->setModified(false);
    if (shown.size() != text.size() || text.contains(QChar::LineSeparator))
        Text.markStale(); // the program reads back what the box holds
}

} // namespace rt

namespace rt {
bool MultiLineEdit::standardEvent(QEvent* ev)
{
    if (ev->type() == QEvent::FocusOut) {
        auto* e = static_cast<QPlainTextEdit*>(widget());
        if (e && e->document()->isModified()) {
            e->document()->setModified(false);
            raise("modified", [this] { return modified(); });
        }
    }
    return DragObject::standardEvent(ev);
}
} // namespace rt
