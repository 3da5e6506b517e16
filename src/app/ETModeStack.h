// The main window's central stack of mode pages. Its size hints are those
// of the page on top: the hidden pages are neither asked for their sizes nor
// laid out until they are raised, so the first window does not wait for the
// text layout of pages nobody sees yet (a plain stacked widget asks every
// page, and word-wrapped labels lay out their whole text to answer).
#pragma once

#include <QStackedWidget>

class ETModeStack : public QStackedWidget
{
    Q_OBJECT

public:
    explicit ETModeStack(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    QSize frameExtent() const;
};
