/*
 * Draws a tab control as two widgets: a background widget for the pages and a strip child across
 * the band before them, both painting through Tab. layoutTabs works out every tab rectangle afresh
 * on each call, and painting, click handling and tooltips all use it, so what is drawn and what is
 * hit always agree. A change of page goes through change, which raises selectionchanging, may be
 * refused, then sets SelectedTab and calls showSelected to switch the page widgets' visibility.
 * Look properties rerun applyText, which sizes the strip from the pages' positions; pictures are
 * cached by name and mask colour.
 */
#include "ui/tab.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

#include "core/colors.h"
#include "ui/pictures.h"
#include "ui/units.h"

namespace rt {

namespace {
class TabWidget : public ui::PlainWidget {
public:
    TabWidget(Tab* owner, QWidget* parent) : ui::PlainWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        owner_->paintBackground(p);
    }

private:
    Tab* owner_;
};

// The strip takes the clicks and tooltip requests; accepting every press keeps it from propagating
// to the parent widget.
class TabStrip : public ui::PlainWidget {
public:
    TabStrip(Tab* owner, QWidget* parent) : ui::PlainWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        owner_->paintStrip(p);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        if (e->button() == Qt::LeftButton)
            owner_->stripClicked(e->position().toPoint());
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            QString tip = owner_->tipAt(he->pos());
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(he->globalPos(), tip, this);
            // The tooltip event counts as handled even when there is no tip, after any shown tip
            // is hidden.
            return true;
        }
        return ui::PlainWidget::event(e);
    }

private:
    Tab* owner_;
};
} // namespace

// Each look property reruns the strip layout. SelectedTab assigned directly only shows the page
// through showSelected, which raises no selection events.
Tab::Tab(std::string name) : DragObject(std::move(name), "tab")
{
    auto look = [this] { applyText(); };
    TabPosition.onChange(look);
    FixedWidth.onChange(look);
    MultiLine.onChange(look);
    RaggedRight.onChange(look);
    BoldSelectedText.onChange(look);
    PerpendicularText.onChange(look);
    ShowPicture.onChange(look);
    ShowText.onChange(look);
    SelectedTab.onChange([this] { showSelected(); });
}

UserObject* Tab::page(Integer index) const
{
    // Pages are numbered from 1; an index out of range, or a control that is not a UserObject,
    // gives nullptr.
    if (index < 1 || index > Integer(Control.size()))
        return nullptr;
    return dynamic_cast<UserObject*>(Control[index - 1]);
}

QWidget* Tab::makeWidget(QWidget* parent)
{
    auto* w = new TabWidget(this, parent);
    // The strip gets its geometry later in applyText, once the pages' positions are known.
    strip_ = new TabStrip(this, w);
    return w;
}

void Tab::afterAttach()
{
    runHandler(this, "create", [this] { create(); return Long(0); });
    // Runs after the create handler so the pages it builds are already there to be shown or
    // hidden.
    showSelected();
}

void Tab::adopted(DragObject* control)
{
    // A page's tab-related changes redo the strip layout.
    if (auto* p = dynamic_cast<UserObject*>(control))
        p->setTabChanged([this] { applyText(); });
    showSelected();
}

void Tab::construct()
{
    constructControls();
    DragObject::construct();
}

void Tab::destruct()
{
    raise("destructor", [this] { return destructor(); });
    runHandler(this, "destroy", [this] { destroy(); return Long(0); });
    destructControls();
    // The strip is a child of the widget, so strip_ is cleared before the widget goes; applyText
    // and layoutTabs test strip_ before using it.
    strip_ = nullptr;
    destroyWidget();
}

void Tab::sizeChanged()
{
    applyText();
}

void Tab::applyText()
{
    if (!widget() || !strip_)
        return;
    // The strip fills the band beside (or above) the pages.
    QRect all = widget()->rect();
    // The strip's thickness is the smallest X (tabs on the left) or Y of any page, in pixels:
    // pages at 30 and 40 px give a strip 30 px thick.
    int edge = -1;
    for (DragObject* c : Control) {
        int v = TabPosition == TabsOnLeft ? ui::unitsToPx(c->X, true) : ui::unitsToPx(c->Y, false);
        edge = edge < 0 ? v : std::min(edge, v);
    }
    // No pages, or a page at 0, fall back to 100 px wide on the left and 24 px high otherwise;
    // every position other than TabsOnLeft lays the strip across the top.
    if (edge <= 0)
        edge = TabPosition == TabsOnLeft ? 100 : 24;
    if (TabPosition == TabsOnLeft)
        strip_->setGeometry(0, 0, edge, all.height());
    else
        strip_->setGeometry(0, 0, all.width(), edge);
    strip_->update();
    widget()->update();
}

