#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

// Presents a found update: what the new version brings, "Update laden" or
// "Später".
class ETProgramUpdateDescriptionDialog : public QDialog
{
    Q_OBJECT

public:
    ETProgramUpdateDescriptionDialog(QWidget* parent, const QString& description);

    QTextBrowser* browser() const { return m_browser; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* laterButton() const { return m_later; }

private:
    QTextBrowser* m_browser = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_later = nullptr;
};
