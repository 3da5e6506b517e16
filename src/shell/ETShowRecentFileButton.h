#pragma once

#include <QPushButton>

// The push button of one file in the recent-files dialog: a click reports
// the file (the button's text).
class ETShowRecentFileButton : public QPushButton
{
    Q_OBJECT

public:
    ETShowRecentFileButton(const QString& filename, QWidget* parent);
    ~ETShowRecentFileButton() override;

signals:
    void recentFileClicked(const QString& filename);

private slots:
    void buttonClicked();
};
