#include "ui/edits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "core/colors.h"
#include "ui/checks.h"

namespace rt {

namespace {
QString fromCrLf(const String& text)
{
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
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
    auto look = [this] { applyText(); };
    AutoHScroll.onChange(look);
    HScrollBar.onChange(look);
    VScrollBar.onChange(look);
    DisplayOnly.onChange(look);
    bindEvent("modified", [this] { return modified(); });
}

QWidget* MultiLineEdit::makeWidget(QWidget* parent)
{
    auto* e = new QPlainTextEdit(parent);
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this, e] {
        if (e->signalsBlocked())
            return;
        Text.assignQuiet(toCrLf(e->toPlainText()));
        e->document()->setModified(true);
    });
    return e;
}

void MultiLineEdit::applyText()
{
    auto* e = static_cast<QPlainTextEdit*>(widget());
    if (!e)
        return;
    QString t = fromCrLf(Text);
    if (e->toPlainText() != t) {
        e->blockSignals(true);
        e->setPlainText(t);
        e->blockSignals(false);
        e->document()->setModified(false);
    }
    e->setReadOnly(DisplayOnly);
    e->setLineWrapMode(AutoHScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    e->setHorizontalScrollBarPolicy(HScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy(VScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    frame(e, *this);
    ui::styleNative(e, *this, true);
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
