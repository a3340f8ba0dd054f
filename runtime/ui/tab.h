#pragma once
// Tab control with its pages (user objects, the tab's `Control` array, in
// index order). A click on a tab and SelectTab(i) both raise
// `selectionchanging(old, new)` before the new page shows (a result of 1
// refuses the change) and `selectionchanged(old, new)` after. A disabled
// page cannot be selected.
#include <map>

#include <QPixmap>

#include "ui/userobject.h"

namespace rt {

enum : Integer { TabsOnTop = 0, TabsOnLeft = 1, TabsOnRight = 2, TabsOnBottom = 3 };

class Tab : public DragObject, public Container {
public:
    explicit Tab(std::string name = "tab");
    ObjectType TypeOf() const override { return ObjectType::Tab; }

    Prop<Integer> TabPosition{TabsOnTop};
    Prop<Boolean> FixedWidth;
    Prop<Boolean> MultiLine;
    Prop<Boolean> RaggedRight{true};
    Prop<Boolean> BoldSelectedText;
    Prop<Boolean> PerpendicularText;
    Prop<Boolean> ShowPicture{true};
    Prop<Boolean> ShowText{true};
    Prop<Boolean> TabTips;
    Prop<Integer> SelectedTab{1};

    // Builds the pages in index order.
    virtual void create() {}
    virtual void destroy() {}

    // 1 when the page `index` is now selected, -1 when it cannot be.
    Integer SelectTab(Integer index);
    UserObject* page(Integer index) const;
    // Shows the selected page and hides the others (no events).
    void showSelected();

    virtual Long selectionchanging(Integer oldindex, Integer newindex) { return 0; }
    virtual Long selectionchanged(Integer oldindex, Integer newindex) { return 0; }

    void construct() override;
    void destruct() override;
    Visual& containerVisual() override { return *this; }

    // Runtime side: the tab strip.
    struct TabBox {
        QRect rect;
        Integer index;
    };
    // The tabs' rectangles in the strip, in index order. With `MultiLine`
    // tabs that do not fit wrap into further rows (columns on the left), the
    // selected tab's row lying next to the pages; `RaggedRight` false
    // stretches wrapped rows to full length; `FixedWidth` gives every tab
    // the length of the longest.
    std::vector<TabBox> layoutTabs() const;
    void paintStrip(QPainter& p);
    void paintBackground(QPainter& p);
    void stripClicked(const QPoint& at);
    QString tipAt(const QPoint& at) const;

protected:
    QWidget* makeWidget(QWidget* parent) override;
    QWidget* eventSource() override { return strip_; }
    void afterAttach() override;
    void adopted(DragObject* control) override;
    void applyText() override;
    void sizeChanged() override;

private:
    Integer change(Integer index);
    QPixmap picture(UserObject* page) const;
    int imageSize() const;

    QWidget* strip_ = nullptr;
    mutable std::map<std::pair<String, Long>, QPixmap> pictures_;
};

} // namespace rt