std::vector<Tab::TabBox> Tab::layoutTabs() const
{
    std::vector<TabBox> boxes;
    if (!strip_)
        return boxes;
    const bool left = TabPosition == TabsOnLeft;
    QFontMetrics fm(font());
    const QRect area = strip_->rect();
    const int n = int(Control.size());
    // With no strip or no pages the layout is empty.
    if (!n)
        return boxes;

    // Each tab's length along the edge the tabs line.
    std::vector<int> length(size_t(n), 0);
    for (int i = 1; i <= n; ++i) {
        UserObject* pg = page(Integer(i));
        int text = fm.horizontalAdvance(QString::fromStdString(pg ? pg->Text() : String()));
        // Example on top: text 40 px and a 16 px picture give 40 + 16 + 20 = 76. On the left with
        // perpendicular text the length is the larger of font height and picture size plus 10,
        // whatever the text.
        int picture = ShowPicture ? imageSize() + 4 : 0;
        if (left)
            length[size_t(i - 1)] = PerpendicularText ? std::max(fm.height(), ShowPicture ? imageSize() : 0) + 10
                                                      : text + 12 + picture;
        else
            length[size_t(i - 1)] = text + 16 + picture;
    }
    if (FixedWidth)
        std::fill(length.begin(), length.end(), *std::max_element(length.begin(), length.end()));

    // Rows (columns for tabs on the left) filled in index order; a tab that
    // does not fit starts the next row when the tabs may wrap.
    const int along = (left ? area.height() : area.width()) - 4;
    // The usable length along the edge leaves 2 px at each end.
    std::vector<std::vector<int>> rows(1);
    int used = 0;
    for (int i = 0; i < n; ++i) {
        // Wrapping needs a non-empty row, so a tab longer than the band still sits alone in a row.
        // Example: along 200 and lengths 80, 80, 80 give rows [0,1] and [2].
        if (MultiLine && !rows.back().empty() && used + length[size_t(i)] > along) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += length[size_t(i)];
    }
    const int nRows = int(rows.size());
    // Without ragged ends every row of a wrapped strip reaches its far end.
    if (nRows > 1 && !RaggedRight)
        for (const auto& row : rows) {
            int sum = 0;
            for (int i : row)
                sum += length[size_t(i)];
            // The leftover is shared with its remainder going to the first tabs: with along 200,
            // row [0,1] sums 160 so each gains 20, and row [2] gains 120. Extra 7 over 3 tabs adds
            // 3, 2, 2.
            int extra = std::max(0, along - sum), count = int(row.size());
            for (int k = 0; k < count; ++k)
                length[size_t(row[size_t(k)])] += extra / count + (k < extra % count ? 1 : 0);
        }

    // The row of the selected tab lies next to the pages; the others follow
    // outwards in their cyclic order. The band is shared evenly, the
    // outermost row taking what is left over.
    int selectedRow = 0;
    // When SelectedTab matches no tab, row 0 counts as the selected row.
    for (int r = 0; r < nRows; ++r)
        for (int i : rows[size_t(r)])
            if (i + 1 == SelectedTab)
                selectedRow = r;
    const int band = (left ? area.width() : area.height()) - 2;
    // Example: band 46 over 3 rows gives thick 15 and spare 1.
    const int thick = band / nRows, spare = band - thick * nRows;
    for (int r = 0; r < nRows; ++r) {
        // The selected row gets outer nRows-1 and so lies farthest from position 2. Continuing
        // with band 46 and selectedRow 1 of 3: row 0 starts at 2 sized 16, row 2 at 18 and row 1
        // at 33.
        int fromPage = (r - selectedRow + nRows) % nRows;
        int outer = nRows - 1 - fromPage; // 0: the row farthest from the pages
        int from = 2 + (outer ? spare + outer * thick : 0);
        int size = thick + (outer ? 0 : spare);
        int pos = 2;
        for (int i : rows[size_t(r)]) {
            int len = length[size_t(i)];
            QRect rect = left ? QRect(from, pos, size, len) : QRect(pos, from, len, size);
            boxes.push_back({rect, Integer(i + 1)});
            pos += len;
        }
    }
    return boxes;
}

// As a tab control's image list, the strip draws all its pictures at one
// size: that of the first page's picture, from 16 up to 32 pixels.
int Tab::imageSize() const
{
    // Pages without a loadable picture are skipped; going through picture() also fills the cache.
    for (int i = 1; i <= int(Control.size()); ++i)
        if (UserObject* pg = page(Integer(i))) {
            QPixmap pic = picture(pg);
            if (!pic.isNull())
                return std::clamp(pic.height(), 16, 32);
        }
    return 16;
}

QPixmap Tab::picture(UserObject* pg) const
{
    // An empty name gives a null pixmap without touching the cache.
    if (pg->PictureName().empty())
        return {};
    // Keying on both name and mask colour makes a change of either load the picture anew; the
    // cache is mutable so the const layout code can fill it.
    auto key = std::make_pair(pg->PictureName(), Long(pg->PictureMaskColor));
    auto it = pictures_.find(key);
    if (it == pictures_.end())
        it = pictures_.emplace(key, ui::loadPicture(key.first, key.second)).first;
    return it->second;
}

