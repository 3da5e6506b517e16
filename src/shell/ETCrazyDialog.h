#pragma once

#include <QDialog>

class QTimeLine;

// A dialog whose window opens with an animated shape when the general
// preference "animatedWindows" is on: a grid of holes shrinks around the
// cell centres until the whole window is visible (800 ms).
class ETCrazyDialog : public QDialog
{
    Q_OBJECT

public:
    ETCrazyDialog(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ETCrazyDialog() override;

protected:
    void showEvent(QShowEvent* event) override;

protected slots:
    // The window mask for a progress from 0 (almost invisible) to 1 (whole
    // window).
    void calcMask(qreal progress);

private:
    QTimeLine* m_timeLine;
};
