#pragma once

#include <QLabel>

// A label with a wrapped text that asks for the height its lines need at its
// present width, as its smallest and as its preferred height. Layouts that
// lay out no heights for widths (a side panel, a window at its smallest size)
// would give a plain wrapped label the height of one line, or of its lines
// at some other width, and cut its text off; this one keeps every line at
// whatever width its row or panel gives it: a caption beside other controls
// takes a second line where a small screen leaves no room for one, a side
// panel's text as many as the panel's width asks.
class ETWrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ETWrappingLabel(const QString& text, QWidget* parent = nullptr);
    ~ETWrappingLabel() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The size hints carry the height for the width: layouts need not ask
    // for heights for widths (a grid asked so loses the heights of its
    // aligned cells).
    bool hasHeightForWidth() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The height of the lines at the present width.
    QSize withPresentLines(QSize hint) const;
};
