#pragma once
// A plain-text editing widget that keeps what arrives within the limit of
// combining marks in a row (core/mark_runs.h) and that of characters beyond
// U+FFFF in a line (core/supplementary_lines.h): what the user types, what
// an input method commits, and what is pasted or dropped, each counted
// together with what stands on either side of where it goes. What goes
// beyond them is left out, so that it never reaches the text layout. A line
// separator (U+2028) that arrives, or Shift+Enter, breaks the line as LF
// does, so that the lines bounded are the lines laid out. The
// multi-line edits and the report's cell editor are made of it.
//
// Its text is never dragged out: a press on the selection places the caret
// there, and a move with the button down selects from it, as it does
// anywhere else in the text. A drag of text would start a drag-and-drop loop
// of its own that waits for an end a missed input event can keep from it.
// Copy, cut and paste by keys and the context menu stay.
//
// What is pasted or dropped is read once: its text is taken from the source
// (the clipboard, the primary selection, a drop) a single time and what goes
// in is that text, kept. A source whose owner answers once and leaves (a
// program that quits, a selection tool) gives that text or nothing; it is
// never read again. Whether something can be pasted or dropped is told by
// the source's formats alone, without reading its data; but for the context
// menu, which reads the clipboard's text as it opens, offers Paste only
// where that text is not empty, and pastes that text.
#include <QPlainTextEdit>

namespace rt {

class BoundedTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // Inserts `pasted` (read from its source already) as a paste would:
    // within the limits, in place of the selection.
    void insertPasted(const QString& pasted);

private:
    // `arrived` as it may replace the selection (or go in at the cursor).
    QString bounded(const QString& arrived) const;
};

} // namespace rt
