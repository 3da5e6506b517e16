#pragma once

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QPushButton;

// The question at program start whether to look for a newer version.
class ETProgramUpdateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ETProgramUpdateDialog(QWidget* parent = nullptr);

    // The frame both update dialogs share: modal, the title, the dialogs'
    // background, at least 500 by 300, a grid (margin 0, spacing 10) with the
    // dialog header across its four columns (stretch 1, 4, 4, 1).
    static QGridLayout* buildFrame(QDialog* dialog, const QString& title);
    // A fixed-size button centred in its cell of the grid.
    static QPushButton* addButton(QGridLayout* grid, const QString& text, int row, int column, bool isDefault);

    QCheckBox* automaticCheckBox() const { return m_automatic; }
    QPushButton* updateButton() const { return m_update; }
    QPushButton* laterButton() const { return m_later; }

public slots:
    void searchNowClicked();
    void searchLaterClicked();

private:
    // With the box unchecked, today becomes the date of the last update, so
    // the question does not come back for 28 days.
    void storeChoice();

    QCheckBox* m_automatic = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_later = nullptr;
};
