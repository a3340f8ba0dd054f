#pragma once
// Drawn shapes: round rectangle, rectangle, oval and line. They lie behind
// the controls of their parent and take no input.
#include "ui/dragobject.h"

namespace rt {

class Shape : public DragObject {
public:
    Prop<Long> LineColor{0};
    Prop<Integer> LineThickness{4};  // layout units
    Prop<Long> FillColor{0x00FFFFFF};
    Prop<Integer> FillPattern{0};    // 0 solid
    Prop<Integer> LineStyle{0};      // 0 continuous, 5 transparent

    void paintShape(QPainter& p);

protected:
    Shape(std::string name, std::string ancestor);
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
    virtual void drawShape(QPainter& p, const QRect& r) = 0;
    int penWidth() const;
    bool followsWidgetGeometry() const override { return false; }
};

class RoundRectangle : public Shape {
public:
    explicit RoundRectangle(std::string name = "roundrectangle");
    ObjectType TypeOf() const override { return ObjectType::RoundRectangle; }
    Prop<Long> CornerWidth{40};   // layout units
    Prop<Long> CornerHeight{36};

protected:
    void drawShape(QPainter& p, const QRect& r) override;
};

class Rectangle : public Shape {
public:
    explicit Rectangle(std::string name = "rectangle");
    ObjectType TypeOf() const override { return ObjectType::Rectangle; }

protected:
    void drawShape(QPainter& p, const QRect& r) override;
};

class Oval : public Shape {
public:
    explicit Oval(std::string name = "oval");
    ObjectType TypeOf() const override { return ObjectType::Oval; }

protected:
    void drawShape(QPainter& p, const QRect& r) override;
};

// A line from BeginX, BeginY to EndX, EndY (layout units in the parent).
class Line : public Shape {
public:
    explicit Line(std::string name = "line");
    ObjectType TypeOf() const override { return ObjectType::Line; }
    Prop<Long> BeginX, BeginY, EndX, EndY;

protected:
    void drawShape(QPainter& p, const QRect& r) override;
    void applyGeometry() override;
};

} // namespace rt