void Tab::paintBackground(QPainter& p)
{
    QColor back = resolveColor(BackColor);
    if (back.alpha())
        p.fillRect(widget()->rect(), back);
}

void Tab::paintStrip(QPainter& p)
{
    QColor back = resolveColor(BackColor);
    if (back.alpha())
        p.fillRect(strip_->rect(), back);
    QColor light = colorFromRef(sysColor(COLOR_BTNHIGHLIGHT)), shadow = colorFromRef(sysColor(COLOR_BTNSHADOW));
    for (const TabBox& box : layoutTabs()) {
        UserObject* pg = page(box.index);
        if (!pg)
            continue;
        bool selected = box.index == SelectedTab;
        QRect r = box.rect;
        // Unselected tabs are set back 2 px from the outer edge, leaving the selected tab standing
        // out.
        if (!selected)
            r = TabPosition == TabsOnLeft ? r.adjusted(2, 0, 0, 0) : r.adjusted(0, 2, 0, 0);
        p.fillRect(r, resolveColor(pg->TabBackColor));
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(shadow);
        // No line is drawn on the side facing the pages (the bottom for top tabs, the right for
        // left tabs), so the tab runs into its page.
        if (TabPosition == TabsOnLeft)
            p.drawLine(r.bottomLeft(), r.bottomRight());
        else
            p.drawLine(r.topRight(), r.bottomRight());
        QRect inner = r.adjusted(4, 2, -2, -2);
        if (ShowPicture) {
            QPixmap pic = picture(pg);
            if (!pic.isNull()) {
                const int size = imageSize();
                // With text rotated on the left the icon sits at the tab's top; otherwise it is
                // centred across the tab.
                QRect icon(inner.left(), inner.top() + (TabPosition == TabsOnLeft && !PerpendicularText ? 0 : (inner.height() - size) / 2), size, size);
                p.drawPixmap(icon, pic);
            }
            // The room for the picture is kept even when this page has none, so texts line up with
            // ShowPicture on.
            if (TabPosition == TabsOnLeft && !PerpendicularText)
                inner.setTop(inner.top() + imageSize() + 4);
            else
                inner.setLeft(inner.left() + imageSize() + 4);
        }
        if (ShowText) {
            QFont f = font();
            if (selected && BoldSelectedText)
                f.setBold(true);
            p.setFont(f);
            p.setPen(pg->Enabled ? resolveColor(pg->TabTextColor) : colorFromRef(sysColor(COLOR_GRAYTEXT)));
            QString text = QString::fromStdString(pg->Text());
            if (TabPosition == TabsOnLeft && !PerpendicularText) {
                p.save();
                // Rotating by -90 around the bottom-left corner makes the text read bottom to top,
                // in a box with width and height swapped.
                p.translate(inner.left(), inner.bottom());
                p.rotate(-90);
                p.drawText(QRect(0, 0, inner.height(), inner.width()), Qt::AlignCenter | Qt::TextShowMnemonic, text);
                p.restore();
            } else {
                p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, text);
            }
        }
    }
}

void Tab::stripClicked(const QPoint& at)
{
    for (const TabBox& box : layoutTabs())
        if (box.rect.contains(at)) {
            // Clicking the selected tab does nothing; a refused or disabled change leaves the
            // selection as it is.
            if (box.index != SelectedTab)
                change(box.index);
            return;
        }
}

QString Tab::tipAt(const QPoint& at) const
{
    // Tooltips are offered only when TabTips is set.
    if (!TabTips)
        return {};
    for (const TabBox& box : layoutTabs())
        if (box.rect.contains(at))
            if (UserObject* pg = page(box.index))
                return QString::fromStdString(pg->TabTipText());
    return {};
}

Integer Tab::SelectTab(Integer index)
{
    // Reselecting an existing selected page returns 1 without raising events.
    if (index == SelectedTab && page(index))
        return 1;
    return change(index);
}

Integer Tab::change(Integer index)
{
    UserObject* next = page(index);
    // A missing or disabled page fails before any event is raised.
    if (!next || !next->Enabled)
        return -1;
    Integer old = SelectedTab;
    // The selectionchanging handler may destroy the tab, so self.alive() is checked before any
    // member is touched.
    ObjectRef self(this);
    Long refused = raise("selectionchanging", [&] { return selectionchanging(old, index); });
    if (refused == 1 || !self.alive())
        return -1;
    // Set quietly, then showSelected is called directly before selectionchanged is raised.
    SelectedTab.assignQuiet(index);
    showSelected();
    raise("selectionchanged", [&] { return selectionchanged(old, index); });
    return 1;
}

void Tab::showSelected()
{
    for (size_t i = 0; i < Control.size(); ++i)
        if (QWidget* w = Control[i]->widget())
            w->setVisible(Integer(i + 1) == SelectedTab && Control[i]->Visible);
    if (strip_)
        strip_->update();
}

} // namespace rt
