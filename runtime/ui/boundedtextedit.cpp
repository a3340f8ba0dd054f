#include "ui/boundedtextedit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

#include "core/mark_runs.h"
#include "core/supplementary_lines.h"

namespace rt {

void BoundedTextEdit::keyPressEvent(QKeyEvent* e)
{
    // Shift+Enter would put a line separator inside the line: it breaks the
    // line as Enter does, as the box reads the text back.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(), e->isAutoRepeat(),
                        e->count());
        QPlainTextEdit::keyPressEvent(&plain);
        e->setAccepted(plain.isAccepted());
        return;
    }
    if (isReadOnly() || e->text().isEmpty())
        return QPlainTextEdit::keyPressEvent(e);
    const QString kept = bounded(e->text());
    if (kept == e->text())
        return QPlainTextEdit::keyPressEvent(e);
    if (!kept.isEmpty())
        insertPlainText(kept);
    e->accept();
}

void BoundedTextEdit::inputMethodEvent(QInputMethodEvent* e)
{
    const QString kept = bounded(e->commitString());
    if (kept == e->commitString())
        return QPlainTextEdit::inputMethodEvent(e);
    QInputMethodEvent within(e->preeditString(), e->attributes());
    within.setCommitString(kept, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&within);
}

bool BoundedTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // The formats only: reading the text here would read it a second time
    // when it goes in.
    return source && !isReadOnly() && source->hasText();
}

void BoundedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    // Read once; the source is not asked again (its owner may have left).
    insertPasted(source->text());
}

void BoundedTextEdit::insertPasted(const QString& pasted)
{
    if (pasted.isEmpty())
        return;
    // A copy of the text alone goes in, as the plain text edit puts a
    // paste in (one undo step, the view following the cursor).
    QMimeData kept;
    kept.setText(bounded(pasted));
    QPlainTextEdit::insertFromMimeData(&kept);
}

void BoundedTextEdit::dropEvent(QDropEvent* e)
{
    // The text dropped is read once, and the drop is made of a copy of it.
    const QMimeData* source = e->mimeData();
    if (!source || !canInsertFromMimeData(source))
        return QPlainTextEdit::dropEvent(e);
    QMimeData kept;
    kept.setText(source->text());
    QDropEvent copy(e->position(), e->possibleActions(), &kept, e->buttons(), e->modifiers(), e->type());
    copy.setDropAction(e->dropAction());
    QPlainTextEdit::dropEvent(&copy);
    e->setDropAction(copy.dropAction());
    e->setAccepted(copy.isAccepted());
}

void BoundedTextEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    // The clipboard's formats tell that it holds text; whether there is any
    // is read once, now, and Paste puts that text in: the clipboard is not
    // asked again (its owner may have left since).
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    if (paste && paste->isEnabled()) {
        const QMimeData* source = QGuiApplication::clipboard()->mimeData();
        const QString text = source ? source->text() : QString();
        paste->setEnabled(!text.isEmpty());
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this, text] { insertPasted(text); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void BoundedTextEdit::mousePressEvent(QMouseEvent* e)
{
    // A press on the selection would make ready to drag it out: the
    // selection goes first, so that the press places the caret as one
    // beside it does. A press with Shift extends the selection, as before.
    QTextCursor cursor = textCursor();
    if (e->button() == Qt::LeftButton && e->modifiers() != Qt::ShiftModifier && cursor.hasSelection()) {
        // Setting the cursor scrolls to it: the view stays where it was
        // pressed.
        const int across = horizontalScrollBar()->value(), down = verticalScrollBar()->value();
        cursor.clearSelection();
        setTextCursor(cursor);
        horizontalScrollBar()->setValue(across);
        verticalScrollBar()->setValue(down);
    }
    QPlainTextEdit::mousePressEvent(e);
}

QString BoundedTextEdit::bounded(const QString& arrived) const
{
    if (arrived.isEmpty())
        return arrived;
    const QString text = withLineSeparatorsAsBreaks(arrived);
    const QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    const qsizetype start = cursor.selectionStart() - first.position();
    const qsizetype end = cursor.selectionEnd() - last.position();
    return withinMarkLimit(withinSupplementaryLimit(text, supplementaryBefore(first.text(), start),
                                                    supplementaryAfter(last.text(), end)),
                           marksBefore(first.text(), start), marksAfter(last.text(), end));
}

} // namespace rt
