#pragma once

#include <QDomElement>
#include <QPointer>
#include <QWidget>

class QDomDocument;

// A start-screen page in the layout edit mode: its child widgets can be
// dragged with the mouse, and the place where one is dropped is written
// into the layout document ("xpos", "ypos") of the element that bears the
// child's name as its "image".
class ETStartMoveWidget : public QWidget
{
    Q_OBJECT

public:
    // The document is not owned.
    ETStartMoveWidget(QDomDocument* layout, QWidget* parent);

    // The first page element (walking sides, tabs and their children in
    // order) whose "image" equals the name; a null element when none does.
    QDomElement findElement(const QString& name) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> m_dragged;
    QDomDocument* m_layout = nullptr;
    int m_grabX = 0;
    int m_grabY = 0;
};
